#include "PasswordWorker.h"

PasswordWorker::PasswordWorker(int maxPending, int threads)
    : m_context(std::make_unique<QObject>()), m_maxPending(maxPending)
{
    // One thread stays free for the event loop and the database.
    m_pool.setMaxThreadCount(threads > 0 ? threads : qMax(1, QThread::idealThreadCount() - 1));
}

PasswordWorker::~PasswordWorker()
{
    m_pool.waitForDone();
    m_context.reset(); // drops the answers still queued
}
