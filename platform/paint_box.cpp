#include "platform/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent) {
    // Every paint covers the whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TPaintBox::TakeSpareImage(QSize size) {
    QImage image = std::exchange(spare_, QImage());
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    return image;
}

void TPaintBox::Present(const QImage& frame) {
    spare_ = std::exchange(frame_, frame);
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
