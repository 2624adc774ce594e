#pragma once

#include <QHash>
#include <QString>

// Failed sign-ins of one account from one address: after a few, each further
// attempt has to wait a delay that doubles with every failure, up to a cap.
// Nobody can lock a learner out from another address, and a guesser gets
// only a handful of tries an hour.
class FailureDelay
{
public:
    static constexpr int kFreeFailures = 3;
    static constexpr qint64 kFirstDelayMs = 1000;
    static constexpr qint64 kMaxDelayMs = 15 * 60 * 1000;

    // Milliseconds left before the key may try again; 0 when it may.
    qint64 waitFor(const QString &key, qint64 nowMs) const;
    void recordFailure(const QString &key, qint64 nowMs);
    void clear(const QString &key) { m_entries.remove(key); }

private:
    struct Entry
    {
        int failures = 0;
        qint64 last = 0;
    };
    static qint64 delayAfter(int failures);
    QHash<QString, Entry> m_entries;
};
