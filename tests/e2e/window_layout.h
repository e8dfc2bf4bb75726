#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

// Where the window's parts are at its designed size, in its client coordinates, and the
// frame's colours.
inline const QRect kDrawingArea(0, 0, 707, 524);
// Controls, by a point inside each, in the window's client coordinates.
inline const QPoint kEccentricity1(818, 37);
inline const QPoint kAngle(818, 69);
inline const QPoint kEccentricity2(818, 101);
inline const QPoint kSimulation(790, 140);
inline const QPoint kSecondLaw(755, 200);
inline const QPoint kThirdLaw(755, 224);
inline const QColor kPlanetRed(255, 0, 0), kSunYellow(255, 255, 0), kOrbitBlue(0, 0, 255),
    kCompanionNavy(0, 0, 128), kLime(0, 255, 0), kLabelGray(240, 240, 240);
