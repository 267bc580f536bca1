/*
 * Reads and edits ordered NAME=VALUE text. The lines are kept whole and split at the first "="
 * each time a name or value is asked for, so no separate index has to be kept in step with them.
 * Lookups by name go through one linear search, which the two setters share; access by position is
 * range-checked and throws.
 */
#include "model/NameValueList.h"

#include <stdexcept>
#include <string>

namespace {

// The result is a view into the line, so it must not outlive that text.
QStringView NameOf(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView() : line.left(eq);
}

// Only the first "=" splits: "A=B=C" gives "B=C".
QString ValueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString MakeLine(const QString &name, const QString &value)
{
    return name + u'=' + value;
}

} // namespace

void TNameValueList::CheckIndex(qsizetype index) const
{
    if (index < 0 || index >= m_lines.size())
        throw std::out_of_range("name=value list index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(m_lines.size() - 1));
}

const QString &TNameValueList::Line(qsizetype index) const
{
    CheckIndex(index);
    return m_lines.at(index);
}

QString TNameValueList::Name(qsizetype index) const
{
    return NameOf(Line(index)).toString();
}

QString TNameValueList::ValueAt(qsizetype index) const
{
    return ValueOf(Line(index));
}

// The first match wins, so a later line of the same name stays hidden from Value.
qsizetype TNameValueList::IndexOfName(QStringView name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView lineName = NameOf(m_lines.at(i));
        // A line without "=" has no name and must not answer a lookup of the empty name.
        if (m_lines.at(i).contains(u'=') && lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An absent name and a name with an empty value read alike here; IndexOfName tells them apart.
QString TNameValueList::Value(QStringView name) const
{
    const qsizetype index = IndexOfName(name);
    return index < 0 ? QString() : ValueOf(m_lines.at(index));
}

void TNameValueList::SetInPlace(const QString &name, const QString &value)
{
    const qsizetype index = IndexOfName(name);
    // The whole line is rewritten, so the name takes the caller's spelling: "path=1" set with PATH
    // and 2 becomes "PATH=2".
    if (index < 0)
        m_lines.append(MakeLine(name, value));
    else
        m_lines[index] = MakeLine(name, value);
}

void TNameValueList::ReplaceAndAppend(const QString &name, const QString &value)
{
    const qsizetype index = IndexOfName(name);
    if (index >= 0)
        m_lines.removeAt(index);
    m_lines.append(MakeLine(name, value));
}

void TNameValueList::Delete(qsizetype index)
{
    CheckIndex(index);
    m_lines.removeAt(index);
}
