/*
 * Runs the quote list window: the row labels are built once, placed for the filled code boxes and
 * then refilled in place as reads arrive. The constructor's order matters: controls must exist
 * before load colours and lays them out, and row labels are watched last because the captions are
 * created during the layout. Each read goes to the labels, to the watch behind tooltips and
 * notifications, and to the holdings window if there is one. The frame may be known late, so the
 * size is applied again on show and expose. Back and Exit only emit signals; stopping the cycle is
 * left to the receiver.
 */
#include "monitor/sub_form.h"

#include "alerts/alert_dialog.h"
#include "alerts/alert_store.h"
#include "alerts/desktop_notifier.h"
#include "common/code_boxes.h"
#include "common/colours.h"
#include "common/conversions.h"
#include "common/fonts.h"
#include "common/frame_hints.h"
#include "common/setting_keys.h"
#include "common/settings.h"
#include "common/stock_code.h"
#include "common/window_services.h"
#include "holdings/holding_dialog.h"
#include "holdings/holding_rows.h"
#include "holdings/holding_store.h"
#include "holdings/holdings_window.h"
#include "monitor/list_place.h"
#include "monitor/quote_layout.h"
#include "monitor/quote_watch.h"
#include "monitor/row_tip.h"
#include "monitor/shape_widget.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace tickwin::monitor {
namespace {

using common::TwipsToPixels;

// The dynamic property that holds a label's row number, so that one event filter can serve the
// labels of all rows.
const char* const kRowProperty = "tickwinRow";

// Designed look of the labels before the load colours them.
constexpr quint32 kDesignedBack = common::kPaleCyan;
constexpr quint32 kDesignedNameBack = common::kLightYellow;
constexpr quint32 kDesignedDataBack = common::kPeach;
constexpr quint32 kCaptionBack = common::kSilver;
// The templates lie beyond the right edge of either laid-out width, so they are never seen.
constexpr int kTemplateLeft = 6000;

// The palette alone is not enough: a child widget fills its own background only with
// autoFillBackground on, and would otherwise let the parent show through.
void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, quint32 background) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Rows show page texts: markup in them is text, never formatting.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetBackground(label, common::ColourFromValue(background));
    return label;
}

// Gives names such as MeigaraName(3). createCaptionLabel counts on the parenthesis to cut the
// index off again.
QString Indexed(const QString& name, int n) {
    return QStringLiteral("%1(%2)").arg(name).arg(n);
}

// Flat with a single-line border; the background stays what it was.
void Place(QLabel* label, const common::TwipsRect& rect) {
    label->setVisible(true);
    label->setGeometry(common::ToPixels(rect));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // The text starts at the border, as in an unframed label: a framed QLabel would otherwise
    // indent it by half an "x", which the 410-twip caption labels do not have to spare. Its line
    // is laid out over the label's whole height, since a line a pixel taller than the space
    // inside the border would be clipped there, though its ink fits inside.
    label->setIndent(0);
    label->setContentsMargins(0, -label->lineWidth(), 0, -label->lineWidth());
}

bool VolumeColumnOn(const QString& folder) {
    return common::Settings(folder).isOn(common::keys::ViewDekidaka);
}

// Calls the handler with each expose of the native windows it is installed on.
class ExposeRelay : public QObject {
public:
    ExposeRelay(QObject* parent, std::function<void(bool exposed)> handler)
        : QObject(parent), m_handler(std::move(handler)) {}

protected:
    // Returning false lets the event go on to the native window, so this only listens. The cast
    // holds because showEvent installs the relay on windowHandle() and nothing else.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            m_handler(static_cast<QWindow*>(watched)->isExposed());
        return false;
    }

private:
    std::function<void(bool exposed)> m_handler;
};

// The stored place, or the designed one for a window that would lie outside every screen.
QPoint ShownPlace(const common::CodeTexts& codeTexts, const QString& folder) {
    const common::Settings settings(folder);
    const int top = settings.twips(common::keys::SubFormTop);
    const int left = settings.twips(common::keys::SubFormLeft);
    // Judging whether the window would lie outside the screens takes its whole size, so the layout
    // is computed here already, before layoutQuoteList computes it again to place the labels.
    const QuoteListLayout whole = LayoutQuoteList(codeTexts, VolumeColumnOn(folder));
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->geometry());
    return ShownListPlace(
        QPoint(TwipsToPixels(left), TwipsToPixels(top)),
        QSize(TwipsToPixels(whole.windowWidth), TwipsToPixels(whole.windowHeight)), screens,
        QPoint(TwipsToPixels(kDefaultSubFormLeft), TwipsToPixels(kDefaultSubFormTop)));
}

} // namespace

