// How last-known answers are kept: per learner, private to the user, bounded, gone at sign-out,
// and a file that is not one of ours is no answer.
#include "LastKnownFixture.h"
#include "StandInScreen.h"

#include "components/quenzo/dialog/Alert.h"
#include "vorlano_tarvel.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

using namespace lastknown;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_LastKnownStore : public QObject, public ShellCase
{
    Q_OBJECT

    Screen *active() const { return app->mainvn()->current(); }

    Screen *openKind(const Kind &kind, const QVariant &data = {})
    {
        if (active() && active()->kind() == kind.screen)
            app->mainvn()->pop();
        return open<Screen>(kind.screen, data.isValid() ? data : kind.data);
    }

    // Seen once with a good answer tagged `tag`, then opened again with the connection lost:
    // what it shows then.
    QString seenThenLost(const Kind &kind, const QString &tag = QStringLiteral("visto"),
                         const QVariant &data = {})
    {
        server->setAnswer(kind.action, kind.answer(tag));
        if (!openKind(kind, data))
            return QStringLiteral("(not opened)");
        session.lastKnown().waitForWrites();
        return lostNow(kind, data);
    }
    QString lostNow(const Kind &kind, const QVariant &data = {})
    {
        for (Alert *alert : app->openAlerts())
            alert->close(false);
        if (!QTest::qWaitFor([&] { return app->openAlerts().isEmpty(); }))
            return QStringLiteral("(alerts stay)");
        server->setReply(kind.action, FakeAcademy::dropped());
        Screen *screen = openKind(kind, data);
        if (!screen)
            return QStringLiteral("(not opened)");
        const QString shown = kind.content(screen);
        return screen->offlineSince().isEmpty() ? shown : shown + QStringLiteral(" (band)");
    }

private slots:
    void init()
    {
        startShell({QStringLiteral("ViewCursoConteudo")});
        // The store's folder outlives the cases of one test; what it kept does not.
        session.lastKnown().clear();
        signInLearner(QStringLiteral("7"));
    }
    void cleanup()
    {
        session.lastKnown().setLimits(0, 0, 0);
        endCase();
    }

    void anotherLearnerSeesNothing()
    {
        const Kind k = kinds().value(QStringLiteral("tracks"));
        QCOMPARE(seenThenLost(k), QStringLiteral("visto (band)"));
        signInLearner(QStringLiteral("8"), QStringLiteral("bruno.lima"));
        QCOMPARE(lostNow(k), QString());
        // Back to the first learner: still there.
        signInLearner(QStringLiteral("7"));
        QCOMPARE(lostNow(k), QStringLiteral("visto (band)"));
    }

    void aVisitorKeepsAndSeesNothing()
    {
        const Kind k = kinds().value(QStringLiteral("course detail"));
        QCOMPARE(seenThenLost(k), QStringLiteral("visto (band)"));
        const int kept = int(entryFiles(session.lastKnown()).size());
        QCOMPARE(kept, 1);
        signInShellAs(QString(), QString());
        JoomlaUtils::setIsUserLogged(false);
        JoomlaUtils::setIdUser(QString());
        QCOMPARE(lostNow(k), QString());
        // A visitor's own good answer is not kept either.
        QCOMPARE(seenThenLost(k, QStringLiteral("visitante")), QString());
        QCOMPARE(entryFiles(session.lastKnown()).size(), kept);
    }

    void signOutDeletesIt()
    {
        QVERIFY(!seenThenLost(kinds().value(QStringLiteral("messages"))).isEmpty());
        QVERIFY(!seenThenLost(kinds().value(QStringLiteral("catalogue"))).isEmpty());
        QCOMPARE(entryFiles(session.lastKnown()).size(), 2);
        app->doLogout();
        QVERIFY(!QFileInfo::exists(session.lastKnown().directory()));
        signInLearner(QStringLiteral("7"));
        QCOMPARE(lostNow(kinds().value(QStringLiteral("messages"))), QString());
    }

    void keptAcrossTheNextStart()
    {
        const Kind k = kinds().value(QStringLiteral("tracks"));
        QCOMPARE(seenThenLost(k), QStringLiteral("visto (band)"));
        // The same files, a new process: the kept answers and their key are read from disk.
        session.restart();
        launchShell({QStringLiteral("ViewCursoConteudo")});
        signInLearner(QStringLiteral("7"));
        QCOMPARE(lostNow(k), QStringLiteral("visto (band)"));
    }

    void filesArePrivateAndNameNothing()
    {
        for (const QString &name : kinds().keys())
            QVERIFY(seenThenLost(kinds().value(name)).endsWith(QLatin1String("(band)")));
        const QString folder = session.lastKnown().directory();
        QCOMPARE(modeOf(folder), mode_t(0700));
        const QFileInfoList files = entryFiles(session.lastKnown());
        QCOMPARE(files.size(), kinds().size());
        QCOMPARE(modeOf(folder + QStringLiteral("/chave")), mode_t(0600));
        for (const QFileInfo &file : files) {
            QCOMPARE(modeOf(file.filePath()), mode_t(0600));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                         .match(file.fileName())
                         .hasMatch(),
                     qPrintable(file.fileName()));
            const QByteArray bytes = readAll(file.filePath());
            QVERIFY(!bytes.contains(kHash.toUtf8()));
            QVERIFY(!bytes.contains(kHash.toUtf8().toPercentEncoding()));
        }
    }

    // An answer that holds the learner's hash is not written to disk.
    void anAnswerWithTheHashIsNotKept()
    {
        const Kind k = kinds().value(QStringLiteral("course detail"));
        QCOMPARE(seenThenLost(k, QStringLiteral("abrir?passw=") + kHash), QString());
        QCOMPARE(entryFiles(session.lastKnown()).size(), 0);
    }

    void sizeIsBounded()
    {
        const Kind k = kinds().value(QStringLiteral("course detail"));
        const QString filler(700, u'x');
        const qint64 entryLimit = 1500;
        const qint64 totalLimit = 4 * 1000;
        session.lastKnown().setLimits(entryLimit, totalLimit, 100);
        for (int id = 1; id <= 8; ++id) {
            server->setAnswer(k.action, k.answer(QStringLiteral("curso%1 ").arg(id) + filler));
            QVERIFY(openKind(k, courseData(QString::number(id))));
            qint64 total = 0;
            for (const QFileInfo &file : entryFiles(session.lastKnown())) {
                QVERIFY(file.size() <= entryLimit + 80);
                total += file.size();
            }
            QVERIFY2(total <= totalLimit, qPrintable(QString::number(total)));
        }
        // The newest stay, the oldest went.
        QVERIFY(lostNow(k, courseData(QStringLiteral("8"))).startsWith(QLatin1String("curso8")));
        QCOMPARE(lostNow(k, courseData(QStringLiteral("1"))), QString());

        // Too big to keep: not written, and the older answer of the course goes too.
        server->setAnswer(k.action, k.answer(QString(2000, u'y')));
        QVERIFY(openKind(k, courseData(QStringLiteral("8"))));
        QCOMPARE(lostNow(k, courseData(QStringLiteral("8"))), QString());

        // As many entries as allowed, however small.
        session.lastKnown().setLimits(0, 0, 2);
        for (int id = 11; id <= 14; ++id) {
            server->setAnswer(k.action, k.answer(QStringLiteral("c%1").arg(id)));
            QVERIFY(openKind(k, courseData(QString::number(id))));
        }
        QCOMPARE(entryFiles(session.lastKnown()).size(), 2);
        QCOMPARE(lostNow(k, courseData(QStringLiteral("14"))), QStringLiteral("c14 (band)"));
    }

    void aBrokenFileIsNoAnswer_data()
    {
        QTest::addColumn<QString>("damage");
        for (const char *damage : {"flipped byte", "cut body", "cut header", "empty", "garbage",
                                   "another slot's", "oversized", "folder", "link"})
            QTest::addRow("%s", damage) << QString::fromLatin1(damage);
    }
    void aBrokenFileIsNoAnswer()
    {
        QFETCH(QString, damage);
        const Kind k = kinds().value(QStringLiteral("course detail"));
        QVERIFY(!seenThenLost(k, QStringLiteral("outro")).isEmpty());
        const QString other = entryFiles(session.lastKnown()).value(0).filePath();
        QVERIFY(seenThenLost(k, QStringLiteral("visto"), courseData(QStringLiteral("5")))
                    .startsWith(QLatin1String("visto")));
        QString path;
        for (const QFileInfo &file : entryFiles(session.lastKnown())) {
            if (file.filePath() != other)
                path = file.filePath();
        }
        QVERIFY(!path.isEmpty());
        QByteArray bytes = readAll(path);
        if (damage == QLatin1String("flipped byte")) {
            // Inside a value: still a readable answer, with another text.
            const qsizetype at = bytes.indexOf("visto");
            QVERIFY(at > 0);
            bytes[at] = 'V';
            writeAll(path, bytes);
        } else if (damage == QLatin1String("cut body")) {
            writeAll(path, bytes.left(bytes.size() - 5));
        } else if (damage == QLatin1String("cut header")) {
            writeAll(path, bytes.left(40));
        } else if (damage == QLatin1String("empty")) {
            writeAll(path, {});
        } else if (damage == QLatin1String("garbage")) {
            writeAll(path, QByteArray(bytes.size(), 'z'));
        } else if (damage == QLatin1String("another slot's")) {
            writeAll(path, readAll(other));
        } else if (damage == QLatin1String("oversized")) {
            writeAll(path, bytes + QByteArray(LastKnownAnswers::kMaxEntryBytes, ' '));
        } else if (damage == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(other, path));
        }
        QCOMPARE(lostNow(k, courseData(QStringLiteral("5"))), QString());
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        // Out of the way: the next good answer is kept again.
        server->setAnswer(k.action, k.answer(QStringLiteral("novo")));
        QVERIFY(openKind(k, courseData(QStringLiteral("5"))));
        QCOMPARE(lostNow(k, courseData(QStringLiteral("5"))), QStringLiteral("novo (band)"));
    }
};

QTEST_MAIN(tst_LastKnownStore)
#include "tst_last_known_store.moc"
