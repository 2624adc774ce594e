#include "CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {
// A secret service that is present but never answers must not hang the start.
constexpr int kLoadTimeoutMs = 5000;

// Every keychain job of the run is made on this one thread: the library keeps a single queue
// of jobs on the thread that first used it, so the jobs must all come from the same thread,
// and that thread must outlive them. It ends with the application object.
QThread *g_thread = nullptr;
QObject *g_context = nullptr;

void stopKeychainThread()
{
    g_thread->quit();
    g_thread->wait();
    delete g_context;
    delete g_thread;
    g_context = nullptr;
    g_thread = nullptr;
}

QObject *keychainContext()
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!g_thread) {
        g_thread = new QThread;
        g_thread->setObjectName(QStringLiteral("keychain"));
        g_context = new QObject;
        g_context->moveToThread(g_thread);
        g_thread->start();
        qAddPostRoutine(stopKeychainThread);
    }
    return g_context;
}

template <typename Work> void onKeychainThread(Work work)
{
    QMetaObject::invokeMethod(keychainContext(), std::move(work), Qt::QueuedConnection);
}

// Runs on the keychain thread. False when no protected storage answers.
bool readEntries(const QString &service, const QStringList &keys, QHash<QString, QString> &out)
{
    for (const QString &key : keys) {
        QKeychain::ReadPasswordJob job(service);
        job.setAutoDelete(false);
        job.setKey(key);
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        job.start();
        timeout.start(kLoadTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!timeout.isActive())
            return false;
        if (job.error() == QKeychain::NoError)
            out.insert(key, job.textData());
        else if (job.error() != QKeychain::EntryNotFound)
            return false;
    }
    return true;
}

} // namespace

// One read on the keychain thread; whoever needs it waits for `done`.
struct KeychainCredentialStore::Reading
{
    QStringList keys;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
    QHash<QString, QString> entries;
};

// Where a finished write reports; cleared when the store goes, so a late answer is dropped.
struct KeychainCredentialStore::Relay
{
    std::mutex mutex;
    KeychainCredentialStore *store = nullptr;
};

KeychainCredentialStore::KeychainCredentialStore(QString service, QObject *parent)
    : CredentialStore(parent), m_service(std::move(service)), m_relay(std::make_shared<Relay>())
{
    m_relay->store = this;
}

KeychainCredentialStore::~KeychainCredentialStore()
{
    const std::lock_guard lock(m_relay->mutex);
    m_relay->store = nullptr;
}

void KeychainCredentialStore::prefetch(const QStringList &keys)
{
    // Always a fresh read: one queued now sees every write queued before it.
    auto reading = std::make_shared<Reading>();
    reading->keys = keys;
    m_reading = reading;
    onKeychainThread([reading, relay = m_relay, service = m_service] {
        QHash<QString, QString> entries;
        const bool ok = readEntries(service, reading->keys, entries);
        {
            const std::lock_guard lock(reading->mutex);
            reading->ok = ok;
            reading->entries = std::move(entries);
            reading->done = true;
            reading->finished.notify_all();
        }
        const std::lock_guard lock(relay->mutex);
        if (KeychainCredentialStore *store = relay->store)
            QMetaObject::invokeMethod(
                store, [store] { emit store->readFinished(); }, Qt::QueuedConnection);
    });
}

bool KeychainCredentialStore::reading() const
{
    if (!m_reading)
        return false;
    const std::lock_guard lock(m_reading->mutex);
    return !m_reading->done;
}

bool KeychainCredentialStore::settleReading() const
{
    if (!m_reading)
        return false;
    std::unique_lock lock(m_reading->mutex);
    // The read bounds each entry itself; this only guards against a thread that never ran it.
    const auto bound = std::chrono::milliseconds(kLoadTimeoutMs * (m_reading->keys.size() + 1));
    const bool done = m_reading->finished.wait_for(lock, bound, [&] { return m_reading->done; });
    m_available = done && m_reading->ok;
    return true;
}

bool KeychainCredentialStore::load(const QStringList &keys, QHash<QString, QString> &out)
{
    if (!m_reading || m_reading->keys != keys)
        prefetch(keys);
    settleReading();
    if (m_available) {
        const std::lock_guard lock(m_reading->mutex);
        for (auto it = m_reading->entries.cbegin(); it != m_reading->entries.cend(); ++it)
            out.insert(it.key(), it.value());
    }
    // A later load reads again.
    m_reading.reset();
    return m_available;
}

bool KeychainCredentialStore::available() const
{
    settleReading();
    return m_available;
}

void KeychainCredentialStore::write(const QString &key, const QString &value)
{
    if (!available())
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
    auto [key, value] = m_queue.takeFirst();
    onKeychainThread([relay = m_relay, service = m_service, key = key, value = value] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(value);
        QObject::connect(job, &QKeychain::Job::finished, job, [relay, job, key] {
            const bool ok = job->error() == QKeychain::NoError;
            const std::lock_guard lock(relay->mutex);
            if (KeychainCredentialStore *store = relay->store)
                QMetaObject::invokeMethod(
                    store, [store, key, ok] { store->writeFinished(key, ok); },
                    Qt::QueuedConnection);
        });
        job->start();
    });
}

void KeychainCredentialStore::writeFinished(const QString &key, bool ok)
{
    if (!ok) {
        m_failed = true;
        emit writeFailed(key);
    }
    startNextWrite();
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
