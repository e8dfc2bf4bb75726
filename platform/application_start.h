#pragma once

#include <QApplication>
#include <memory>

// Makes the application object. Where no window system can be reached (no X server or Wayland
// compositor at the display named), Qt would abort with a core dump and advice to reinstall;
// instead this says in German and English on standard error that no display was found and
// which one was tried, and ends the program with exit status 1.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);
