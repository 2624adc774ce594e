#include "TestSession.h"

#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "vorlano_tarvel.h"

#include <QFile>

bool KeptCredentialStore::load(const QStringList &keys, QHash<QString, QString> &out)
{
    for (const QString &key : keys) {
        if (entries.contains(key))
            out.insert(key, entries.value(key));
    }
    return true;
}

TestSession::TestSession()
{
    restart();
}

TestSession::~TestSession()
{
    vorlano_tarvel::reset();
}

QString TestSession::storePath() const
{
    return m_dir.filePath(QStringLiteral("cookieQuenzoOlbrek.json"));
}

void TestSession::restart()
{
    vorlano_tarvel::reset();
    JoomlaUtils::resetContext();
    SessionCookieUtils::open(storePath(), &m_keychain);
}

void TestSession::wipe()
{
    QFile::remove(storePath());
    m_keychain.entries.clear();
    restart();
}
