#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

// The limit program's drawing area: a white picture it keeps, with a dot on it.
class DotArea final : public QWidget {
public:
    explicit DotArea(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Moves the dot and repaints where it was and where it is.
    void MoveDot(QPoint centre) {
        const QRect was = dot_;
        dot_ = QRect(centre - QPoint(12, 12), QSize(24, 24));
        repaint(QRegion(was) + QRegion(dot_));
    }

protected:
    // At the screen's own pixels, as kepler draws its frame.
    void resizeEvent(QResizeEvent*) override {
        const qreal ratio = devicePixelRatioF();
        picture_ = QImage(QSizeF(size() * ratio).toSize(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawImage(QRectF(r), picture_,
                QRectF(QPointF(r.topLeft()) * picture_.devicePixelRatio(),
                    QSizeF(r.size()) * picture_.devicePixelRatio()));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::red);
        painter.drawEllipse(dot_);
    }

private:
    QImage picture_;
    QRect dot_;
};

// What a tick needs at least, in a window of the program's size with its drawing area where the
// program's is: every tick moves a 24 × 24 dot along an ellipse, repaints only where the dot
// was and is, and sets a line edit's text to the angle, as the program's angle is set.
class LimitWindow final : public QWidget {
public:
    explicit LimitWindow(QSize area, int panelWidth)
        : area_(this)
        , angle_(this) {
        setWindowTitle("limit");
        resize(area.width() + panelWidth, area.height());
        area_.resize(area);
        angle_.setGeometry(area.width() + 96, 56, 56, 26);
    }

    void Tick(long tick) {
        const double a = double(tick % 361) * 3.14159265358979 / 180;
        const QSize size = area_.size();
        area_.MoveDot(QPoint(int(size.width() / 2 - size.width() * 0.4 * std::cos(a)),
            int(size.height() / 2 - size.height() * 0.4 * std::sin(a))));
        angle_.setText(QString::number(tick % 361));
    }

    DotArea& Area() { return area_; }

private:
    DotArea area_;
    QLineEdit angle_;
};
