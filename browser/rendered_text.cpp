#include "browser/rendered_text.h"

#include <algorithm>

namespace tickwin::browser {
namespace {

bool IsCollapsible(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

constexpr QChar kNoBreakSpace = QChar(0x00A0);

} // namespace

int RenderedText::newItem() {
    m_items.push_back(Item{m_buffer.size(), m_buffer.size(), 0});
    return int(m_items.size()) - 1;
}

void RenderedText::text(QStringView text, bool preserveSpace) {
    const int item = newItem();
    Line& line = m_lines.back();
    // At most one character out for each in; reserving exactly that much would copy the whole
    // buffer at every text node.
    if (m_buffer.capacity() < m_buffer.size() + text.size())
        m_buffer.reserve(std::max(2 * m_buffer.capacity(), m_buffer.size() + text.size()));
    for (const QChar c : text) {
        if (preserveSpace) {
            m_buffer.append(c == kNoBreakSpace ? QChar(u' ') : c);
            line.atStart = false;
            line.pendingSpace = -1;
        } else if (IsCollapsible(c)) {
            if (line.atStart || line.pendingSpace >= 0)
                continue; // collapses into the space before it, or starts a line
            m_buffer.append(u' ');
            line.pendingSpace = item;
        } else {
            // A no-break space is not collapsed, but reads as a plain space.
            m_buffer.append(c == kNoBreakSpace ? QChar(u' ') : c);
            line.atStart = false;
            line.pendingSpace = -1;
        }
    }
    m_items[size_t(item)].end = m_buffer.size();
}

void RenderedText::literal(QStringView text) {
    const int item = newItem();
    m_buffer.append(text);
    m_items[size_t(item)].end = m_buffer.size();
    m_lines.back().pendingSpace = -1;
}

void RenderedText::requiredLineBreaks(int count) {
    const int item = newItem();
    m_items[size_t(item)].lineBreaks = count;
}

void RenderedText::lineEnd() {
    Line& line = m_lines.back();
    if (line.pendingSpace >= 0) {
        // Nothing was written after that space, so it is the last character of its item.
        --m_items[size_t(line.pendingSpace)].end;
        m_buffer.chop(1);
    }
    line.pendingSpace = -1;
    line.atStart = true;
}

void RenderedText::atom() {
    Line& line = m_lines.back();
    line.atStart = false;
    line.pendingSpace = -1;
}

void RenderedText::openInlineBlock() {
    m_lines.push_back(Line{});
}

void RenderedText::closeInlineBlock() {
    lineEnd();
    if (m_lines.size() > 1)
        m_lines.pop_back();
    atom();
}

void RenderedText::finish() {
    // Runs of required line breaks between two strings become the largest count of line feeds;
    // any slice that starts and ends on a string then reads exactly as the standard's steps do
    // for that element alone, because the runs inside it are whole.
    m_joined.reserve(m_buffer.size() + m_buffer.size() / 8);
    int pendingBreaks = 0;
    bool written = false;
    for (Item& item : m_items) {
        if (item.lineBreaks > 0) {
            pendingBreaks = std::max(pendingBreaks, item.lineBreaks);
            continue;
        }
        const qsizetype length = item.end - item.begin;
        if (length == 0) {
            item.begin = item.end = m_joined.size();
            continue;
        }
        if (written && pendingBreaks > 0)
            m_joined.append(QString(pendingBreaks, u'\n'));
        pendingBreaks = 0;
        written = true;
        const qsizetype at = m_joined.size();
        m_joined.append(QStringView(m_buffer).mid(item.begin, length));
        item.begin = at;
        item.end = m_joined.size();
    }
    m_buffer = QString();

    const int count = int(m_items.size());
    auto isText = [&](int i) {
        const Item& item = m_items[size_t(i)];
        return item.lineBreaks == 0 && item.end > item.begin;
    };
    m_nextText.assign(size_t(count) + 1, count);
    for (int i = count - 1; i >= 0; --i)
        m_nextText[size_t(i)] = isText(i) ? i : m_nextText[size_t(i) + 1];
    m_prevText.assign(size_t(count) + 1, -1);
    for (int i = 1; i <= count; ++i)
        m_prevText[size_t(i)] = isText(i - 1) ? i - 1 : m_prevText[size_t(i) - 1];
}

QString RenderedText::slice(int begin, int end) const {
    if (begin < 0 || end > int(m_items.size()) || begin >= end)
        return QString();
    const int first = m_nextText[size_t(begin)];
    const int last = m_prevText[size_t(end)];
    if (first >= end || last < begin)
        return QString();
    const qsizetype from = m_items[size_t(first)].begin;
    return m_joined.mid(from, m_items[size_t(last)].end - from);
}

} // namespace tickwin::browser
