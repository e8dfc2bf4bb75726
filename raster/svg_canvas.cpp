#include "raster/svg_canvas.h"

#include "raster/frame_text.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr qreal kHalf = 0.5;
constexpr int kHatchSpacing = 8;
// A hatch line at 45° a pixel wide, which the renderers' antialiasing shows about as strong as
// the pixel canvas's line of a pixel per row.
constexpr qreal kHatchWidth = 1;
// The sides of the polygon an ellipse's hatch is cut at: within a tenth of a pixel of the
// ellipse at the frame's sizes.
constexpr int kEllipseSides = 128;

QString Colour(Rgb c) {
    return QStringLiteral("#%1%2%3")
        .arg(c.r, 2, 16, QLatin1Char('0'))
        .arg(c.g, 2, 16, QLatin1Char('0'))
        .arg(c.b, 2, 16, QLatin1Char('0'));
}

QString Number(qreal value) {
    return QString::number(value, 'g', 10);
}

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

void SvgCanvas::Line(TPoint from, TPoint to) {
    body_ += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\"/>\n")
                 .arg(Number(from.x + kHalf), Number(from.y + kHalf), Number(to.x + kHalf),
                     Number(to.y + kHalf), Colour(state_.pen));
}

void SvgCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Its pixels span columns x1…x2−1 and rows y1…y2−1: the outline runs through their centres.
    const qreal cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const qreal rx = std::max(0.0, (x2 - x1 - 1) / 2.0), ry = std::max(0.0, (y2 - y1 - 1) / 2.0);
    if (state_.brushStyle == BrushStyle::BDiagonal) {
        QPolygonF outline;
        for (int i = 0; i < kEllipseSides; ++i) {
            const qreal angle = 2 * std::numbers::pi * i / kEllipseSides;
            outline << QPointF(cx + rx * std::cos(angle), cy + ry * std::sin(angle));
        }
        Hatch(outline);
    }
    body_ += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                 .arg(Number(cx), Number(cy), Number(rx), Number(ry), Paint());
}

void SvgCanvas::Polygon(std::span<const TPoint> points) {
    QPolygonF outline;
    QString list;
    for (const TPoint& point : points) {
        outline << QPointF(point.x + kHalf, point.y + kHalf);
        list += QStringLiteral("%1,%2 ").arg(Number(point.x + kHalf), Number(point.y + kHalf));
    }
    if (state_.brushStyle == BrushStyle::BDiagonal)
        Hatch(outline);
    body_ += QStringLiteral("<polygon points=\"%1\" fill-rule=\"evenodd\" %2/>\n")
                 .arg(list.trimmed(), Paint());
}

QString SvgCanvas::Paint() const {
    const QString fill
        = state_.brushStyle == BrushStyle::Solid ? Colour(state_.brush) : QStringLiteral("none");
    return QStringLiteral("fill=\"%1\" stroke=\"%2\"").arg(fill, Colour(state_.pen));
}

void SvgCanvas::Hatch(const QPolygonF& outline) {
    const QPainterPath hatch = HatchWithin(outline);
    QString d;
    for (int i = 0; i < hatch.elementCount(); ++i) {
        const QPainterPath::Element e = hatch.elementAt(i);
        d += QLatin1String(e.isMoveTo() ? "M" : "L") + Number(e.x) + u',' + Number(e.y) + u' ';
    }
    if (d.isEmpty())
        return;
    body_ += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"/>\n")
                 .arg(d.trimmed(), Colour(state_.brush), Number(kHatchWidth));
}

void SvgCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    // SVG places a text by its baseline, the frame by its top.
    const QFont& font = frame_text::Font();
    const qreal baseline = y + QFontMetricsF(font).ascent();
    body_ += QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\">%4</text>\n")
                 .arg(Number(x), Number(baseline), Colour(state_.font),
                     Escaped(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

std::int32_t SvgCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}

QByteArray SvgCanvas::Document(QSize size, Rgb background, const QString& title) const {
    const QFont& font = frame_text::Font();
    const QString width = QString::number(size.width()), height = QString::number(size.height());
    const QString document
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                         "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
                         "<title>%3</title>\n"
                         "<rect width=\"%1\" height=\"%2\" fill=\"%4\"/>\n"
                         "<g stroke-width=\"1\" font-family=\"%5, DejaVu Sans, sans-serif\" "
                         "font-size=\"%6px\">\n%7</g>\n</svg>\n")
              .arg(width, height, Escaped(title), Colour(background), Escaped(font.family()),
                  QString::number(font.pixelSize()), body_);
    return document.toUtf8();
}

QPainterPath HatchWithin(const QPolygonF& outline) {
    QPainterPath hatch;
    if (outline.size() < 3)
        return hatch;
    qreal low = outline[0].x() + outline[0].y(), high = low;
    for (const QPointF& point : outline) {
        low = std::min(low, point.x() + point.y());
        high = std::max(high, point.x() + point.y());
    }
    std::vector<qreal> crossings; // the x of each edge crossing one line
    // A hatched pixel (x, y) has x + y a multiple of the spacing, and its centre one more.
    for (auto k = static_cast<long long>(std::ceil((low - 1) / kHatchSpacing));
         k * kHatchSpacing + 1 <= high; ++k) {
        const auto sum = static_cast<qreal>(k * kHatchSpacing + 1);
        crossings.clear();
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF& p = outline[i];
            const QPointF& q = outline[(i + 1) % outline.size()];
            const qreal sp = p.x() + p.y() - sum, sq = q.x() + q.y() - sum;
            // Each crossing counted once: an end exactly on the line belongs to one side.
            if ((sp < 0) != (sq < 0))
                crossings.push_back(p.x() + (q.x() - p.x()) * sp / (sp - sq));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            hatch.moveTo(crossings[i], sum - crossings[i]);
            hatch.lineTo(crossings[i + 1], sum - crossings[i + 1]);
        }
    }
    return hatch;
}
