#pragma once

#include <QRadioButton>

// A radio button checked by a click anywhere on it, as on the system the program comes from;
// Qt's takes clicks on its circle and its words only, which a finger on a row of a finger's
// height misses.
class TRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
