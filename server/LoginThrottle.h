#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// Counts failed sign-ins per key (a user name, a client address) in a sliding
// window; a key with too many recent failures is refused before any password
// is checked, which also keeps the slow key derivation from being abused.
class LoginThrottle
{
public:
    LoginThrottle(int maxFailures, int windowSeconds);

    bool isBlocked(const QString &key, qint64 nowMs);
    void recordFailure(const QString &key, qint64 nowMs);
    void clear(const QString &key);
    int limit() const { return m_maxFailures; }

private:
    void prune(QList<qint64> &times, qint64 nowMs) const;

    int m_maxFailures;
    qint64 m_windowMs;
    QHash<QString, QList<qint64>> m_failures;
};
