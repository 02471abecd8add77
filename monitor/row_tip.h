#pragma once
// The tooltip of a row of the quote list: how old its values are and the day's prices as a
// sparkline. A tooltip window that never takes the focus.

#include <QFrame>
#include <optional>
#include <vector>

class QLabel;
class QTimer;

namespace tickwin::monitor {

inline constexpr QSize kSparklineSize(160, 40);

class RowTip : public QFrame {
    Q_OBJECT
public:
    explicit RowTip(QWidget* parent = nullptr);

    // Fills and shows the tip near globalPos; it hides itself after a while.
    void showTip(const QString& text, const std::vector<std::optional<double>>& prices,
                 const QPoint& globalPos);

private:
    QLabel* m_text = nullptr;
    QLabel* m_sparkline = nullptr;
    QTimer* m_hideTimer = nullptr;
};

} // namespace tickwin::monitor
