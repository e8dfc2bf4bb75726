#include "raster/frame_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <tuple>

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct Measured {
    QStaticText layout;
    int width = 0;
    QRect extent;
};

class TextCache {
public:
    const Measured& Find(std::string_view text) {
        const QString key = ToQString(text);
        auto found = texts_.find(key);
        if (found == texts_.end()) {
            if (texts_.size() >= kMaxTexts)
                texts_.clear();
            found = texts_.insert(key, Measure(key));
        }
        return *found;
    }

    const QStaticText& Scaled(std::string_view text, qreal ratio) {
        const std::pair key(ToQString(text), ratio);
        auto found = scaled_.find(key);
        if (found == scaled_.end()) {
            if (scaled_.size() >= kMaxTexts)
                scaled_.clear();
            QStaticText layout(key.first);
            layout.setTextFormat(Qt::PlainText);
            layout.prepare(QTransform::fromScale(ratio, ratio), Font());
            found = scaled_.insert(key, layout);
        }
        return *found;
    }

    std::shared_ptr<const frame_text::Coverage> CoverageOf(
        std::string_view text, qreal ratio, QPointF corner, QSize size) {
        CoverageKey key { std::string(text), ratio, corner.x(), corner.y(), size.width(),
            size.height() };
        auto found = coverage_.find(key);
        if (found == coverage_.end()) {
            if (coverage_.size() >= kMaxCoverages)
                coverage_.clear();
            QImage coverage(size, QImage::Format_Alpha8);
            if (coverage.isNull())
                throw std::bad_alloc();
            coverage.fill(0);
            QPainter painter(&coverage);
            painter.setFont(Font());
            painter.setPen(Qt::black);
            painter.setWorldTransform(QTransform(ratio, 0, 0, ratio, corner.x(), corner.y()));
            painter.drawStaticText(
                QPointF(0, 0), ratio == 1 ? Find(text).layout : Scaled(text, ratio));
            painter.end();
            found = coverage_.emplace(std::move(key), Inked(std::move(coverage))).first;
        }
        return found->second;
    }

    // Made once: making a font parses its family list.
    const QFont& Font() {
        if (!font_) {
            font_.emplace(QStringLiteral("Verdana"));
            font_->setPixelSize(11);
        }
        return *font_;
    }

    // The font and the layouts hold the font system's engines, which end with the
    // application object.
    void Release() {
        texts_.clear();
        scaled_.clear();
        coverage_.clear();
        font_.reset();
    }

private:
    static constexpr qsizetype kMaxTexts = 64;
    // A moving label at a ratio whose pixels do not repeat every pixel of the frame lies at
    // ever new places within a pixel.
    static constexpr std::size_t kMaxCoverages = 256;
    using CoverageKey = std::tuple<std::string, qreal, qreal, qreal, int, int>;

    static std::shared_ptr<const frame_text::Coverage> Inked(QImage alpha) {
        auto coverage = std::make_shared<frame_text::Coverage>();
        coverage->inked.resize(std::size_t(alpha.height()));
        for (int y = 0; y < alpha.height(); ++y) {
            const uchar* row = alpha.constScanLine(y);
            int left = 0, right = alpha.width();
            while (left < right && row[left] == 0)
                ++left;
            while (right > left && row[right - 1] == 0)
                --right;
            coverage->inked[std::size_t(y)] = { left, right };
        }
        coverage->alpha = std::move(alpha);
        return coverage;
    }

    Measured Measure(const QString& text) {
        Measured measured;
        measured.layout.setText(text);
        measured.layout.setTextFormat(Qt::PlainText);
        measured.layout.prepare(QTransform(), Font());
        const QFontMetrics metrics(Font());
        measured.width = metrics.horizontalAdvance(text);
        // The glyphs' own box, from the top of the line, with the advance and the line's
        // height around it, and a pixel of slack for the smoothing at its edges.
        const QRect glyphs = metrics.boundingRect(text).translated(0, metrics.ascent());
        measured.extent
            = glyphs.united(QRect(0, 0, measured.width, metrics.height())).adjusted(-1, -1, 1, 1);
        return measured;
    }

    QHash<QString, Measured> texts_;
    QHash<std::pair<QString, qreal>, QStaticText> scaled_;
    std::map<CoverageKey, std::shared_ptr<const frame_text::Coverage>> coverage_;
    std::optional<QFont> font_;
};

// One for the process: a text's layout, width and extent are a function of the text and the
// frame's one font alone, and its coverage of those and the arguments it is kept under, so every
// window and canvas may share them; what a window draws never depends on what another measured
// or drew. Released with the application object, whose font system its layouts hold.
TextCache& Cache() {
    static TextCache cache = [] {
        qAddPostRoutine([] { Cache().Release(); });
        return TextCache();
    }();
    return cache;
}

} // namespace

namespace frame_text {

const QFont& Font() {
    return Cache().Font();
}

std::shared_ptr<const Coverage> CoverageOf(
    std::string_view text, qreal ratio, QPointF corner, QSize size) {
    return Cache().CoverageOf(text, ratio, corner, size);
}

int Width(std::string_view text) {
    return Cache().Find(text).width;
}

QRect Extent(std::string_view text) {
    return Cache().Find(text).extent;
}

} // namespace frame_text
