#pragma once
// Where a caption's ink lands against the rectangle its control draws it in: the caption is drawn
// again without clipping, with the control's font, alignment and text rectangle, and the inked
// pixels are measured. Ink outside the rectangle is ink the control cuts off.

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tickwin::testing {

// A pixel counts as ink when the glyph covers at least half of it; fainter ones are the
// antialiasing fringe, which no label of the design's fonts kept either.
inline constexpr int kInkAlpha = 128;

// In device pixels of the control (logical pixels times its device pixel ratio), where the
// clipping and the ink happen.
struct CaptionInk {
    QString name;
    QString text;
    QRect area;     // where the control draws its caption, in its own coordinates
    QRect ink;      // the inked pixels of the caption drawn unclipped there
    int lineHeight; // the font's line height (ascent + descent)
};

inline QRect ToDevice(const QRect& r, qreal ratio) {
    return QRect(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                 QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1));
}

// The text rectangle of a plain-text label, as QLabel lays it out: contents, margin, and the
// indent of half an "x" that a framed label without an indent of its own gets.
inline QRect LabelTextArea(const QLabel* label) {
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

inline QRect ButtonTextArea(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// The ink of text drawn in area with flags, on a canvas far larger than the control, in the
// control's device pixels; an empty rectangle when nothing is inked.
inline QRect InkBox(const QWidget* control, const QRect& area, int flags, const QString& text) {
    const int pad = std::max(64, control->fontMetrics().height() * 4);
    const qreal ratio = control->devicePixelRatioF();
    const QSize logical = control->size() + QSize(2 * pad, 2 * pad);
    QImage canvas(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    // Points are turned into pixels at the control's own resolution.
    const int dotsPerMeter = qRound(control->logicalDpiY() / 0.0254);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(control->font());
    painter.setPen(Qt::black);
    painter.translate(pad, pad);
    painter.drawText(area, flags | Qt::TextDontClip, text);
    painter.end();

    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(line[x]) < kInkAlpha)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    const int origin = qRound(pad * ratio);
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-origin, -origin);
}

// The caption of a label or push button with its ink; nothing for other controls and for
// controls without a caption.
inline std::optional<CaptionInk> MeasureCaption(const QWidget* control) {
    QRect area;
    int flags = 0;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
        area = LabelTextArea(label);
        flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
    } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        text = button->text();
        area = ButtonTextArea(button);
        flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    }
    if (text.isEmpty())
        return std::nullopt;
    const qreal ratio = control->devicePixelRatioF();
    return CaptionInk{control->objectName(), text, ToDevice(area, ratio),
                      InkBox(control, area, flags, text),
                      qRound(control->fontMetrics().height() * ratio)};
}

} // namespace tickwin::testing
