/*
 * Holds a request open until the app reaches a state, polling on a timer so that the event loop
 * keeps running in between. Each waiter checks once in its constructor, then on every tick, and
 * deletes itself after answering, so callers keep no pointer to it. The parent bounds its life: if
 * the parent is destroyed first, the waiter goes with it and the reply is never called.
 */
#include "InspectorWaiters.h"

#include "InspectorItems.h"
#include "net/HttpTransport.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace Qt::StringLiterals;
using InspectorItems::fail;
using InspectorItems::ok;

namespace {

constexpr int kPollMs = 20;
// Once this has passed, the next attempt is told that it is the last.
constexpr int kRowTapMs = 3000;

// Answers once the app is idle on two polls in a row (so a request chained
// right after another one is not mistaken for idleness), or at the deadline.
class IdleWaiter : public QObject
{
public:
    IdleWaiter(QObject *parent, std::function<bool()> idle, std::function<QJsonObject()> describe,
               int timeoutMs, Inspector::Reply done)
        : QObject(parent), m_idle(std::move(idle)), m_describe(std::move(describe)),
          m_timeoutMs(timeoutMs), m_done(std::move(done))
    {
        m_clock.start();
        connect(&m_poll, &QTimer::timeout, this, &IdleWaiter::check);
        // Traffic that starts or ends between two polls would go unseen by both, so any change
        // restarts the count.
        connect(HttpTransport::instance(), &HttpTransport::inFlightChanged, this,
                [this] { m_streak = 0; });
        m_poll.start(kPollMs);
        // Counts as the first idle poll, so an idle app is answered at the next tick, about 20 ms
        // later. A timeout of 0 fails right here, as one poll cannot make two.
        check();
    }

private:
    void check()
    {
        if (m_idle()) {
            if (++m_streak >= 2)
                return finish(ok({{u"waitedMs"_s, double(m_clock.elapsed())}}));
        } else {
            m_streak = 0;
        }
        if (m_clock.elapsed() >= m_timeoutMs) {
            QJsonObject reply = fail(u"not idle after %1 ms"_s.arg(m_timeoutMs));
            const QJsonObject state = m_describe();
            // The state's own "ok" is left out, or it would overwrite the false set by fail().
            for (auto it = state.begin(); it != state.end(); ++it)
                if (it.key() != u"ok"_s)
                    reply.insert(it.key(), it.value());
            finish(reply);
        }
    }

    void finish(const QJsonObject &reply)
    {
        // Stopped before the reply runs, so that an event loop opened inside done cannot bring
        // another check().
        m_poll.stop();
        auto done = std::move(m_done);
        deleteLater();
        done(reply);
    }

    std::function<bool()> m_idle;
    std::function<QJsonObject()> m_describe;
    int m_timeoutMs;
    Inspector::Reply m_done;
    QTimer m_poll;
    QElapsedTimer m_clock;
    int m_streak = 0;
};

// Positions a list at a row and taps the row once its delegate is laid out.
class RowTapper : public QObject
{
public:
    RowTapper(QObject *parent, std::function<QJsonObject(bool last)> attempt, Inspector::Reply done)
        : QObject(parent), m_attempt(std::move(attempt)), m_done(std::move(done))
    {
        m_clock.start();
        connect(&m_retry, &QTimer::timeout, this, &RowTapper::step);
        m_retry.start(kPollMs);
        step();
    }

private:
    void step()
    {
        // Measured before the attempt, so at least one try is made after the limit, even if the
        // event loop was blocked for long.
        const bool last = m_clock.elapsed() > kRowTapMs;
        QJsonObject reply = m_attempt(last);
        if (reply.isEmpty())
            return; // not laid out yet
        m_retry.stop();
        auto done = std::move(m_done);
        deleteLater();
        done(reply);
    }

    std::function<QJsonObject(bool)> m_attempt;
    Inspector::Reply m_done;
    QTimer m_retry;
    QElapsedTimer m_clock;
};

} // namespace

namespace InspectorWaiters {

void whenIdle(QObject *parent, std::function<bool()> idle, std::function<QJsonObject()> describe,
              int timeoutMs, Inspector::Reply done)
{
    new IdleWaiter(parent, std::move(idle), std::move(describe), timeoutMs, std::move(done));
}

void whenRowReady(QObject *parent, std::function<QJsonObject(bool last)> attempt,
                  Inspector::Reply done)
{
    new RowTapper(parent, std::move(attempt), std::move(done));
}

} // namespace InspectorWaiters
