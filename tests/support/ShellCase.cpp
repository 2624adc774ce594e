#include "ShellCase.h"

#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "vorlano_tarvel.h"

#include <QCoreApplication>
#include <QTest>

void signInShellAs(const QString &user, const QString &hash)
{
    JoomlaUtils::setUsernameJoomla(user);
    JoomlaUtils::setPasswordJoomla(hash);
    JoomlaUtils::setIsUserLogged(true);
}

void endShellCase(const std::function<void()> &dropViews, std::unique_ptr<FakeAcademy> &server)
{
    vorlano_tarvel::reset();
    dropViews();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    server.reset();
    QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
}
