#pragma once
// A plain rectangle shape: an opaque fill inside a one-pixel outline.

#include <QColor>
#include <QWidget>

namespace tickwin::common {

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent = nullptr);

    QColor fillColour() const { return m_fill; }
    void setFillColour(const QColor& colour);
    QColor outlineColour() const { return m_outline; }
    void setOutlineColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_outline = Qt::black;
};

} // namespace tickwin::common
