#pragma once

#include <QPushButton>

// A push button that Enter presses as well as Space, as on the system the program comes from;
// Qt's presses on Enter only a dialog's default button.
class TButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
