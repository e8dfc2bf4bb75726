#pragma once

#include "render/tool_set.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// A tool of the picture as the menu, its key and a start's options name it.
struct ToolSwitch {
    bool ToolSet::*field;
    const char* word; // in `--tools`: "areas"
    const char* name; // in the menu and when told, UTF-8
    int key; // a function key no control of the window uses (Qt::Key)
};
extern const std::array<ToolSwitch, 5> kToolSwitches;

// The teacher's tools on the picture (render/tools.h) and the real orbit Exzentr. 1 shows,
// switched in the picture's menu under "Werkzeuge", the tools also by their keys wherever the
// focus is in the window. Each change is told and redraws the picture. All are off at start
// unless the start's options turn them on; nothing is remembered.
class ToolSwitches : public QObject {
    Q_OBJECT

public:
    // `tools` is the submenu "Werkzeuge"; `changed` redraws; `setEccentricity` sets Exzentr. 1
    // to a real orbit's percent.
    ToolSwitches(QWidget& window, QMenu& tools, std::function<void()> changed,
        std::function<void(int)> setEccentricity, std::function<void(const QString&)> tell);

    const ToolSet& On() const { return on_; }
    const RealOrbit* Orbit() const { return orbit_; }
    // Sets the tools as a start's options ask, saying nothing.
    void SetOn(const ToolSet& on);
    // Shows a body's orbit, or none; `told` says so to assistive technology.
    void ChooseOrbit(const RealOrbit* orbit, bool told);
    // Exzentr. 1 now holds `percent`: another value than the body's leaves its orbit.
    void EccentricityIs(int percent);

private:
    void Switch(const ToolSwitch& tool, bool on);
    void ShowChecks();

    std::function<void()> changed_;
    std::function<void(int)> setEccentricity_;
    std::function<void(const QString&)> tell_;
    ToolSet on_;
    const RealOrbit* orbit_ = nullptr;
    std::vector<QAction*> switches_; // in the order of kToolSwitches
    QActionGroup* orbits_;
};

// What is told of a real orbit chosen: "Mars: Exzentrizität 0,0934, große Halbachse 1,524 AE,
// Umlaufzeit 1,881 Jahre"; "Keine echte Bahn" for none.
QString OrbitWords(const RealOrbit* orbit);
