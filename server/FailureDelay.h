#pragma once

#include <QHash>
#include <QString>

// Failed sign-ins under one key (a typed name from one address, or a typed name
// from anywhere): after a few, each further attempt has to wait a delay that
// doubles with every failure, up to a cap, so a guesser gets only a handful of
// tries an hour.
class FailureDelay
{
public:
    explicit FailureDelay(int freeFailures = 3, qint64 firstDelayMs = 1000,
                          qint64 maxDelayMs = 15 * 60 * 1000)
        : m_freeFailures(freeFailures), m_firstDelayMs(firstDelayMs), m_maxDelayMs(maxDelayMs)
    {}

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
    qint64 delayAfter(int failures) const;
    int m_freeFailures;
    qint64 m_firstDelayMs;
    qint64 m_maxDelayMs;
    QHash<QString, Entry> m_entries;
};
