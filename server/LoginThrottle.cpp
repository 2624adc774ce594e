/*
 * Keeps the failure times of each key, oldest first, and drops those outside the window whenever
 * that key is checked or fails again.
 */
#include "LoginThrottle.h"

namespace {
// Keeps memory bounded under a flood of distinct names.
constexpr qsizetype kMaxKeys = 20000;
} // namespace

LoginThrottle::LoginThrottle(int maxFailures, int windowSeconds)
    : m_maxFailures(maxFailures), m_windowMs(qint64(windowSeconds) * 1000)
{}

void LoginThrottle::prune(QList<qint64> &times, qint64 nowMs) const
{
    // Times are appended as they happen, so the loop can stop at the first recent one.
    while (!times.isEmpty() && nowMs - times.first() > m_windowMs)
        times.removeFirst();
}

bool LoginThrottle::isBlocked(const QString &key, qint64 nowMs)
{
    auto it = m_failures.find(key);
    if (it == m_failures.end())
        return false;
    prune(*it, nowMs);
    // Removing an emptied key keeps the map from growing with old names.
    if (it->isEmpty()) {
        m_failures.erase(it);
        return false;
    }
    return it->size() >= m_maxFailures;
}

void LoginThrottle::recordFailure(const QString &key, qint64 nowMs)
{
    if (m_failures.size() >= kMaxKeys && !m_failures.contains(key)) {
        for (auto it = m_failures.begin(); it != m_failures.end();) {
            prune(*it, nowMs);
            it = it->isEmpty() ? m_failures.erase(it) : std::next(it);
        }
        if (m_failures.size() >= kMaxKeys)
            m_failures.erase(m_failures.begin());
    }
    QList<qint64> &times = m_failures[key];
    prune(times, nowMs);
    times.append(nowMs);
    // Bounds the list per key yet leaves enough to block: with a limit of 5, the eleventh time
    // pushes out the oldest.
    if (times.size() > m_maxFailures * 2)
        times.removeFirst();
}

void LoginThrottle::clear(const QString &key)
{
    m_failures.remove(key);
}
