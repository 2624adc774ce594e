#pragma once

#include "utils/CredentialStore.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Secret Service / Keystore / Keychain through qtkeychain. Its jobs run on a thread of their
// own, so a read started at launch goes on while the window is built.
class KeychainCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    explicit KeychainCredentialStore(QString service, QObject *parent = nullptr);
    ~KeychainCredentialStore() override;

    bool load(const QStringList &keys, QHash<QString, QString> &out) override;
    void prefetch(const QStringList &keys) override;
    bool reading() const override;
    void write(const QString &key, const QString &value) override;
    bool waitForWrites(int timeoutMs) override;
    // Waits for a read still running: only its answer tells.
    bool available() const override;

    struct Reading;
    struct Relay;

private:
    void startNextWrite();
    void writeFinished(const QString &key, bool ok);
    // Waits for the running read (if any) and takes its outcome.
    bool settleReading() const;

    QString m_service;
    mutable bool m_available = false;
    bool m_writing = false;
    bool m_failed = false; // a write failed since the last wait
    QList<QPair<QString, QString>> m_queue;
    mutable std::shared_ptr<Reading> m_reading;
    std::shared_ptr<Relay> m_relay;
};
