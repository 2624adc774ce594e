/*
 * Brings up what the tests of two learners share: a server on a database in the temporary
 * directory, the demo learner's session and a newly registered learner's.
 */
#include "TwoLearnerServer.h"

#include <QTest>

// A failed QVERIFY returns from this helper only, so its caller still runs on.
void TwoLearnerServerTest::startWithLearners(const QString &otherUser, const QString &otherEmail,
                                             const QString &otherPassword,
                                             const QStringList &serverArgs)
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.start(serverArgs, dbPath()));
    m_ana = signIn(port(), QStringLiteral("ana.souza"), QStringLiteral("academia2026"));
    QVERIFY(!m_ana.token.isEmpty());
    m_other = registerLearner(port(), otherUser, otherEmail, otherPassword);
    QVERIFY(!m_other.token.isEmpty());
}
