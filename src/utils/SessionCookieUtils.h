#pragma once

#include <QString>
#include <QVariant>

class CredentialStore;

// The persistent session store "cookieQuenzoOlbrek": typed values (text, bool,
// number, absent) in a JSON file, every write flushed atomically. The two entries
// holding the password hash live in the platform's protected storage instead.
class SessionCookieUtils
{
public:
    static void setCookieVal(const QString &key, const QVariant &value);
    // The value as stored (text, bool or number), or the empty text.
    static QVariant getCookieVal(const QString &key);

    // Opens (or reopens) the store. Without arguments: the file in the app's data folder and
    // no protected storage (the app hands in the platform's). First use opens it this way.
    static void open(const QString &filePath = {}, CredentialStore *protectedStore = nullptr);
    static QString filePath();
    static bool isProtectedKey(const QString &key);
    static CredentialStore *protectedStore();
    // The protected storage while the read open() started is still running (it then signals
    // readFinished()), or null: asking waits for nothing.
    static CredentialStore *protectedStoreReading();
    // Waits for queued protected writes, so nothing is lost when the app ends.
    static void finish();
    // Waits at most timeoutMs for the protected writes queued so far. False when they did not
    // all succeed in time (the values then live in memory for this run).
    static bool waitForProtectedWrites(int timeoutMs);
    // Whether the disk holds what memory holds: false after a write that could not land.
    static bool isOnDisk();
    // Removes the store's file, which then reads as a store that never held a session.
    // Removing needs no room on the disk, so this lands where a write cannot. Memory keeps
    // its values and is written whole at the next change. False when the file stays.
    static bool removeFile();

    static constexpr const char *kStoreName = "cookieQuenzoOlbrek";

    // Every key of the store, spelled only here. The session as the shell saves it:
    static inline const QString kUsernameJoomla = QStringLiteral("_usernameJoomla");
    static inline const QString kPasswordJoomla = QStringLiteral("_passwordJoomla"); // protected
    static inline const QString kFullname = QStringLiteral("_fullname");
    static inline const QString kIsLogged = QStringLiteral("_isLogged");
    static inline const QString kIdUser = QStringLiteral("_idUser");
    // Recorded by the server context's setters (never read back):
    static inline const QString kContextUsername = QStringLiteral("usernameJoomla");
    static inline const QString kContextPassword = QStringLiteral("passwordJoomla"); // protected
    static inline const QString kContextFullName = QStringLiteral("_nome");

private:
    static void ensureOpen();
    // The protected entries, read once per opening (waiting for a read started by open()).
    // False when no protected storage answers.
    static bool readSecrets();
    static void flush();
};
