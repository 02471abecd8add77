/*
 * A small borderless window showing a row's text above a picture of its day's prices. It is built
 * once with both labels and a timer; each showTip refills them, resizes and moves the window, and
 * restarts the time after which it hides.
 */
#include "monitor/row_tip.h"

#include "monitor/sparkline_painter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tickwin::monitor {
namespace {
constexpr int kShownMs = 10000;
}

RowTip::RowTip(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("RowTip"));
    // Showing the tip must not take activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette tipPalette = palette();
    tipPalette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    tipPalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(tipPalette);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("RowTipText"));
    // Left to detect the format, QLabel could read text with tags in it as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_sparkline = new QLabel(this);
    m_sparkline->setObjectName(QStringLiteral("RowTipSparkline"));
    m_sparkline->setFixedSize(kSparklineSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(m_text);
    layout->addWidget(m_sparkline);

    m_hideTimer = new QTimer(this);
    // Fires once per start, so the tip hides after 10 seconds even if no Leave event arrives.
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kShownMs);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void RowTip::showTip(const QString& text, const std::vector<std::optional<double>>& prices,
                     const QPoint& globalPos) {
    m_text->setText(text);
    // Beside the pointer rather than under it: a pointer at (100, 200) puts the corner at (112,
    // 216).
    const QPoint place = globalPos + QPoint(12, 16);
    // Drawn for the screen the tip is about to stand on, which need not be the one it was on.
    const QScreen* screen = QGuiApplication::screenAt(place);
    // screenAt gives null for a point on no screen; the widget's own ratio serves then.
    const qreal ratio = screen ? screen->devicePixelRatio() : devicePixelRatioF();
    // A row none of whose reads gave a price has no picture to show, not an empty one.
    const bool anyPrice = std::any_of(prices.begin(), prices.end(),
                                      [](const std::optional<double>& p) { return p.has_value(); });
    // A hidden label takes no room in the layout, so the tip shrinks to its text.
    m_sparkline->setVisible(anyPrice);
    if (anyPrice)
        m_sparkline->setPixmap(DrawSparkline(prices, kSparklineSize, ratio));
    // Needs the new text and the picture's visibility set first, or the size would be that of the
    // previous tip.
    adjustSize();
    move(place);
    show();
    // Starting a running timer restarts it, so a tip shown again gets its full time.
    m_hideTimer->start();
}

} // namespace tickwin::monitor