SubForm::SubForm(const common::CodeTexts& codeTexts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("SubForm"));
    setWindowTitle(kSubFormCaption);
    common::KeepFrameHints(this);
    setFont(common::DefaultFont());
    SetBackground(this, common::ColourFromValue(kDesignedBack)); // replaced by the load
    // Tooltips, alerts, the row menu and the holdings look their codes up in this copy, by box
    // number minus one.
    m_codeTexts = codeTexts;
    // The list usually stands beside the user's work, not active: its rows' tooltips show anyway.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_exposeRelay = new ExposeRelay(this, [this](bool exposed) { exposeEvent(exposed); });
    m_notifier = new alerts::DesktopNotifier(this);
    // Both callbacks reach into this window, so m_notifier and m_codeTexts are set before the
    // watch is made. The alert text is looked up when the watch asks for it; no copy is kept here.
    m_watch = std::make_unique<QuoteWatch>(
        [this](const QString& summary, const QString& body) { m_notifier->notify(summary, body); },
        [this](int n) {
            return alerts::ReadAlertText(m_codeTexts[size_t(n - 1)], common::GetWindowsFolder());
        });
    buildControls();
    load(codeTexts);
    watchRowLabels();
}

// Defined here because destroying the unique_ptr to QuoteWatch needs the complete type, which this
// file includes.
SubForm::~SubForm() = default;

// Every box gets its four value labels, filled or not, so showQuoteRow can set texts without
// asking which rows were laid out. The captions are different: they are made during the layout,
// and only with the volume column on.
void SubForm::buildControls() {
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        Row& row = m_rows[size_t(n - 1)];
        row.name =
            MakeLabel(this, Indexed(QStringLiteral("MeigaraName"), n), {}, kDesignedNameBack);
        row.price =
            MakeLabel(this, Indexed(QStringLiteral("MeigaraGenGaku"), n), {}, kDesignedDataBack);
        row.change =
            MakeLabel(this, Indexed(QStringLiteral("MeigaraZenGaku"), n), {}, kDesignedDataBack);
        row.volume =
            MakeLabel(this, Indexed(QStringLiteral("MeigaraDekidaka"), n), {}, kDesignedDataBack);
    }

    // The templates hold the text, colours, font and alignment that createCaptionLabel copies.
    // Index 0 keeps their object names apart from those of rows 1 and up.
    const auto makeTemplate = [this](const QString& name, const QString& caption, int top) {
        QLabel* label = MakeLabel(this, Indexed(name, 0), caption, kCaptionBack);
        label->setGeometry(common::ToPixels({kTemplateLeft, top, 410, 210}));
        return label;
    };
    m_genDaiTemplate = makeTemplate(QStringLiteral("GenDaiLabel"), QStringLiteral(u"現値"), 30);
    m_dekiDaiTemplate = makeTemplate(QStringLiteral("DekiDaiLabel"), QStringLiteral(u"出高"), 270);
    m_zenhiDaiTemplate =
        makeTemplate(QStringLiteral("ZenhiDaiLabel"), QStringLiteral(u"前比"), 510);

    m_loginLabel = MakeLabel(this, QStringLiteral("LoginLabel"), QStringLiteral("Label1"),
                             common::kSystemWindow);
    m_loginLabel->setAlignment(Qt::AlignCenter);
    m_loginLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_loginLabel->setLineWidth(1);
    m_loginLabel->setGeometry(common::ToPixels(kLoginLabel));

    m_loginShape = new ShapeWidget(this);
    m_loginShape->setObjectName(QStringLiteral("LoginShape"));
    m_loginShape->setFillColour(common::ColourFromValue(common::kLightRed));
    m_loginShape->setOutlineColour(Qt::black);
    m_loginShape->setGeometry(common::ToPixels(kLoginShape));

    m_back = new QPushButton(QStringLiteral(u"戻る"), this);
    m_back->setObjectName(QStringLiteral("Main_Back"));
    m_back->setGeometry(common::ToPixels(kBackButton));
    m_exit = new QPushButton(QStringLiteral(u"終了"), this);
    m_exit->setObjectName(QStringLiteral("exe_End"));
    m_exit->setGeometry(common::ToPixels(kExitButton));
    setTabOrder(m_back, m_exit);
    // The buttons go off before the signal is emitted, so a second click cannot send it again
    // while the receiver is still winding the cycle down.
    connect(m_back, &QPushButton::clicked, this, [this] {
        buttonsOff();
        emit backRequested();
    });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        buttonsOff();
        emit exitRequested();
    });
}

