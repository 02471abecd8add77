#pragma once
// SubForm, the quote list window: one row per filled code box, the login indicator, and the
// Back and Exit buttons that stop the monitor cycle.

#include "broker/quote_record.h"
#include "common/twips.h"
#include "monitor/quote_row.h"

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace tickwin::monitor {

class ShapeWidget;

inline const QString kSubFormCaption = QStringLiteral(u"銘柄一覧");
inline const QString kClosingMessage =
    QStringLiteral(u"しばらくお待ちください。起動されているプログラムを終了しています。");

// Designed place of the window, in twips, when the settings hold none.
inline constexpr int kDefaultSubFormTop = 5940;
inline constexpr int kDefaultSubFormLeft = 4065;

class SubForm : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its load for the code boxes' texts of this moment: place,
    // colours, the topmost option (which shows it at once) and the layout.
    explicit SubForm(const std::array<QString, 8>& codeTexts, QWidget* parent = nullptr);
    ~SubForm() override;

    // Writes the quote into row n (1 to 8); an empty field keeps its label's caption.
    void showQuoteRow(const broker::QuoteRecord& record, int n);

    QLabel* loginLabel() const { return m_loginLabel; }
    ShapeWidget* loginShape() const { return m_loginShape; }

protected:
    void showEvent(QShowEvent* event) override;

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
    void load(const std::array<QString, 8>& codeTexts);
    void layoutQuoteList(const std::array<QString, 8>& codeTexts);
    QLabel* createCaptionLabel(const QLabel* tmpl, int n);
    void applyWholeSize();
    void stopCycle();
    void onBack();
    void onExit();

    std::array<Row, 8> m_rows;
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
};

} // namespace tickwin::monitor
