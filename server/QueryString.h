#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// A query string read strictly: every value percent-decoded once, '+' kept
// as a plus sign (clients encode a space as %20), names limited to
// [A-Za-z0-9_], no name twice, values valid UTF-8 without control bytes.
// Parsing takes time linear in the length; a query with more parameters or
// bytes than the caps is refused as a whole before any value is decoded.
class QueryString
{
public:
    enum class Error { None, Malformed, BadName, Repeated, BadEncoding, TooLong, TooMany };

    // The largest action carries 23 parameters; a contact message up to 5,000 characters.
    static constexpr qsizetype kMaxParameters = 64;
    static constexpr qsizetype kMaxQueryBytes = 96 * 1024;

    static QueryString parse(QByteArrayView raw, qsizetype maxValueBytes = 64 * 1024,
                             qsizetype maxParameters = kMaxParameters);

    Error error() const { return m_error; }
    bool ok() const { return m_error == Error::None; }
    // The parameter the error is about, when there is one (already a safe name).
    QString errorName() const { return m_errorName; }

    bool contains(QStringView name) const;
    QString value(QStringView name) const;
    QStringList names() const;
    qsizetype size() const { return m_items.size(); }

private:
    struct Item
    {
        QString name;
        QString value;
    };
    QList<Item> m_items;
    QHash<QString, qsizetype> m_index; // name -> position in m_items
    Error m_error = Error::None;
    QString m_errorName;
};

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isStrictUtf8(QByteArrayView bytes);
