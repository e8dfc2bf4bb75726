#include "platform/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent) {
    // Every paint covers the whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::Present(const QImage& frame) {
    frame_ = frame;
    if (inSystemPaint_)
        return;
    presenting_ = true;
    repaint();
    presenting_ = false;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    if (!presenting_ && !inSystemPaint_) {
        inSystemPaint_ = true;
        emit NeedsPaint();
        inSystemPaint_ = false;
    }

    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, frame_);
    // Where no frame covers the area (none drawn yet, or the last one failed after a resize)
    // it shows the window's white.
    const QRegion uncovered = QRegion(rect()) - QRegion(frame_.rect());
    for (const QRect& r : uncovered)
        painter.fillRect(r, Qt::white);
}
