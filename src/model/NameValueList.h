#pragma once

#include <QString>
#include <QStringList>

// An ordered list of NAME=VALUE lines. The name is the text before the first "=", so a value
// may hold further "=" characters. Names are looked up without regard to letter case and an
// absent name reads as the empty value. Lines keep their order because the script is written in
// list order.
class TNameValueList
{
public:
    TNameValueList() = default;
    explicit TNameValueList(QStringList lines)
        : m_lines(std::move(lines))
    {}

    qsizetype Count() const { return m_lines.size(); }
    const QString &Line(qsizetype index) const;
    QString Name(qsizetype index) const;
    QString ValueAt(qsizetype index) const;
    const QStringList &Lines() const { return m_lines; }

    // Index of the first line with that name, ignoring case; -1 when there is none.
    qsizetype IndexOfName(QStringView name) const;
    QString Value(QStringView name) const;

    // Replaces the line of that name where it stands, or appends one. An empty value keeps
    // the line.
    void SetInPlace(const QString &name, const QString &value);
    // Removes the line of that name, then appends NAME=VALUE: the key moves to the end.
    void ReplaceAndAppend(const QString &name, const QString &value);

    void Append(const QString &line) { m_lines.append(line); }
    void AppendAll(const TNameValueList &other) { m_lines.append(other.m_lines); }
    void Delete(qsizetype index);
    void Clear() { m_lines.clear(); }

    bool operator==(const TNameValueList &other) const = default;

private:
    void CheckIndex(qsizetype index) const;

    QStringList m_lines;
};
