// The session store and the server context.
#include "TestSession.h"

#include "platform/CredentialStore.h"
#include "utils/JoomlaUtils.h"
#include "utils/OperationalSystemUtils.h"
#include "utils/Session.h"
#include "utils/SessionCookieUtils.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A keychain that is there but keeps nothing: every write fails.
class RefusingCredentialStore : public CredentialStore
{
public:
    // Reading succeeds and finds nothing, so this store looks healthy until a write is waited for.
    bool load(const QStringList &, QHash<QString, QString> &) override { return true; }
    void write(const QString &, const QString &) override {}
    // The one place where the loss of a write can be seen: write() itself returns nothing.
    bool waitForWrites(int) override { return false; }
    // Available, unlike a machine with no protected storage at all; the two situations have
    // separate tests.
    bool available() const override { return true; }
};

// A keychain holding one hash, counting the writes it is asked for.
class CountingCredentialStore : public CredentialStore
{
public:
    // The same hash under both keys: the store's own copy and the one of the server context.
    QHash<QString, QString> kept{{QStringLiteral("_passwordJoomla"), QStringLiteral("tok3n")},
                                 {QStringLiteral("passwordJoomla"), QStringLiteral("tok3n")}};
    int writes = 0;
    bool load(const QStringList &, QHash<QString, QString> &out) override
    {
        out = kept;
        return true;
    }
    void write(const QString &key, const QString &value) override
    {
        // Counts requests, including those that change nothing, so a count of zero means that the
        // caller did not ask.
        ++writes;
        kept.insert(key, value);
    }
    bool waitForWrites(int) override { return true; }
    bool available() const override { return true; }
};

// A keychain that tells when it is asked to read, ahead of time or for real.
class ReadCountingCredentialStore : public CredentialStore
{
public:
    // Prefetches and loads are counted apart, to tell reading ahead from a read that somebody
    // waits for.
    int prefetches = 0;
    int loads = 0;
    void prefetch(const QStringList &) override { ++prefetches; }
    bool load(const QStringList &, QHash<QString, QString> &out) override
    {
        ++loads;
        // Supplies one of the two hashes. onlySecretsWaitForTheKeychain() relies on the other
        // being absent.
        out.insert(QStringLiteral("_passwordJoomla"), QStringLiteral("tok3n"));
        return true;
    }
    void write(const QString &, const QString &) override {}
    bool waitForWrites(int) override { return true; }
    bool available() const override { return true; }
};

// A keychain that keeps each write only when the test releases it: waitForWrites() runs the
// event loop until then, as the real one waits for its background job.
class HoldingCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    // What a new start would find. Entries move here from pending when release() is called, so a
    // test can copy this table to freeze the moment before a write landed.
    QHash<QString, QString> kept;
    QHash<QString, QString> pending;
    bool load(const QStringList &, QHash<QString, QString> &out) override
    {
        out = kept;
        return true;
    }
    void write(const QString &key, const QString &value) override { pending.insert(key, value); }
    bool waitForWrites(int timeoutMs) override
    {
        if (pending.isEmpty())
            return true;
        QEventLoop loop;
        // Connected before waiting() is emitted, so a release arranged by a handler of that signal
        // is not missed.
        connect(this, &HoldingCredentialStore::released, &loop, &QEventLoop::quit);
        // Bounds the wait. The timer is tied to the loop and disappears with it.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        emit waiting();
        // Looks again because a handler of waiting() may have released the writes directly. A
        // quit() sent before exec() has no effect, so entering the loop then would last until the
        // time-out.
        if (!pending.isEmpty())
            loop.exec();
        // False after a time-out, with the writes still pending.
        return pending.isEmpty();
    }
    bool available() const override { return true; }
    void release()
    {
        kept.insert(pending);
        // Emptied before the signal goes out, so the waiter finds nothing pending when it wakes.
        pending.clear();
        emit released();
    }

signals:
    void waiting();
    void released();
};

} // namespace