void SubForm::load(const common::CodeTexts& codeTexts) {
    // A true result ends the load here, before the window is given its place, colours and layout.
    if (common::ApplySingleInstanceGuard(this))
        return;
    const QString folder = common::GetWindowsFolder();
    common::RemoveCloseCommand(this);

    // A top-level widget's position is that of its frame: the whole window, as stored.
    const QPoint place = ShownPlace(codeTexts, folder);
    m_wholePlace = place;
    // Set before MakeTopmost below, which can already show the window: its first expose must find
    // the place pending.
    m_placePending = true;
    move(place);

    const common::ColourSettings& colours = common::Colours();
    SetBackground(this, common::ColourFromSetting(colours.BackColor,
                                                  common::keys::BackColor.firstStartValue()));
    const QColor nameBack =
        common::ColourFromSetting(colours.NLabelColor, common::keys::NLabelColor.firstStartValue());
    const QColor dataBack =
        common::ColourFromSetting(colours.GLabelColor, common::keys::GLabelColor.firstStartValue());
    const QColor text =
        common::ColourFromSetting(colours.FontColor, common::keys::FontColor.firstStartValue());
    // Only the four value labels take the colours from the settings. Captions copy their
    // template's palette later and so keep the silver background.
    for (const Row& row : m_rows) {
        SetBackground(row.name, nameBack);
        for (QLabel* label : {row.price, row.change, row.volume})
            SetBackground(label, dataBack);
        for (QLabel* label : {row.name, row.price, row.change, row.volume})
            SetTextColour(label, text);
    }

    if (common::Settings(folder).isOn(common::keys::FormView)) {
        common::MakeTopmost(this);
        move(place); // the flag change keeps the client area's corner; the place is the frame's
    }

    layoutQuoteList(codeTexts);
    // Matters when the topmost option has already shown the window, which is then painted at once;
    // on a hidden widget repaint does nothing.
    repaint();
}

// Copies the template's look property by property, since a QLabel cannot be copied. The new label
// stays hidden, without geometry or line width, until Place sets these and shows it.
QLabel* SubForm::createCaptionLabel(const QLabel* tmpl, int n) {
    auto* label = new QLabel(tmpl->text(), this);
    // The part before the parenthesis is kept: GenDaiLabel(0) becomes GenDaiLabel, and for row 3
    // GenDaiLabel(3).
    label->setObjectName(Indexed(tmpl->objectName().section(u'(', 0, 0), n));
    label->setTextFormat(tmpl->textFormat());
    label->setPalette(tmpl->palette());
    label->setAutoFillBackground(tmpl->autoFillBackground());
    label->setFont(tmpl->font());
    label->setAlignment(tmpl->alignment());
    label->setFrameStyle(tmpl->frameStyle());
    label->hide();
    return label;
}

