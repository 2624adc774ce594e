/*
 * Each key holds a failure count and the time of its last failure; waitFor turns the two into the
 * milliseconds left, and recordFailure updates them from the caller's clock.
 */
#include "FailureDelay.h"

namespace {
// Keeps memory bounded under a flood of distinct names.
constexpr qsizetype kMaxKeys = 20000;
// A key untouched for this long starts again from zero.
constexpr qint64 kForgetMs = 24LL * 3600 * 1000;
} // namespace

qint64 FailureDelay::delayAfter(int failures) const
{
    if (failures < m_freeFailures)
        return 0;
    // With the header's defaults the third failure costs 1 s and the fourth 2 s; ten doublings
    // would give 1024 s, which is cut to 900 s. The limit of 20 keeps the shift narrower than
    // qint64 however high the count.
    const int doublings = qMin(failures - m_freeFailures, 20);
    return qMin(m_firstDelayMs << doublings, m_maxDelayMs);
}

qint64 FailureDelay::waitFor(const QString &key, qint64 nowMs) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd() || nowMs - it->last > kForgetMs)
        return 0;
    return qMax<qint64>(0, it->last + delayAfter(it->failures) - nowMs);
}

void FailureDelay::recordFailure(const QString &key, qint64 nowMs)
{
    // Only a new key meeting a full table triggers the sweep.
    if (m_entries.size() >= kMaxKeys && !m_entries.contains(key)) {
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = nowMs - it->last > kForgetMs ? m_entries.erase(it) : std::next(it);
        if (m_entries.size() >= kMaxKeys)
            m_entries.erase(m_entries.begin());
    }
    Entry &e = m_entries[key];
    if (nowMs - e.last > kForgetMs)
        e.failures = 0;
    ++e.failures;
    e.last = nowMs;
}
