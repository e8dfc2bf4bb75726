#pragma once

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

// What showing a frame costs at least without keeping one: an image of the area's size (at the
// screen's own pixels) made, cleared to white and copied into the window's buffer.
class BlankPresenter final : public QWidget {
public:
    explicit BlankPresenter(QWidget* parent = nullptr)
        : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void PresentBlank() {
        const qreal ratio = devicePixelRatioF();
        image_ = QImage(QSizeF(size() * ratio).toSize(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::white);
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};