// Meant to run once per window, as load does: with the volume column on, each run creates new
// caption labels and points the rows at them.
void SubForm::layoutQuoteList(const common::CodeTexts& codeTexts) {
    const QString folder = common::GetWindowsFolder();
    const bool volumeColumn = VolumeColumnOn(folder);
    const QuoteListLayout layout = LayoutQuoteList(codeTexts, volumeColumn);

    // This also touches rows without a place; the loop below hides those again.
    for (const Row& row : m_rows)
        row.volume->setVisible(volumeColumn);

    // Indexed by box instead of by layout order, so a box without a row shows up as nullptr. The
    // entries point into layout.rows, which must stay unchanged while they are used.
    std::array<const QuoteRowLayout*, common::kCodeBoxes> placed{};
    for (const QuoteRowLayout& r : layout.rows)
        placed[size_t(r.n - 1)] = &r;

    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        Row& row = m_rows[size_t(n - 1)];
        const QuoteRowLayout* r = placed[size_t(n - 1)];
        if (r == nullptr) {
            for (QLabel* label : {row.name, row.price, row.change, row.volume})
                label->hide();
            continue;
        }
        Place(row.name, r->name);
        // The volume and caption rectangles are optional and needed only in this branch. The
        // layout was computed from the same volumeColumn value, so the setting is read once and
        // both agree.
        if (volumeColumn) {
            const auto placeCaption = [&](const QLabel* tmpl, const QString& caption,
                                          const common::TwipsRect& rect) {
                QLabel* label = createCaptionLabel(tmpl, n);
                label->setText(caption);
                Place(label, rect);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                return label;
            };
            row.priceCaption =
                placeCaption(m_genDaiTemplate, QStringLiteral(u"現値"), *r->priceCaption);
            Place(row.price, r->price);
            row.volumeCaption =
                placeCaption(m_dekiDaiTemplate, QStringLiteral(u"出高"), *r->volumeCaption);
            Place(row.volume, *r->volume);
            row.changeCaption =
                placeCaption(m_zenhiDaiTemplate, QStringLiteral(u"前比"), *r->changeCaption);
            Place(row.change, r->change);
        } else {
            Place(row.price, r->price);
            Place(row.change, r->change);
        }
    }

    // Only the top comes from the layout; left, width and height stay as designed.
    const auto setTop = [](QWidget* widget, const common::TwipsRect& designed, int top) {
        widget->setGeometry(
            common::ToPixels({designed.left, top, designed.width, designed.height}));
    };
    setTop(m_back, kBackButton, layout.buttonsTop);
    setTop(m_exit, kExitButton, layout.buttonsTop);
    setTop(m_loginLabel, kLoginLabel, layout.indicatorTop);
    setTop(m_loginShape, kLoginShape, layout.indicatorTop);

    m_wholeWidth = layout.windowWidth;
    m_wholeHeight = layout.windowHeight;
    winId(); // the native window knows its frame once it exists
    applyWholeSize();
}

// The layout's size is the whole window's; the client area gets what the frame leaves.
void SubForm::applyWholeSize() {
    // Without a laid-out size there is nothing to apply, and going on would shrink the window to
    // the 1 by 1 minimum below.
    if (m_wholeWidth <= 0 || m_wholeHeight <= 0)
        return;
    // Without a native window the margins count as zero. For example, a whole width of 200 pixels
    // with margins of 3 on the left and right leaves 194 for the client area.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize client(TwipsToPixels(m_wholeWidth) - frame.left() - frame.right(),
                       TwipsToPixels(m_wholeHeight) - frame.top() - frame.bottom());
    // This runs at each show and expose, so it acts only if the size is off or not yet fixed,
    // which unequal minimum and maximum sizes reveal. Setting it regardless would ask for needless
    // resizes.
    if (client != size() || minimumSize() != maximumSize())
        setFixedSize(client.expandedTo(QSize(1, 1)));
}

// The frame a window manager puts around the window is known only once the window is on screen:
// the stored place is set again at its first expose, so that the whole window, frame included,
// stands there. Only then: afterwards the place is the user's, and an expose (a tooltip gone, a
// restore, another window moved away) must not take back where they moved it.
void SubForm::applyWholePlace() {
    if (!m_placePending)
        return;
    // Cleared before the move, so that an expose caused by the move itself finds nothing pending.
    m_placePending = false;
    if (pos() != m_wholePlace)
        move(m_wholePlace);
}

void SubForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyWholeSize(); // the frame of a window that was not on screen may have been unknown
    // Repeated at each show because a change of window flags can give the widget a new native
    // window. Installing the same filter twice on one window does no harm: Qt keeps a single
    // entry.
    if (windowHandle() != nullptr)
        windowHandle()->installEventFilter(m_exposeRelay);
}

// Called by the relay, since QWidget has no expose event of its own. The size is corrected whether
// the window became exposed or covered; the one-time place waits until it is really exposed, or it
// would be used up too early.
void SubForm::exposeEvent(bool exposed) {
    if (!isVisible())
        return;
    applyWholeSize();
    if (exposed)
        applyWholePlace();
}

void SubForm::showQuoteRow(const broker::QuoteRecord& record, int n, const QString& problem) {
    if (n < 1 || n > common::kCodeBoxes)
        return;
    const Row& row = m_rows[size_t(n - 1)];
    // CutQuoteRow takes the texts now on show as well as the record, so they are read before any
    // label is overwritten.
    const quotes::QuoteRowCaptions previous{row.name->text(), row.price->text(), row.change->text(),
                                            row.volume->text()};
    const quotes::QuoteRowCaptions captions = quotes::CutQuoteRow(record, previous);
    row.name->setText(captions.name);
    row.price->setText(captions.price);
    row.change->setText(captions.change);
    row.volume->setText(captions.volume);
    // A read that failed is noted too: problem carries the reason to the row's tooltip.
    m_watch->noteRead(n, record, QDateTime::currentDateTime(), problem);
    // Comes after noteRead because the holdings take their names and numbers from the watch, and
    // would otherwise lag one read behind.
    updateHoldings();
}

