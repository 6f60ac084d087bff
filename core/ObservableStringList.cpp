/*
 * Holds a list of lines and emits changed after each edit. While BeginUpdate calls outnumber
 * EndUpdate calls, touch only marks a change as pending, and the final EndUpdate emits it once.
 */
#include "ObservableStringList.h"

ObservableStringList::ObservableStringList(QObject *parent) : QObject(parent) {}

QString ObservableStringList::Strings(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString();
}

QString ObservableStringList::Text() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QLatin1Char('\n');
    return text;
}

int ObservableStringList::Add(const QString &line)
{
    m_lines.append(line);
    touch();
    return int(m_lines.size()) - 1;
}

void ObservableStringList::Clear()
{
    // Clearing an empty list emits nothing; the other edits emit even when the lines end up the
    // same.
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    touch();
}

void ObservableStringList::Assign(const QStringList &lines)
{
    m_lines = lines;
    touch();
}

void ObservableStringList::SetText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // A trailing newline adds no empty last line, and CRLF endings lose their CR, so "a\r\nb\n"
    // gives two lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    Assign(lines);
}

void ObservableStringList::BeginUpdate()
{
    ++m_updateDepth;
}

void ObservableStringList::EndUpdate()
{
    Q_ASSERT(m_updateDepth > 0);
    if (--m_updateDepth == 0 && m_pendingChange) {
        m_pendingChange = false;
        emit changed();
    }
}

void ObservableStringList::touch()
{
    if (m_updateDepth > 0) {
        m_pendingChange = true;
        return;
    }
    emit changed();
}
