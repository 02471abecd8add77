#pragma once
// A box's panel turns navy and its caption white while the box has the focus.

#include <QColor>
#include <QHash>
#include <QObject>

class QWidget;

namespace tickwin::windows {

class FocusHighlight : public QObject {
public:
    using QObject::QObject;

    // The colours the panel and caption have now are those they return to without the focus.
    void add(QWidget* box, QWidget* panel, QWidget* caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group {
        QWidget* panel = nullptr;
        QWidget* caption = nullptr;
        QColor panelBack;
        QColor captionFore;
    };
    void light(const Group& group) const;
    void restore(const Group& group) const;

    QHash<QObject*, Group> m_groups;
    QObject* m_lit = nullptr; // the box whose group is lit
};

} // namespace tickwin::windows
