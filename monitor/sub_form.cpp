/*
 * Builds the quote list window and writes the reads into its rows. The constructors delegate in a
 * chain that reads the settings once, computes the layout from them once, and hands both to the
 * member initialisers and to load(), which places, colours and sizes the window. After that
 * showQuoteRow does the work: it cuts a record into captions, sets the labels, and passes the read
 * on to the row colours and then to the row interaction. A click on Back or Exit only turns the
 * buttons off and emits a signal; stopping is left to the receiver.
 */
#include "monitor/sub_form.h"

#include "common/colours.h"
#include "common/control_look.h"
#include "common/fonts.h"
#include "common/frame_hints.h"
#include "common/settings.h"
#include "common/whole_frame.h"
#include "common/window_services.h"
#include "monitor/list_place.h"
#include "monitor/row_colours.h"
#include "monitor/row_features.h"
#include "monitor/row_interaction.h"
#include "quotes/quote_row.h"
#include "quotes/read_numbers.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tickwin::monitor {
namespace {

using common::TwipsToPixels;

// Designed background of the window before the load colours it.
constexpr quint32 kDesignedBack = common::kPaleCyan;

// The stored place, or the designed one for a window that would lie outside every screen.
QPoint ShownPlace(const ListSettings& settings, const QuoteListLayout& layout) {
    // All screens count, so a place on a second monitor is kept as long as that monitor is there.
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->geometry());
    return ShownListPlace(
        QPoint(TwipsToPixels(settings.left), TwipsToPixels(settings.top)),
        QSize(TwipsToPixels(layout.windowWidth), TwipsToPixels(layout.windowHeight)), screens,
        QPoint(TwipsToPixels(kDefaultSubFormLeft), TwipsToPixels(kDefaultSubFormTop)));
}

// Index i holds the labels of row i + 1, the numbering RowInteraction tags them with.
std::array<std::vector<QLabel*>, common::kCodeBoxes> RowLabels(const ListControls& controls) {
    std::array<std::vector<QLabel*>, common::kCodeBoxes> rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = controls.rows[i].labels();
    return rows;
}

// The layout needs only which boxes are filled; a code's text stands for its box.
common::CodeTexts BoxTexts(const common::RunCodes& codes) {
    common::CodeTexts texts;
    for (size_t i = 0; i < codes.size(); ++i)
        texts[i] = common::CodeText(codes[i]);
    return texts;
}

ListControls BuildListControls(QWidget* window, const QuoteListLayout& layout) {
    ListControls controls;
    // The controls struct is filled by way of the design, so it can be returned only after the
    // build has run.
    common::BuildControls(window, ListDesign(layout, controls)).applyTabOrder();
    return controls;
}

} // namespace

SubForm::SubForm(const QString& folder, const common::Clock& clock, const common::RunCodes& codes,
                 QWidget* parent)
    : SubForm(folder, clock, codes, ReadListSettings(folder), parent) {}

SubForm::SubForm(const QString& folder, const common::Clock& clock, const common::RunCodes& codes,
                 const ListSettings& settings, QWidget* parent)
    : SubForm(folder, clock, codes, settings,
              LayoutQuoteList(BoxTexts(codes), settings.volumeColumn), parent) {}

// Members are initialised in the order the class declares them, and that order matters here: the
// colours need the rows of m_controls, and the interaction needs both the labels and m_colours.
// Moving a declaration in the header would hand over members that are not yet set.
SubForm::SubForm(const QString& folder, const common::Clock& clock, const common::RunCodes& codes,
                 const ListSettings& settings, const QuoteListLayout& layout, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_folder(folder), m_clock(clock), m_controls(BuildListControls(this, layout)),
      m_frame(new common::WholeFrame(this)),
      m_colours(new RowColours(this, m_controls.rows, settings.riseFall, settings.colours.text,
                               settings.colours.dataBack)),
      m_interaction(new RowInteraction(this, folder, codes, RowLabels(m_controls),
                                       ListRowFeatures(folder, clock, m_colours))) {
    setObjectName(QStringLiteral("SubForm"));
    setWindowTitle(kSubFormCaption);
    common::KeepFrameHints(this);
    setFont(common::DefaultFont());
    common::SetBackColourValue(this, kDesignedBack); // replaced by the load
    // The list usually stands beside the user's work, not active: its rows' tooltips show anyway.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    connect(m_controls.back, &QPushButton::clicked, this, [this] {
        // Off before the signal goes out: a directly connected slot runs inside the emit, and a
        // second click during it must not send another request.
        buttonsOff();
        emit backRequested();
    });
    connect(m_controls.exit, &QPushButton::clicked, this, [this] {
        buttonsOff();
        emit exitRequested();
    });
    // Comes last because it uses the frame and the controls made above.
    load(layout, settings);
}

