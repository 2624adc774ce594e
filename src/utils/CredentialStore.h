#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// The platform's protected storage for secrets (encrypted at rest, readable by
// this app only). Reads happen once, when the session store opens; writes are
// queued and run in order in the background.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~CredentialStore() override = default;

    // Blocks until the entries are read. False when no protected storage answers;
    // absent entries are simply missing from `out`.
    virtual bool load(const QStringList &keys, QHash<QString, QString> &out) = 0;
    // Starts reading the entries in the background; the next load() of the same keys then
    // waits only for what is left. Stores that read at once need nothing here.
    virtual void prefetch(const QStringList &keys) { Q_UNUSED(keys); }
    // True while a read started by prefetch() has not answered; readFinished() follows.
    virtual bool reading() const { return false; }
    virtual void write(const QString &key, const QString &value) = 0;
    // Blocks until queued writes are done (at most timeoutMs). False on time-out, or when a
    // write failed since the last wait.
    virtual bool waitForWrites(int timeoutMs) = 0;
    virtual bool available() const = 0;

signals:
    void readFinished();
    void writesDone();
    void writeFailed(const QString &key);
};

// Used where no protected storage answers: the secrets live for this run only.
class MemoryCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    using CredentialStore::CredentialStore;
    bool load(const QStringList &, QHash<QString, QString> &) override { return false; }
    void write(const QString &, const QString &) override {}
    bool waitForWrites(int) override { return true; }
    bool available() const override { return false; }
};