void SubForm::watchRowLabels() {
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        const Row& row = m_rows[size_t(n - 1)];
        for (QLabel* label : {row.name, row.price, row.change, row.volume, row.priceCaption,
                              row.volumeCaption, row.changeCaption}) {
            // The captions exist only for placed rows with the volume column on.
            if (!label)
                continue;
            label->setProperty(kRowProperty, n);
            label->installEventFilter(this);
        }
    }
}

bool SubForm::eventFilter(QObject* watched, QEvent* event) {
    // An object without the property gives 0 here, which is outside the valid rows, so its events
    // take the default path.
    const int n = watched->property(kRowProperty).toInt();
    if (n < 1 || n > common::kCodeBoxes)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        showRowTip(n, static_cast<QHelpEvent*>(event)->globalPos());
        // True ends the event here: the label does not handle it again and it is not passed up to
        // the parent.
        return true;
    case QEvent::Leave:
        if (m_tip)
            m_tip->hide();
        // Leaving a label only hides the tip; the event itself still goes on to the label.
        break;
    case QEvent::ContextMenu:
        showRowMenu(n, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SubForm::showRowTip(int n, const QPoint& globalPos) {
    const WatchedRow& row = m_watch->row(n);
    // The holding is read from the settings for each tip, so a changed one appears the next time
    // the tip is shown. The code is trimmed and brought into its key form for that lookup.
    const QString text = WatchedRowTipText(
        row, holdings::ReadHolding(common::Settings(common::GetWindowsFolder()),
                                   common::CodeKeyText(m_codeTexts[size_t(n - 1)].trimmed())));
    if (text.isEmpty())
        return;
    // Made for the first tip and reused for later ones; as its parent, this window deletes it.
    if (!m_tip)
        m_tip = new RowTip(this);
    m_tip->showTip(text, row.prices, globalPos);
}

// Not modal and not waited for: the monitor cycle goes on while the menu and dialog are open.
void SubForm::showRowMenu(int n, const QPoint& globalPos) {
    // A copy, because the menu's handlers capture it and run after this method has returned.
    const QString code = m_codeTexts[size_t(n - 1)];
    if (code.isEmpty())
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RowMenu"));
    // popup returns at once, so the menu has to outlive this call; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(alerts::kAlertMenuCaption), &QAction::triggered, this, [this, code] {
        auto* dialog = new alerts::AlertDialog(code, this);
        dialog->show();
    });
    connect(menu->addAction(holdings::kHoldingMenuCaption), &QAction::triggered, this,
            [this, code] {
                auto* dialog = new holdings::HoldingDialog(code, this);
                // Only an accepted dialog refreshes the holdings window; a cancelled one leaves it
                // as it is.
                connect(dialog, &QDialog::accepted, this, &SubForm::updateHoldings);
                dialog->show();
            });
    connect(menu->addAction(holdings::kHoldingsMenuCaption), &QAction::triggered, this,
            &SubForm::showHoldings);
    menu->popup(globalPos);
}

void SubForm::showHoldings() {
    if (!m_holdings)
        m_holdings = new holdings::HoldingsWindow(this);
    // Filled before it is shown: updateHoldings does nothing while there is no holdings window, so
    // a new one has missed all earlier reads.
    updateHoldings();
    m_holdings->show();
    m_holdings->raise();
}

void SubForm::updateHoldings() {
    if (!m_holdings)
        return;
    std::vector<holdings::ListedRead> reads;
    // Every box goes in, in box order and with empty codes included; making rows of them is left
    // to HoldingRowsOf.
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        const WatchedRow& row = m_watch->row(n);
        reads.push_back({m_codeTexts[size_t(n - 1)], row.name, row.numbers});
    }
    m_holdings->setRows(
        holdings::HoldingRowsOf(reads, common::Settings(common::GetWindowsFolder())));
}

// Nothing in this class turns the buttons on again: either one ends the cycle, and the next Run
// command creates a new window.
void SubForm::buttonsOff() {
    m_back->setEnabled(false);
    m_exit->setEnabled(false);
}

} // namespace tickwin::monitor
