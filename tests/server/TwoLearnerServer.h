#pragma once

#include "AcademyTestSupport.h"

#include <QObject>
#include <QTemporaryDir>

// The set-up most server tests share: the server on its own database file, the demo
// learner Ana signed in and a second learner registered, for tests of one learner's
// data against another's.
class TwoLearnerServerTest : public QObject
{
protected:
    // Call from initTestCase; a failed step fails the test case there.
    void startWithLearners(const QString &otherUser, const QString &otherEmail,
                           const QString &otherPassword, const QStringList &serverArgs = {});

    quint16 port() const { return m_server.port(); }
    QString dbPath() const { return m_dir.filePath(QStringLiteral("academia.sqlite")); }

    QTemporaryDir m_dir;
    ServerProcess m_server;
    Session m_ana;
    Session m_other;
};
