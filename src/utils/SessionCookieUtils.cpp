#include "SessionCookieUtils.h"

#include "utils/CredentialStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace {

const QStringList &protectedKeys()
{
    static const QStringList keys = {SessionCookieUtils::kPasswordJoomla,
                                     SessionCookieUtils::kContextPassword};
    return keys;
}

struct Store
{
    bool opened = false;
    bool secretsRead = false; // the protected storage's answer is in `secrets`
    bool dirty = false;       // memory is ahead of the disk after a failed flush
    QString path;
    QJsonObject plain;
    QHash<QString, QString> secrets;
    // Secrets whose value in memory is the one read from the protected storage.
    QSet<QString> keptSecrets;
    QPointer<CredentialStore> credentials;
};

Store &store()
{
    static Store s;
    return s;
}

QString defaultPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir + QLatin1Char('/') + QLatin1String(SessionCookieUtils::kStoreName) +
           QStringLiteral(".json");
}

// The store holds fewer than ten small entries; anything this big is not one.
constexpr qint64 kMaxStoreBytes = 1024 * 1024;

QJsonObject readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Only a regular file of sane size is read: a FIFO there would hang the start, a link to
    // a device would be read without end. Anything else starts signed out and is left alone.
    if (!info.isFile() || info.size() > kMaxStoreBytes) {
        qWarning("session store: %s is not a store file; starting signed out",
                 qPrintable(QDir::toNativeSeparators(path)));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kMaxStoreBytes + 1); // it may have grown since
    if (bytes.size() > kMaxStoreBytes)
        return {};
    // A corrupt file starts the app signed out; the next write replaces it.
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return doc.isObject() ? doc.object() : QJsonObject{};
}

// The whole file replaced at once, or not at all.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *why = QStringLiteral("no folder");
        return false;
    }
    QSaveFile file(path);
    // Unbuffered: a full disk fails write() itself. Buffered, it would fail only in the flush
    // inside commit(), which then still renames the cut-off file over the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        *why = file.errorString();
        return false; // an uncommitted file is removed when it goes
    }
    return true;
}

QJsonValue toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return value.toString();
    }
}

} // namespace

void SessionCookieUtils::open(const QString &filePath, CredentialStore *protectedStore)
{
    Store &s = store();
    if (s.credentials && s.credentials != protectedStore)
        s.credentials->waitForWrites(3000);
    s = Store{};
    s.opened = true;
    s.path = filePath.isEmpty() ? defaultPath() : filePath;
    s.credentials = protectedStore;
    if (!s.credentials) {
        // Holds nothing, so one serves every store opened without protected storage.
        static MemoryCredentialStore none;
        s.credentials = &none;
    }
    s.plain = readFile(s.path);

    bool inClear = false;
    for (const QString &key : protectedKeys())
        inClear = inClear || s.plain.contains(key);
    if (!inClear) {
        // Read while the app starts; the first use of a secret waits for what is left.
        s.credentials->prefetch(protectedKeys());
        return;
    }
    // Written in clear by an earlier build: move them now, and never write them in clear again.
    const bool haveProtected = readSecrets();
    for (const QString &key : protectedKeys()) {
        if (!s.plain.contains(key))
            continue;
        const QString value = s.plain.take(key).toString();
        if (!s.secrets.contains(key))
            s.secrets.insert(key, value);
        s.keptSecrets.remove(key);
        if (haveProtected)
            s.credentials->write(key, value);
    }
    flush();
}

bool SessionCookieUtils::readSecrets()
{
    Store &s = store();
    if (s.secretsRead)
        return s.credentials->available();
    s.secretsRead = true;
    const bool haveProtected = s.credentials->load(protectedKeys(), s.secrets);
    if (haveProtected)
        for (auto it = s.secrets.cbegin(); it != s.secrets.cend(); ++it)
            s.keptSecrets.insert(it.key());
    return haveProtected;
}

void SessionCookieUtils::ensureOpen()
{
    if (!store().opened)
        open();
}

QString SessionCookieUtils::filePath()
{
    ensureOpen();
    return store().path;
}

bool SessionCookieUtils::isProtectedKey(const QString &key)
{
    return protectedKeys().contains(key);
}

CredentialStore *SessionCookieUtils::protectedStore()
{
    ensureOpen();
    readSecrets();
    return store().credentials;
}

CredentialStore *SessionCookieUtils::protectedStoreReading()
{
    const Store &s = store();
    return s.opened && !s.secretsRead && s.credentials && s.credentials->reading() ? s.credentials
                                                                                   : nullptr;
}

void SessionCookieUtils::finish()
{
    if (store().opened && store().credentials)
        store().credentials->waitForWrites(3000);
}

bool SessionCookieUtils::waitForProtectedWrites(int timeoutMs)
{
    CredentialStore *credentials = protectedStore();
    if (!credentials || !credentials->available())
        return false;
    return credentials->waitForWrites(timeoutMs);
}

bool SessionCookieUtils::isOnDisk()
{
    ensureOpen();
    return !store().dirty;
}

bool SessionCookieUtils::removeFile()
{
    ensureOpen();
    const QString &path = store().path;
    const QFileInfo info(path);
    if (!info.exists())
        return true; // nothing there reads as a session
    // Only a store file (or a link to one): whatever else sits there was never read as one.
    return info.isFile() && QFile::remove(path);
}

void SessionCookieUtils::flush()
{
    Store &s = store();
    QString why;
    if (writeWhole(s.path, QJsonDocument(s.plain).toJson(QJsonDocument::Compact), &why)) {
        if (s.dirty)
            qInfo("session store: written again");
        s.dirty = false;
        return;
    }
    // Memory stays the truth and the disk keeps its last good file; every later read or
    // write tries again.
    if (!s.dirty)
        qWarning("session store: %s could not be written (%s); the session is kept in memory "
                 "and written at the next change",
                 qPrintable(QDir::toNativeSeparators(s.path)), qPrintable(why));
    s.dirty = true;
}

void SessionCookieUtils::setCookieVal(const QString &key, const QVariant &value)
{
    ensureOpen();
    Store &s = store();
    if (isProtectedKey(key)) {
        readSecrets();
        const QString text = value.isNull() ? QString() : value.toString();
        // A returning learner's sign-in hands back the hash read at start: rewriting it would
        // only make the sign-in wait for the keychain.
        if (s.keptSecrets.contains(key) && s.secrets.value(key) == text)
            return;
        s.secrets.insert(key, text);
        s.keptSecrets.remove(key);
        s.credentials->write(key, text);
        return;
    }
    const QJsonValue json = toJson(value);
    // A returning learner's sign-in writes back what the store holds: each write is a sync to
    // the disk the sign-in would wait for. A failed earlier write still tries again.
    if (!s.dirty && s.plain.contains(key) && s.plain.value(key) == json)
        return;
    s.plain.insert(key, json);
    flush();
}

QVariant SessionCookieUtils::getCookieVal(const QString &key)
{
    ensureOpen();
    Store &s = store();
    // The disk is never behind memory; only a failed earlier flush leaves work here.
    if (s.dirty)
        flush();
    if (isProtectedKey(key)) {
        readSecrets();
        return s.secrets.value(key, QString());
    }

    const QJsonValue value = s.plain.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("null") || text == QLatin1String("undefined"))
            return QString();
        return text;
    }
    return value.toVariant();
}
