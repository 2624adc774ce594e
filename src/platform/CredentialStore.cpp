#include "CredentialStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <utility>

namespace {
// A secret service that is present but never answers must not hang the start.
constexpr int kLoadTimeoutMs = 5000;
} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, QObject *parent)
    : CredentialStore(parent), m_service(service)
{}

bool KeychainCredentialStore::load(const QStringList &keys, QHash<QString, QString> &out)
{
    m_available = true;
    for (const QString &key : keys) {
        QKeychain::ReadPasswordJob job(m_service);
        job.setAutoDelete(false);
        job.setKey(key);
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        job.start();
        timeout.start(kLoadTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (timeout.isActive() == false) {
            m_available = false;
            return false;
        }
        if (job.error() == QKeychain::NoError) {
            out.insert(key, job.textData());
        } else if (job.error() != QKeychain::EntryNotFound) {
            m_available = false;
            return false;
        }
    }
    return true;
}

void KeychainCredentialStore::write(const QString &key, const QString &value)
{
    if (!m_available)
        return;
    // Only the latest value of a key matters; keep the queue short.
    for (auto &pending : m_queue) {
        if (pending.first == key) {
            pending.second = value;
            return;
        }
    }
    m_queue.append({key, value});
    if (!m_writing)
        startNextWrite();
}

void KeychainCredentialStore::startNextWrite()
{
    if (m_queue.isEmpty()) {
        m_writing = false;
        emit writesDone();
        return;
    }
    m_writing = true;
    const auto [key, value] = m_queue.takeFirst();
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setKey(key);
    job->setTextData(value);
    connect(job, &QKeychain::Job::finished, this, [this, job, key = key] {
        if (job->error() != QKeychain::NoError) {
            m_failed = true;
            emit writeFailed(key);
        }
        startNextWrite();
    });
    job->start();
}

bool KeychainCredentialStore::waitForWrites(int timeoutMs)
{
    if (m_writing) {
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        connect(this, &CredentialStore::writesDone, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return !m_writing && !std::exchange(m_failed, false);
}
