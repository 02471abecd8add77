#include "windows/wait_form.h"

#include "common/colours.h"
#include "common/stop_flag.h"
#include "common/window_services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace tickwin::windows {

namespace {

using common::FontFace;
using K = ControlKind;

using common::kWhite;
const FontDesign kDotFont{FontFace::MsPGothic, 15.75, true};
const QString kDots[] = {QStringLiteral("Label2"), QStringLiteral("Label3"),
                         QStringLiteral("Label4")};

// Created topmost, so that MakeTopmost in the load only shows it: a change of the flags of a
// window never shown yet would put its frame, not its client area, at the designed place.
const WindowDesign kWindow{QStringLiteral("WaitForm"), QStringLiteral("　"),
                           {2325, 5175, 4620, 555},    common::kSystemMenu,
                           WindowFrame::Tool,          true};

// The dots are centred in their narrow labels, where a proportional font's narrow dot would sit.
const ControlDesign kDesign[] = {
    {.name = "Label1",
     .kind = K::Label,
     .rect = {270, 90, 3615, 375},
     .text = "しばらくお待ちください",
     .fore = kWhite,
     .font = {FontFace::MsPMincho, 18, true, true}},
    {.name = kDots[0],
     .kind = K::Label,
     .rect = {3900, 240, 195, 375},
     .text = "・",
     .fore = kWhite,
     .font = kDotFont,
     .flags = CentredText},
    {.name = kDots[1],
     .kind = K::Label,
     .rect = {4110, 240, 135, 375},
     .text = "・",
     .fore = kWhite,
     .font = kDotFont,
     .flags = CentredText},
    {.name = kDots[2],
     .kind = K::Label,
     .rect = {4320, 240, 195, 375},
     .text = "・",
     .fore = kWhite,
     .font = kDotFont,
     .flags = CentredText},
};

constexpr int kTickMs = 500;
// The synthetic bold italic of the Mincho face reaches a pixel above its line; the label has
// the pixel to spare below.
constexpr int kCaptionTopMargin = 1;

} // namespace

WaitForm* WaitForm::Open() {
    auto* form = new WaitForm;
    return form->load() ? form : nullptr;
}

WaitForm::WaitForm() : FormWindow(kWindow, kDesign), m_timer(new QTimer(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    control("Label1")->setContentsMargins(0, kCaptionTopMargin, 0, 0);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &WaitForm::runDots);
}

bool WaitForm::load() {
    if (common::ApplySingleInstanceGuard(this))
        return false;
    common::RemoveCloseCommand(this);
    for (const QString& dot : kDots)
        control(dot)->hide();
    m_timer->start();
    QCoreApplication::processEvents();
    common::MakeTopmost(this);
    return true;
}

// Runs nested in whatever pumps messages when the first tick falls due; later ticks, which the
// waits below let through, must not start the dots again.
void WaitForm::runDots() {
    if (m_dotsStarted)
        return;
    m_dotsStarted = true;
    const QPointer<WaitForm> self(this);
    for (const QString& dot : kDots) {
        control(dot)->show();
        common::WaitSeconds(1);
        if (!self)
            return;
        repaint();
    }
    m_timer->stop();
}

// A window closed before its first tick must not run the dots afterwards while hidden.
void WaitForm::closeEvent(QCloseEvent* event) {
    m_timer->stop();
    FormWindow::closeEvent(event);
}

} // namespace tickwin::windows