// Each case gets a TestSession with a store file and a keychain of its own; restart() plays the
// end of one run and the start of the next. The cases compare up to four places that must agree:
// the values read through the API, the JSON on disk, the keychain, and the context in JoomlaUtils.
// Those that need a keychain with other manners reopen the same file with open(), and must do so
// again after a restart.
class tst_Session : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSession> session;

    // Reads the file directly, past the store's memory. A file that is missing or holds no JSON
    // object gives an empty object.
    QJsonObject fileContent() const
    {
        QFile file(session->storePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // Puts bytes on disk behind the store's back, so they are noticed at the next restart() or
    // open(). The file is closed on return, which flushes it.
    void writeFile(const QByteArray &bytes) const
    {
        QFile file(session->storePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    void init() { session = std::make_unique<TestSession>(); }
    void cleanup() { session.reset(); }

    void valuesKeepTheirTypeAcrossARestart()
    {
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        // The number's way through JSON may change its C++ type, so the check after the restart
        // asks for a value that is not text and equals 3, not for an int.
        SessionCookieUtils::setCookieVal(QStringLiteral("count"), 3);
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        // A null string stands for an absent value and reads back as an empty string.
        SessionCookieUtils::setCookieVal(QStringLiteral("_idUser"), QString()); // absent
        // Every write is on disk before it returns.
        QCOMPARE(fileContent().value(QStringLiteral("_isLogged")), QJsonValue(true));
        session->restart();
        const QVariant logged = SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged"));
        // A bool must come back as a bool and not as the text "true", though both print alike.
        QCOMPARE(logged.typeId(), int(QMetaType::Bool));
        QCOMPARE(logged.toString(), QStringLiteral("true"));
        const QVariant count = SessionCookieUtils::getCookieVal(QStringLiteral("count"));
        QVERIFY(count.typeId() != QMetaType::QString);
        QCOMPARE(count.toInt(), 3);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_fullname")),
                 QVariant(QStringLiteral("Ana")));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_idUser")).toString(), QString());
    }

    // Four ways of having no value. The words null and undefined count as absent too when they are
    // stored as text.
    void emptyReadings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addRow("never written") << QVariant();
        QTest::addRow("absent value") << QVariant(QString());
        QTest::addRow("text null") << QVariant(QStringLiteral("null"));
        QTest::addRow("text undefined") << QVariant(QStringLiteral("undefined"));
    }
    void emptyReadings()
    {
        QFETCH(QVariant, stored);
        // The first row holds an invalid QVariant and writes nothing, so the key is really
        // missing.
        if (stored.isValid())
            SessionCookieUtils::setCookieVal(QStringLiteral("k"), stored);
        const QVariant read = SessionCookieUtils::getCookieVal(QStringLiteral("k"));
        // The type is fixed as well: a reader gets a string to work with, not an invalid QVariant.
        QCOMPARE(read.typeId(), int(QMetaType::QString));
        QCOMPARE(read.toString(), QString());
    }

    void corruptOrMissingFileStartsSignedOut_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Cut off in the middle of a value, as after an interrupted write.
        QTest::addRow("garbage") << QByteArray("{\"_isLogged\": tru");
        // Valid JSON, but a list at the top where entries by name are needed.
        QTest::addRow("not an object") << QByteArray("[1,2,3]");
        // The length is given because the data begins with a zero byte, at which a plain C string
        // would end.
        QTest::addRow("binary") << QByteArray("\x00\xff\xfe\x01", 4);
    }
    void corruptOrMissingFileStartsSignedOut()
    {
        QFETCH(QByteArray, content);
        writeFile(content);
        session->restart();
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")).toString(),
                 QString());
        // Any write will do here: the point is that the file afterwards holds this entry and no
        // trace of the old bytes.
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), false);
        // Replaced whole by the next write.
        QCOMPARE(fileContent(), QJsonObject({{QStringLiteral("_isLogged"), false}}));
    }

    // What sits at the store's path is not a store file: the start does not hang or eat
    // memory, it is signed out, and the thing itself is left as it was.
    void onlyARegularFileOfSaneSizeIsRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addRow("a FIFO") << QStringLiteral("fifo");
        QTest::addRow("a link to /dev/zero") << QStringLiteral("zero");
        QTest::addRow("a store over 1 MiB") << QStringLiteral("big");
    }
    void onlyARegularFileOfSaneSizeIsRead()
    {
        QFETCH(QString, what);
        const QString path = session->storePath();
        // mkfifo and link both fail on a path that exists.
        QFile::remove(path);
        const QByteArray signedIn = R"({"_usernameJoomla":"ana.souza","_isLogged":true})";
        if (what == QLatin1String("fifo")) {
            // Opening a FIFO for reading blocks until somebody opens it for writing, which would
            // hang the start.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (what == QLatin1String("zero")) {
            // /dev/zero has no end, so reading it whole would go on until memory ran out.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            // The closing brace is taken off, 1 MiB of spaces is put in and the brace comes back:
            // still valid JSON saying signed in, but over 1 MiB. If it were read at all, the
            // checks below would find the user name.
            writeFile(signedIn.left(signedIn.size() - 1) + QByteArray(1024 * 1024, ' ') + "}");
        }
        const QFileInfo before(path);
        // Also a check: a message that was announced here and does not come fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a store file")));
        session->restart();
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")).toString(),
                 QString());
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_usernameJoomla")).toString(),
                 QString());
        const QFileInfo after(path);
        // exists() follows a link to its target while isSymLink() looks at the link itself, so
        // either one shows that something is still at the path.
        QVERIFY(after.exists() || after.isSymLink());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        QFile::remove(path);
    }

    // A returning learner's sign-in stores what the store holds: nothing is written then.
    void anUnchangedValueIsNotWrittenAgain()
    {
        // The inode number tells whether the file has been replaced: a write puts a new file in
        // place of the old one, so the same number means that nothing was written. -1 stands for
        // no file.
        const auto fileId = [&] {
            struct stat st
            {
            };
            return ::stat(QFile::encodeName(session->storePath()).constData(), &st) == 0
                       ? qint64(st.st_ino)
                       : qint64(-1);
        };
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        const qint64 written = fileId();
        QVERIFY(written >= 0);
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        QCOMPARE(fileId(), written);
        // The same text as another type is a change.
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), QStringLiteral("true"));
        // true and "true" differ in type, so this write must go out, and it brings a new inode.
        QVERIFY(fileId() != written);
    }

    void aFailedFlushKeepsTheValueInMemory()
    {
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Antes"));
        // A folder where the file should be: nothing can be written there.
        const QString blocked = session->storePath() + QStringLiteral(".d/inner.json");
        // Creates the whole path as folders, inner.json included, so the store's own path is a
        // directory.
        QDir().mkpath(blocked);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a store file")));
        SessionCookieUtils::open(blocked, &session->keychain());
        // The failed write is reported by a warning, while the value remains readable for the rest
        // of the run.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept in memory")));
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Depois"));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_fullname")).toString(),
                 QStringLiteral("Depois"));
    }

    // The store on a small disk filled to the brim: a write that cannot land leaves the last
    // good file whole, memory keeps the value, and the next write once there is room puts it
    // on disk.
    void aFullDiskLeavesThePreviousFileWhole()
    {
        QTemporaryDir disk;
        const QByteArray where = QFile::encodeName(disk.path());
        // Mounting needs privileges, so the case is skipped with the reason where they are
        // missing, instead of failing.
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (%1); run as "
                                            "root to check the full-disk case")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        // Declared after disk, so it runs before the temporary folder is removed. MNT_DETACH lets
        // the unmount succeed even while a file there is still open.
        const auto unmount = qScopeGuard([&] { ::umount2(where.constData(), MNT_DETACH); });
        const QString path = disk.filePath(QStringLiteral("cookieQuenzoOlbrek.json"));
        SessionCookieUtils::open(path, &session->keychain());
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Antes"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        const auto onDisk = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The last good content, which has to survive the failed write byte for byte.
        const QByteArray before = onDisk();
        QVERIFY(before.contains("Antes"));

        QFile filler(disk.filePath(QStringLiteral("filler")));
        // Unbuffered, so a write that finds no room fails at once and not at some later flush.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        // Whole pages until one no longer fits, then single bytes, so that not even a small
        // remainder is left.
        while (filler.write(page) == page.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept in memory")));
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Depois"));
        QCOMPARE(onDisk(), before);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_fullname")).toString(),
                 QStringLiteral("Depois"));
        // Checked a second time after the read, which must not touch the file.
        QCOMPARE(onDisk(), before);
        // The store and the filler. A temporary file left behind by the failed write would be a
        // third, and hidden files are counted too.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftovers

        filler.close();
        QVERIFY(filler.remove());
        // The value memory already holds: still written, the disk is behind.
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Depois"));
        // The same value again, yet this time it is written. The rule that an unchanged value is
        // not written holds only while the disk agrees with memory.
        QVERIFY(onDisk().contains("Depois"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_idUser"), QStringLiteral("5"));
        // Entries from before, during and after the full disk are together in one file.
        const QJsonObject after = QJsonDocument::fromJson(onDisk()).object();
        QCOMPARE(after.value(QStringLiteral("_fullname")).toString(), QStringLiteral("Depois"));
        QCOMPARE(after.value(QStringLiteral("_idUser")).toString(), QStringLiteral("5"));
        QCOMPARE(after.value(QStringLiteral("_isLogged")), QJsonValue(true));
        // Moves the store back to its usual path before the small disk is unmounted.
        SessionCookieUtils::open(session->storePath(), &session->keychain());
    }

    void passwordHashesLiveOnlyInProtectedStorage()
    {
        // The hash is kept under two keys, one set through the context and one through the store.
        // Neither may appear in the JSON file.
        JoomlaUtils::setPasswordJoomla(QStringLiteral("h4sh"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        QVERIFY(!fileContent().contains(QStringLiteral("passwordJoomla")));
        QVERIFY(!fileContent().contains(QStringLiteral("_passwordJoomla")));
        QCOMPARE(session->keychain().entries.value(QStringLiteral("passwordJoomla")),
                 QStringLiteral("h4sh"));
        session->restart();
        // The file does not hold the hash, so after a restart it can only have come from the
        // keychain.
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("h4sh"));
    }

    void clearTextHashesOfAnEarlierBuildMoveOnce()
    {
        // A store file with both hashes in clear text next to ordinary entries.
        writeFile(R"({"_usernameJoomla":"ana.souza","_passwordJoomla":"old","passwordJoomla":"old2",
                      "_isLogged":true})");
        session->restart();
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("old"));
        // Once a hash has been asked for, both are in the keychain under their own keys and gone
        // from the file, while the ordinary entries stay.
        QCOMPARE(session->keychain().entries.value(QStringLiteral("_passwordJoomla")),
                 QStringLiteral("old"));
        QCOMPARE(session->keychain().entries.value(QStringLiteral("passwordJoomla")),
                 QStringLiteral("old2"));
        const QJsonObject onDisk = fileContent();
        QVERIFY(!onDisk.contains(QStringLiteral("_passwordJoomla")));
        QVERIFY(!onDisk.contains(QStringLiteral("passwordJoomla")));
        QCOMPARE(onDisk.value(QStringLiteral("_usernameJoomla")).toString(),
                 QStringLiteral("ana.souza"));
    }

    void withoutProtectedStorageHashesLiveForTheRunOnly()
    {
        // Stands for a machine without protected storage. The value is then held in memory and
        // written nowhere, rather than falling back to the file.
        MemoryCredentialStore none;
        SessionCookieUtils::open(session->storePath(), &none);
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("h4sh"));
        QVERIFY(!fileContent().contains(QStringLiteral("_passwordJoomla")));
        // Reopening with the same object drops the store's memory. The empty reading shows that
        // nothing was kept in the object either.
        SessionCookieUtils::open(session->storePath(), &none);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QString());
    }

    void contextSettersRecordTheirEntries()
    {
        // Attached first, because the arguments of the very first change are checked below.
        QSignalSpy nameChanged(JoomlaUtils::instance(), &JoomlaUtils::fullNameJoomlaChanged);
        JoomlaUtils::setUsernameJoomla(QStringLiteral("ana"));
        JoomlaUtils::setIsUserLogged(true);
        JoomlaUtils::setFullNameJoomla(QStringLiteral("Ana Souza"));
        JoomlaUtils::setIdUser(QStringLiteral("5"));
        const QJsonObject onDisk = fileContent();
        QCOMPARE(onDisk.value(QStringLiteral("usernameJoomla")).toString(), QStringLiteral("ana"));
        QCOMPARE(onDisk.value(QStringLiteral("_isLogged")), QJsonValue(true));
        // The context records the name under _nome, while a sign-in is restored from _fullname;
        // the two keys are separate entries.
        QCOMPARE(onDisk.value(QStringLiteral("_nome")).toString(), QStringLiteral("Ana Souza"));
        QCOMPARE(onDisk.value(QStringLiteral("_idUser")).toString(), QStringLiteral("5"));
        QCOMPARE(nameChanged.count(), 1);
        // The signal carries the old value first and the new one second; a fresh context starts
        // with an empty name.
        QCOMPARE(nameChanged.first().at(0).toString(), QString());
        QCOMPARE(nameChanged.first().at(1).toString(), QStringLiteral("Ana Souza"));
    }

    void settingTheSameFullNameWritesNothing()
    {
        JoomlaUtils::setFullNameJoomla(QStringLiteral("Ana"));
        QSignalSpy nameChanged(JoomlaUtils::instance(), &JoomlaUtils::fullNameJoomlaChanged);
        // With the file gone, any write would create it again, so its absence at the end proves
        // that there was none.
        QFile::remove(session->storePath());
        JoomlaUtils::setFullNameJoomla(QStringLiteral("Ana"));
        QCOMPARE(nameChanged.count(), 0);
        QVERIFY(!QFile::exists(session->storePath()));
    }

    // One call fills context and store; the next start gets the session back from the store.
    void aSignInIsRestoredAtTheNextStart()
    {
        // The fields are the id, the full name, the user name and the hash, in that order.
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QVERIFY(JoomlaUtils::isUserLogged());
        QVERIFY(Session::storeSaysSignedIn());
        session->restart();
        // The restart empties the context too, so what follows can come only from restore().
        QVERIFY(!JoomlaUtils::isUserLogged());
        Session::restore();
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("tok3n"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Ana Souza"));
        QVERIFY(JoomlaUtils::isUserLogged());

        Session::signOut();
        QVERIFY(!Session::storeSaysSignedIn());
        // Signing out must also hold on disk, not just in memory, hence another restart before
        // looking.
        session->restart();
        Session::restore();
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    // Here protected storage exists but loses what it is given. The run goes on signed in, and the
    // store must not promise a session whose hash the next start could not find.
    void aKeychainThatKeepsNothingLeavesTheHashForTheRun()
    {
        RefusingCredentialStore refusing;
        SessionCookieUtils::open(session->storePath(), &refusing);
        // Announced before the sign-in, because the warning comes from inside it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("for this run only")));
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("tok3n"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("tok3n"));
        // Never kept, so the store never says signed in: the next start is signed out.
        QVERIFY(JoomlaUtils::isUserLogged());
        QVERIFY(!Session::storeSaysSignedIn());
        session->restart();
        // restart() goes back to the session's own keychain, so the refusing one has to be passed
        // again.
        SessionCookieUtils::open(session->storePath(), &refusing);
        Session::restore();
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    // The store says signed in only once the keychain has kept the hash: a kill while the hash
    // is on its way leaves a store that says signed out, whatever it said before.
    void theStoreSaysSignedInOnlyOnceTheHashIsKept_data()
    {
        QTest::addColumn<bool>("signedInBefore");
        QTest::addRow("first sign-in") << false;
        QTest::addRow("over another stored session") << true;
    }
    // Freezes disk and keychain at the moment when the hash has been handed over but not kept,
    // lets the sign-in finish, and then starts again from the frozen copies as if the process had
    // been killed there.
    void theStoreSaysSignedInOnlyOnceTheHashIsKept()
    {
        QFETCH(bool, signedInBefore);
        HoldingCredentialStore keychain;
        SessionCookieUtils::open(session->storePath(), &keychain);
        if (signedInBefore) {
            // signIn() does not return until the keychain has answered, so the release is queued
            // beforehand and runs in the loop inside waitForWrites().
            QTimer::singleShot(0, &keychain, &HoldingCredentialStore::release);
            Session::signIn({QStringLiteral("9"), QStringLiteral("Bruno"), QStringLiteral("bruno"),
                             QStringLiteral("old")});
            QCOMPARE(fileContent().value(QStringLiteral("_isLogged")), QJsonValue(true));
        }
        QJsonObject meanwhile;
        QHash<QString, QString> keptMeanwhile;
        // Connected after the first sign-in, so the copies are taken during the second alone. The
        // release is queued and not made directly, so the sign-in really has to wait.
        connect(&keychain, &HoldingCredentialStore::waiting, this, [&] {
            meanwhile = fileContent();
            keptMeanwhile = keychain.kept;
            QTimer::singleShot(0, &keychain, &HoldingCredentialStore::release);
        });
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        // An empty copy would mean that waiting() was never emitted, and the checks on it would
        // prove nothing.
        QVERIFY2(!meanwhile.isEmpty(), "the sign-in did not wait for the keychain");
        // The new user name is already on disk at this moment, so the file has been written but
        // does not yet say signed in.
        QCOMPARE(meanwhile.value(QStringLiteral("_usernameJoomla")).toString(),
                 QStringLiteral("ana.souza"));
        // In the second row the file said true for Bruno before. The new sign-in has to take that
        // back first, or a kill would pair his signed-in mark with the new user name.
        QVERIFY2(meanwhile.value(QStringLiteral("_isLogged")) != QJsonValue(true),
                 "the store said signed in before the hash was kept");
        QCOMPARE(fileContent().value(QStringLiteral("_isLogged")), QJsonValue(true));
        QCOMPARE(keychain.kept.value(QStringLiteral("_passwordJoomla")), QStringLiteral("tok3n"));

        // Killed while the hash was on its way: the disk and the keychain as they were then.
        QFile::remove(session->storePath());
        // Back to the frozen moment: the file here, and the keychain without the new hash on the
        // next line.
        writeFile(QJsonDocument(meanwhile).toJson());
        keychain.kept = keptMeanwhile;
        session->restart();
        SessionCookieUtils::open(session->storePath(), &keychain);
        Session::restore();
        QVERIFY(!Session::storeSaysSignedIn());
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    // A restore reads the store and writes nothing back, to the file or the keychain.
    void aRestoreWritesNothing()
    {
        // There is no hash in the file; it comes from CountingCredentialStore, which already holds
        // tok3n under both keys.
        writeFile(R"({"_usernameJoomla":"ana.souza","_fullname":"Ana Souza","_isLogged":true})");
        CountingCredentialStore keychain;
        session->restart();
        SessionCookieUtils::open(session->storePath(), &keychain);
        // Time of change and content together, so a rewrite with the same bytes is noticed too.
        const auto stamp = [&] {
            QFile file(session->storePath());
            const QFileInfo info(file);
            return std::make_pair(info.lastModified().toMSecsSinceEpoch(),
                                  file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        };
        const auto before = stamp();
        struct stat st
        {
        };
        // The timestamp has millisecond steps, so a quick rewrite might escape it; a file put in
        // place of the old one shows in the inode.
        QCOMPARE(::stat(QFile::encodeName(session->storePath()).constData(), &st), 0);
        const ino_t inode = st.st_ino;
        Session::restore();
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("tok3n"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Ana Souza"));
        QVERIFY(JoomlaUtils::isUserLogged());
        QCOMPARE(stamp(), before);
        QCOMPARE(::stat(QFile::encodeName(session->storePath()).constData(), &st), 0);
        QCOMPARE(st.st_ino, inode); // not replaced by a new file either
        // Counts requests, so it also rules out handing the keychain the hash it already has.
        QCOMPARE(keychain.writes, 0);
    }

    // A store whose values no sign-in writes (a name of 900 KiB) restores no session: it is
    // signed out, and the value is gone from the store.
    void anAbsurdStoredSessionIsNotRestored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("chars");
        // 900 KiB keeps the file below the 1 MiB at which it would not be read at all. The refusal
        // therefore has to come from judging the value, not the file.
        QTest::addRow("user name of 900 KiB") << "_usernameJoomla" << 900 * 1024;
        // Just one and a half hundred characters: a name need not be enormous to be refused.
        QTest::addRow("user name of 151 characters") << "_usernameJoomla" << 151;
        QTest::addRow("full name of 100 KiB") << "_fullname" << 100 * 1024;
        QTest::addRow("hash of 100 KiB") << "_passwordJoomla" << 100 * 1024;
    }
    void anAbsurdStoredSessionIsNotRestored()
    {
        QFETCH(QString, key);
        QFETCH(int, chars);
        // A complete, valid session comes first and then one field is overwritten, so that field
        // alone can be the reason for the refusal.
        SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"),
                                         QStringLiteral("ana.souza"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        SessionCookieUtils::setCookieVal(key, QString(chars, QLatin1Char('a')));
        session->restart();
        Session::restore();
        // One bad field discards the whole session: the other values, fine by themselves, are not
        // restored either.
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
        QCOMPARE(JoomlaUtils::passwordJoomla(), QString());
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QString());
        QVERIFY(!JoomlaUtils::isUserLogged());
        QVERIFY(!Session::storeSaysSignedIn());
        // Shows that the long value was removed from the file and not just passed over, so the
        // next start does not meet it again.
        QVERIFY(QFileInfo(session->storePath()).size() < 1024);
    }

    // A sign-out that cannot be written (a full disk, the keychain on it too) must not be undone
    // by a kill: the store's file goes, and the next start is signed out.
    void aSignOutThatCannotBeWrittenStillHolds()
    {
        RefusingCredentialStore keychainOnTheSameDisk;
        // Signs in through the session's own keychain, which keeps the hash. That copy is still
        // there after the simulated kill.
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        QVERIFY(Session::storeSaysSignedIn());
        {
            // Writes of more than a few bytes fail from here on (EFBIG), as on a full disk;
            // removing a file needs no room.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            // Going over the file size limit raises SIGXFSZ, which by default ends the process.
            // With the signal ignored, the write returns an error instead.
            rlimit old{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
            rlimit tiny = old;
            // Only the soft limit is lowered. With the hard limit untouched, the old value can be
            // put back without privileges.
            tiny.rlim_cur = 8;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
            // Runs at the end of this block, and also when a check returns early, so the limit
            // does not spread to the rest of the test program.
            const auto restoreLimit = qScopeGuard([&] {
                ::setrlimit(RLIMIT_FSIZE, &old);
                std::signal(SIGXFSZ, oldHandler);
            });
            // The same file, now with a keychain that loses its writes, so neither place can
            // record the sign-out.
            SessionCookieUtils::open(session->storePath(), &keychainOnTheSameDisk);
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("kept in memory")));
            Session::signOut();
            // Memory says signed out although it could not be written down.
            QVERIFY(!SessionCookieUtils::isOnDisk());
        }
        // Killed now: the next start finds the keychain's hash but no session.
        session->restart();
        // The restart brought back the first keychain, where tok3n still lies. A hash alone must
        // not be enough to restore a session.
        Session::restore();
        QVERIFY(!Session::storeSaysSignedIn());
        QVERIFY(!JoomlaUtils::isUserLogged());
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
    }

    // The start reads the plain entries at once; the keychain is read meanwhile and waited
    // for only by the first secret.
    void onlySecretsWaitForTheKeychain()
    {
        {
            // Its own block, so the file is closed and flushed before the store opens it.
            QFile file(session->storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"_usernameJoomla":"ana.souza","_isLogged":true})");
        }
        ReadCountingCredentialStore keychain;
        SessionCookieUtils::open(session->storePath(), &keychain);
        // Opening asks for the read ahead but does not wait for its result.
        QCOMPARE(keychain.prefetches, 1);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_usernameJoomla")).toString(),
                 QStringLiteral("ana.souza"));
        QVERIFY(Session::storeSaysSignedIn());
        // Neither a plain entry nor the question whether somebody is signed in has waited for the
        // keychain.
        QCOMPARE(keychain.loads, 0);
        // The first secret is what triggers the load.
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("tok3n"));
        // A secret that the keychain did not supply reads as empty, and does not cause a second
        // load.
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("passwordJoomla")).toString(),
                 QString());
        QCOMPARE(keychain.loads, 1); // once per opening
    }

    // The automatic sign-in hands back the hash read at start: nothing to wait for.
    void anUnchangedHashIsNotWrittenAgain()
    {
        CountingCredentialStore keychain;
        SessionCookieUtils::open(session->storePath(), &keychain);
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        // tok3n is already there under both keys, so a sign-in with the same hash asks for no
        // write.
        QCOMPARE(keychain.writes, 0);
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("n3w")});
        QCOMPARE(keychain.writes, 2); // the store's copy and the context's
        QCOMPARE(keychain.kept.value(QStringLiteral("_passwordJoomla")), QStringLiteral("n3w"));
        // Once written it is no longer known to be the stored one: the next write goes out.
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("n3w")});
        // Two more writes, 2 + 2 = 4, although the value has not changed. The saving applies to a
        // hash as it was read at the start.
        QCOMPARE(keychain.writes, 4);
        Session::signOut();
        // Signing out overwrites the hash with an empty value.
        QCOMPARE(keychain.kept.value(QStringLiteral("_passwordJoomla")), QString());
    }

    void baseUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("base");
        // A missing final slash is added, so a relative path can be appended to the base directly.
        QTest::addRow("https") << "https://academia.example.com.br" << true
                               << "https://academia.example.com.br/";
        QTest::addRow("loopback http")
            << "http://127.0.0.1:8642/" << true << "http://127.0.0.1:8642/";
        // A path below the host is kept as given.
        QTest::addRow("localhost http")
            << "http://localhost:9000/site/" << true << "http://localhost:9000/site/";
        QTest::addRow("ipv6 loopback") << "http://[::1]:8642/" << true << "http://[::1]:8642/";
        QTest::addRow("remote http") << "http://academia.example.com.br/" << false << "";
        QTest::addRow("ftp") << "ftp://127.0.0.1/" << false << "";
        // Refused despite https: a base that already has a query cannot take a path appended to
        // it.
        QTest::addRow("with query") << "https://a.example/?x=1" << false << "";
        QTest::addRow("garbage") << "not a url" << false << "";
    }
    void baseUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QFETCH(QString, base);
        // Kept because a refused address must leave the base as it was.
        const QString before = JoomlaUtils::joomlaUrlBase();
        QString error;
        QCOMPARE(JoomlaUtils::setJoomlaUrlBase(url, &error), accepted);
        QCOMPARE(JoomlaUtils::joomlaUrlBase(), accepted ? base : before);
        // The error text is filled exactly when the address is refused.
        QCOMPARE(error.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(JoomlaUtils::siteDomain(), QUrl(url).host());
    }

    void deviceFacts()
    {
        QCOMPARE(OperationalSystemUtils::getDeviceSO(), QStringLiteral("Android"));
        QVERIFY(OperationalSystemUtils::isAndroid());
        QVERIFY(!OperationalSystemUtils::isIOS());
        QVERIFY(!OperationalSystemUtils::isWebSWF());
        QCOMPARE(OperationalSystemUtils::getAppVersion(), QStringLiteral(VORLANO_APP_VERSION));
        QSignalSpy changed(OperationalSystemUtils::instance(),
                           &OperationalSystemUtils::isMobileDeviceChanged);
        // The value is already true, so setting it again must not emit the signal.
        OperationalSystemUtils::setIsMobileDevice(true);
        QCOMPARE(changed.count(), 0);
        OperationalSystemUtils::setIsMobileDevice(false);
        OperationalSystemUtils::setIsMobileDevice(true);
        // Two real changes, to false and back, which also leaves the shared value as the test
        // found it.
        QCOMPARE(changed.count(), 2);
        // The old value comes first and the new one second, so the first change reads true, false.
        QCOMPARE(changed.first(), (QList<QVariant>{true, false}));
    }
};

QTEST_GUILESS_MAIN(tst_Session)
#include "tst_session.moc"
