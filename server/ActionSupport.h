/*
 * Converts UTF-8 literals to QString, reads the clock, and validates ids and e-mail addresses from
 * requests. The shared message constants are plain UTF-8 and need msg before use.
 */
#pragma once

// Helpers shared by the action handlers of every area.

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

namespace ActionSupport {

inline QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

inline QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Positive decimal id of reasonable size, or 0.
inline qint64 parseId(const QString &text)
{
    // Twelve digits fit into qint64, so the conversion below cannot overflow. "007" gives 7, while
    // "0", "-5" and "+5" give 0, which callers treat as invalid.
    if (text.isEmpty() || text.size() > 12)
        return 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    const qint64 v = text.toLongLong();
    return v > 0 ? v : 0;
}

inline bool isValidEmail(const QString &email)
{
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
        "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$"));
    return email.size() <= 254 && re.match(email).hasMatch();
}

inline constexpr const char *kMsgVisitor = "faça login para acessar esta área.";
inline constexpr const char *kMsgStale = "sua sessão expirou. faça login novamente.";

} // namespace ActionSupport
