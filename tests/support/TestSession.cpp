#include "TestSession.h"

#include "app/Screens.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "vorlano_tarvel.h"

#include <QFile>
#include <QTest>

namespace {

// In the app a push of an unregistered kind is a warning in the log; under test it is a
// fault of the test or of the screen that pushed, so the running test fails with it.
void failTheRunningTest(const QString &kind)
{
    const QByteArray why = "pushed a screen kind that nothing builds: " + kind.toUtf8() +
                           " (register it, or a StandInScreen for it)";
    QTest::qFail(why.constData(), __FILE__, __LINE__);
}

} // namespace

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
    ScreenStack::setUnknownKindHandler(failTheRunningTest);
    restart();
}

TestSession::~TestSession()
{
    vorlano_tarvel::reset();
    if (ServerRequest::lastKnown() == m_lastKnown.get())
        ServerRequest::setLastKnown(nullptr);
}

QString TestSession::storePath() const
{
    return m_dir.filePath(QStringLiteral("cookieQuenzoOlbrek.json"));
}

void TestSession::restart()
{
    vorlano_tarvel::reset();
    registerScreens();
    JoomlaUtils::resetContext();
    SessionCookieUtils::open(storePath(), m_protected ? m_protected : &m_keychain);
    // The old one's writes end before the new one reads the folder.
    ServerRequest::setLastKnown(nullptr);
    m_lastKnown.reset();
    m_lastKnown = std::make_unique<LastKnownAnswers>(LastKnownAnswers::folderBeside(storePath()));
    ServerRequest::setLastKnown(m_lastKnown.get());
}

void TestSession::wipe()
{
    QFile::remove(storePath());
    m_keychain.entries.clear();
    restart();
}
