#pragma once

// Makes the stand-in widgets read as what they are to assistive technology (screen readers):
// each TSpinEdit one spin button, named after its label, with its value and range and a value
// that can be set, whose parts are not announced on their own; the TPaintBox a picture; a
// window built on a plain QWidget a window. Call
// once the application exists; calling again changes nothing.
void InstallAccessibleInterfaces();
