#pragma once

#include "ui/start_options.h"

class QScreen;
class TForm1;

// Opens the window as the options prepare it, as if the teacher had set the view, the
// eccentricity, the angle and the companion's eccentricity by hand in that order, then
// shown the window on `screen` where one is given (filling it where asked) and started the
// animation.
void OpenPrepared(TForm1& form, const StartOptions& options, QScreen* screen = nullptr);
