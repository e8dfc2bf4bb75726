#pragma once

#include <QApplication>
#include <memory>

// Makes the application object. Where Qt cannot start its window system, it would abort with a
// core dump and advice to reinstall; instead this says why in German and English on standard
// error, and ends the program with exit status 1: that no display was found, naming the one
// tried, where no X server or Wayland compositor answers at the display named; else Qt's own
// reason (a platform asked for in QT_QPA_PLATFORM that is missing or cannot start).
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

// Has Qt draw the whole program at `percent` of the size the desktop gives it, crisp, as the
// desktop's own scaling draws it: on top of that scaling. Before the application object is made.
void ZoomTo(int percent);
