#include "platform/beep.h"

#include <QApplication>

void SystemBeep() {
    QApplication::beep();
}
