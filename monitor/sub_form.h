#pragma once
// SubForm, the quote list window: one row per filled code box, the login indicator, and the
// Back and Exit buttons, whose requests the Run command carries out. It composes its parts: the
// controls built from the layout (list_controls), the whole frame's size and place
// (common/whole_frame) and what the rows do on hover and right click (row_interaction).

#include "broker/page_map.h"
#include "broker/quote_record.h"
#include "common/clock.h"
#include "common/code_boxes.h"
#include "common/setting_keys.h"
#include "common/stock_code.h"
#include "monitor/list_controls.h"
#include "monitor/list_settings.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace tickwin::alerts {
class DesktopNotifier;
}

namespace tickwin::common {
class ShapeWidget;
class WholeFrame;
} // namespace tickwin::common

namespace tickwin::monitor {

class RowColours;
class RowInteraction;

inline const QString kSubFormCaption = QStringLiteral(u"銘柄一覧");

// Designed place of the window, in twips, when the settings hold none: the key table's defaults.
inline const int kDefaultSubFormTop = common::keys::SubFormTop.fallbackValue().toInt();
inline const int kDefaultSubFormLeft = common::keys::SubFormLeft.fallbackValue().toInt();

class SubForm : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its load for the code boxes' texts of this moment and the
    // settings read once for it: place, colours, the topmost option (which shows it at once) and
    // the layout.
    // The settings file of folder gives the page map the rows are cut by, the alerts and the
    // holdings; clock the time of each read and of the tooltips.
    SubForm(const QString& folder, const common::Clock& clock, const common::RunCodes& codes,
            const ListSettings& settings, QWidget* parent = nullptr);
    // The same with the settings of the user's settings file.
    SubForm(const QString& folder, const common::Clock& clock, const common::RunCodes& codes,
            QWidget* parent = nullptr);
    ~SubForm() override;

    // Writes the quote into row n (1 to kCodeBoxes); an empty field keeps its label's caption. The
    // row also remembers the read for its tooltip (with problem, why the read failed), and an alert
    // limit it crosses is notified. map: the page map the record was read by, which cuts its texts.
    void showQuoteRow(const broker::QuoteRecord& record, int n, const broker::PageMap& map,
                      const QString& problem = {});
    // The same, cut by the page map of the settings file as it is now.
    void showQuoteRow(const broker::QuoteRecord& record, int n, const QString& problem = {});

    alerts::DesktopNotifier* notifier() const;

    QLabel* loginLabel() const { return m_controls.loginLabel; }
    common::ShapeWidget* loginShape() const { return m_controls.loginShape; }
    RowColours* rowColours() const { return m_colours; }

signals:
    // A click on Back or Exit, after which both buttons are off: the Run command stops the cycle
    // (and, for Exit, ends the program).
    void backRequested();
    void exitRequested();

private:
    SubForm(const QString& folder, const common::Clock& clock, const common::RunCodes& codes,
            const ListSettings& settings, const QuoteListLayout& layout, QWidget* parent);
    void load(const QuoteListLayout& layout, const ListSettings& settings);
    void buttonsOff();

    QString m_folder;
    common::Clock m_clock;
    ListControls m_controls;
    common::WholeFrame* m_frame;
    RowColours* m_colours;
    RowInteraction* m_interaction;
};

} // namespace tickwin::monitor
