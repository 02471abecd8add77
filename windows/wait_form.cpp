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

// Created topmost, so that MakeTopmost in the load only shows it: a change of the flags of a
// window never shown yet would put its frame, not its client area, at the designed place.
const WindowDesign kWindow{QStringLiteral("WaitForm"), QStringLiteral("　"),
                           {2325, 5175, 4620, 555},    common::kSystemMenu,
                           WindowFrame::Tool,          true};

// The dots are centred in their narrow labels, where a proportional font's narrow dot would sit.
ControlDesign Dot(const char* name, int left, int width, QWidget*& into) {
    return {.name = name,
            .kind = K::Label,
            .rect = {left, 240, width, 375},
            .text = "・",
            .fore = kWhite,
            .font = kDotFont,
            .flags = CentredText,
            .into = Into(into)};
}

std::vector<ControlDesign> Design(WaitForm::Controls& c) {
    return {
        {.name = "Label1",
         .kind = K::Label,
         .rect = {270, 90, 3615, 375},
         .text = "しばらくお待ちください",
         .fore = kWhite,
         .font = {FontFace::MsPMincho, 18, true, true},
         .into = Into(c.caption)},
        Dot("Label2", 3900, 195, c.dots[0]),
        Dot("Label3", 4110, 135, c.dots[1]),
        Dot("Label4", 4320, 195, c.dots[2]),
    };
}

constexpr int kTickMs = 500;
// The synthetic bold italic of the Mincho face reaches a pixel above its line; the label has
// the pixel to spare below.
constexpr int kCaptionTopMargin = 1;

} // namespace

WaitForm* WaitForm::Open() {
    auto* form = new WaitForm;
    return form->load() ? form : nullptr;
}

WaitForm::WaitForm() : FormWindow(kWindow), m_timer(new QTimer(this)) {
    build(Design(m_c));
    setAttribute(Qt::WA_DeleteOnClose);
    m_c.caption->setContentsMargins(0, kCaptionTopMargin, 0, 0);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &WaitForm::runDots);
}

bool WaitForm::load() {
    if (common::ApplySingleInstanceGuard(this))
        return false;
    common::RemoveCloseCommand(this);
    for (QWidget* dot : m_c.dots)
        dot->hide();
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
    for (QWidget* dot : m_c.dots) {
        dot->show();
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
