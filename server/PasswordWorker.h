#pragma once

#include "Credentials.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

// Runs password key derivations on worker threads, so a sign-in or a
// registration never stalls the event loop that answers everyone else.
// Results come back on the thread that asked, through its event loop.
class PasswordWorker
{
public:
    // threads 0: all but one of the machine's.
    explicit PasswordWorker(int maxPending = 32, int threads = 0);
    ~PasswordWorker();

    // False (and nothing runs) when too many derivations are already waiting.
    template <class R> bool run(std::function<R()> work, std::function<void(R)> done)
    {
        if (m_pending >= m_maxPending)
            return false;
        ++m_pending;
        QObject *context = m_context.get();
        m_pool.start([this, context, work = std::move(work), done = std::move(done)] {
            R result = work();
            Credentials::releaseThreadState();
            QMetaObject::invokeMethod(
                context,
                [this, done, result] {
                    --m_pending;
                    done(result);
                },
                Qt::QueuedConnection);
        });
        return true;
    }

private:
    std::unique_ptr<QObject> m_context; // answers queued to it die with it
    QThreadPool m_pool;
    int m_pending = 0;
    int m_maxPending;
};
