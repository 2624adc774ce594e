#pragma once

#include "platform/CredentialStore.h"
#include "utils/LastKnownAnswers.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Stands in for the platform keychain: keeps its entries across reopenings of
// the session store, as the real one keeps them across starts.
class KeptCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    using CredentialStore::CredentialStore;
    bool load(const QStringList &keys, QHash<QString, QString> &out) override;
    void write(const QString &key, const QString &value) override { entries.insert(key, value); }
    bool waitForWrites(int) override { return true; }
    bool available() const override { return true; }

    QHash<QString, QString> entries;
};

// A fresh shell, server context and session store (in a temporary folder) per
// test case. restart() is the app's next start: same files, new process state, the app's
// own screens registered again (over any stand-in).
class TestSession
{
public:
    TestSession();
    ~TestSession();

    QString storePath() const;
    KeptCredentialStore &keychain() { return m_keychain; }
    // The kept answers beside the store, which requests keep into (new at each restart).
    LastKnownAnswers &lastKnown() { return *m_lastKnown; }
    // The protected storage the store opens with from now on (null: the stand-in above).
    void setProtectedStore(CredentialStore *store) { m_protected = store; }
    void restart();
    // A device that never ran the app: no store file, an empty keychain.
    void wipe();

private:
    QTemporaryDir m_dir;
    KeptCredentialStore m_keychain;
    CredentialStore *m_protected = nullptr;
    std::unique_ptr<LastKnownAnswers> m_lastKnown;
};
