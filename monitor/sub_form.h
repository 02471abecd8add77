#pragma once
// SubForm, the quote list window: one row per filled code box, the login indicator, and the
// Back and Exit buttons, whose requests the Run command carries out.

#include "broker/quote_record.h"
#include "common/code_boxes.h"
#include "common/setting_keys.h"
#include "common/twips.h"
#include "quotes/quote_row.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace tickwin::alerts {
class DesktopNotifier;
}

namespace tickwin::holdings {
class HoldingsWindow;
}

namespace tickwin::monitor {

class QuoteWatch;
class RowTip;
class ShapeWidget;

inline const QString kSubFormCaption = QStringLiteral(u"銘柄一覧");

// Designed place of the window, in twips, when the settings hold none: the key table's defaults.
inline const int kDefaultSubFormTop = common::keys::SubFormTop.fallbackValue().toInt();
inline const int kDefaultSubFormLeft = common::keys::SubFormLeft.fallbackValue().toInt();

class SubForm : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its load for the code boxes' texts of this moment: place,
    // colours, the topmost option (which shows it at once) and the layout.
    explicit SubForm(const common::CodeTexts& codeTexts, QWidget* parent = nullptr);
    ~SubForm() override;

    // Writes the quote into row n (1 to kCodeBoxes); an empty field keeps its label's caption. The
    // row also remembers the read for its tooltip (with problem, why the read failed), and an alert
    // limit it crosses is notified.
    void showQuoteRow(const broker::QuoteRecord& record, int n, const QString& problem = {});

    alerts::DesktopNotifier* notifier() const { return m_notifier; }

    QLabel* loginLabel() const { return m_loginLabel; }
    ShapeWidget* loginShape() const { return m_loginShape; }

signals:
    // A click on Back or Exit, after which both buttons are off: the Run command stops the cycle
    // (and, for Exit, ends the program).
    void backRequested();
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    // Tooltip and context menu of the row labels.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* name = nullptr;
        QLabel* price = nullptr;
        QLabel* change = nullptr;
        QLabel* volume = nullptr;
        QLabel* priceCaption = nullptr; // created by the layout, volume column only
        QLabel* volumeCaption = nullptr;
        QLabel* changeCaption = nullptr;
    };

    void buildControls();
    void load(const common::CodeTexts& codeTexts);
    void layoutQuoteList(const common::CodeTexts& codeTexts);
    QLabel* createCaptionLabel(const QLabel* tmpl, int n);
    void applyWholeSize();
    void applyWholePlace();
    // The window's own expose: the frame's size at every one, the stored place at the first.
    void exposeEvent(bool exposed);
    void buttonsOff();
    void watchRowLabels();
    void showRowTip(int n, const QPoint& globalPos);
    void showRowMenu(int n, const QPoint& globalPos);
    void showHoldings();
    // The holdings window's rows from the last reads and the stored holdings, when it is open.
    void updateHoldings();

    std::array<Row, common::kCodeBoxes> m_rows;
    QLabel* m_genDaiTemplate = nullptr;
    QLabel* m_dekiDaiTemplate = nullptr;
    QLabel* m_zenhiDaiTemplate = nullptr;
    QLabel* m_loginLabel = nullptr;
    ShapeWidget* m_loginShape = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_exit = nullptr;
    // The whole window's size, frame included, as the layout set it.
    int m_wholeWidth = 0;
    int m_wholeHeight = 0;
    common::CodeTexts m_codeTexts;
    alerts::DesktopNotifier* m_notifier = nullptr;
    std::unique_ptr<QuoteWatch> m_watch;
    RowTip* m_tip = nullptr;
    QPointer<holdings::HoldingsWindow> m_holdings;
    // The whole window's place, frame included, as the load set it; applied once more at the
    // first expose, never after.
    QPoint m_wholePlace;
    bool m_placePending = false;
    // Brings the native window's expose to exposeEvent: a widget is not sent its window's.
    QObject* m_exposeRelay = nullptr;
};

} // namespace tickwin::monitor
