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

    // Opens (or reopens) the store. Without arguments: the file in the app's data
    // folder and the platform keychain. First use opens it this way by itself.
    static void open(const QString &filePath = {}, CredentialStore *protectedStore = nullptr);
    static QString filePath();
    static bool isProtectedKey(const QString &key);
    static CredentialStore *protectedStore();
    // Waits for queued protected writes, so nothing is lost when the app ends.
    static void finish();

    static constexpr const char *kStoreName = "cookieQuenzoOlbrek";

private:
    static void ensureOpen();
    static void flush();
};