SubForm::~SubForm() = default;

void SubForm::load(const QuoteListLayout& layout, const ListSettings& settings) {
    // When the guard answers true the load ends here, and the window keeps its designed colour
    // without being placed, sized or made topmost.
    if (common::ApplySingleInstanceGuard(this))
        return;
    common::RemoveCloseCommand(this);

    // Worked out once and kept, since the topmost branch below has to set the same place again.
    const QPoint place = ShownPlace(settings, layout);
    m_frame->setWholePlace(place);

    common::SetBackColour(this, settings.colours.back);
    // Rows are coloured whether or not their box holds a code; the name has a background of its
    // own, the other three share one.
    for (const ListRow& row : m_controls.rows) {
        common::SetBackColour(row.name, settings.colours.nameBack);
        for (QLabel* label : {row.price, row.change, row.volume})
            common::SetBackColour(label, settings.colours.dataBack);
        for (QLabel* label : {row.name, row.price, row.change, row.volume})
            common::SetForeColour(label, settings.colours.text);
    }

    if (settings.topmost) {
        common::MakeTopmost(this);
        // The flag change keeps the client area's corner; the place is the frame's.
        m_frame->setWholePlace(place);
    }

    m_frame->setWholeSize(
        QSize(TwipsToPixels(layout.windowWidth), TwipsToPixels(layout.windowHeight)));
    // Paints at once instead of waiting for the event loop to come round.
    repaint();
}

alerts::DesktopNotifier* SubForm::notifier() const {
    return m_interaction->notifier();
}

void SubForm::showQuoteRow(const broker::QuoteRecord& record, int n, const QString& problem) {
    // Loads the map anew at each call. A caller that already holds the map its record was read by
    // should pass it to the other overload, so that reading and cutting agree even if the settings
    // change in between.
    showQuoteRow(record, n, broker::LoadPageMap(m_folder), problem);
}

void SubForm::showQuoteRow(const broker::QuoteRecord& record, int n, const broker::PageMap& map,
                           const QString& problem) {
    // A row number out of range is ignored altogether: no label changes and the read is not
    // remembered.
    if (n < 1 || n > common::kCodeBoxes)
        return;
    const ListRow& row = m_controls.rows[size_t(n - 1)];
    // The change caption is asked of m_colours, which was given it at the last read, and not taken
    // from the label as the other three are.
    const quotes::QuoteRowCaptions previous{row.name->text(), row.price->text(),
                                            m_colours->changeCaption(n), row.volume->text()};
    // Fields the record leaves empty fall back to the previous captions. If the label shows 1,024
    // and this read has no price, captions.price stays 1,024 while own.price below comes out
    // empty.
    const quotes::QuoteRowCaptions captions = quotes::CutQuoteRow(record, previous, map);
    row.name->setText(captions.name);
    row.price->setText(captions.price);
    row.volume->setText(captions.volume);
    // The direction comes from this read's own numbers: a field it did not give is no number.
    const quotes::QuoteRowCaptions own = quotes::CutQuoteRow(record, {}, map);
    // The change label is not set above with the others: its caption goes to m_colours together
    // with the numbers.
    m_colours->noteRead(n, captions.change,
                        quotes::NumbersOfTexts(own.price, own.change, own.volume));
    // Runs after the captions are set, so an alert or a read hook fires when the row already shows
    // the new values.
    m_interaction->noteRead(n, record, map, m_clock.now(), problem);
}

void SubForm::buttonsOff() {
    // Nothing in this class turns the buttons on again, so one window sends at most one request by
    // click, Back or Exit.
    m_controls.back->setEnabled(false);
    m_controls.exit->setEnabled(false);
}

} // namespace tickwin::monitor
