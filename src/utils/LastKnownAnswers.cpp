#include "LastKnownAnswers.h"

#include "JoomlaUtils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace {

// magic | hash of the slot (32) | arrival in ms since the epoch, big-endian (8) | SHA-256 of the
// body (32) | body
const QByteArray kMagic = QByteArrayLiteral("VLKA0001");
constexpr qsizetype kDigestBytes = 32;
constexpr qsizetype kHeaderBytes = 8 + kDigestBytes + 8 + kDigestBytes;
const QString kKeyFile = QStringLiteral("chave");

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool isRegularFile(const QFileInfo &info)
{
    // A FIFO would hang the read, a link could point anywhere.
    return info.isFile() && !info.isSymLink();
}

bool makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered: a full disk fails write() itself, and commit() then keeps the old file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    file.setPermissions(kOwnerOnly);
    return file.write(bytes) == bytes.size() && file.commit();
}

bool isEntryName(const QString &name)
{
    return name.size() == kDigestBytes * 2 && std::all_of(name.begin(), name.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// Oldest first, until the entries fit the bounds again; the one just written stays (the clock
// may give several the same time). Runs on the writer thread.
void evict(const QString &folder, const QString &newest, qint64 totalBytes, int maxEntries)
{
    QFileInfoList entries;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::System)) {
        if (isEntryName(info.fileName()))
            entries.append(info);
        else if (info.fileName() != kKeyFile)
            // Nothing else is being written now: what a crash left half-written goes.
            QFile::remove(info.filePath());
    }
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    qint64 total = 0;
    for (const QFileInfo &info : entries)
        total += info.size();
    qsizetype count = entries.size();
    for (const QFileInfo &info : entries) {
        if (total <= totalBytes && count <= maxEntries)
            break;
        if (info.filePath() == newest)
            continue;
        QFile::remove(info.filePath());
        total -= info.size();
        --count;
    }
}

bool holdsSecret(const QByteArray &body, const QByteArray &hash)
{
    if (hash.isEmpty())
        return false;
    return body.contains(hash) || body.contains(hash.toPercentEncoding());
}

} // namespace

QString LastKnownAnswers::folderBeside(const QString &storeFile)
{
    return QFileInfo(storeFile).absolutePath() + QStringLiteral("/ultimas-respostas");
}

LastKnownAnswers::LastKnownAnswers(QString directory) : m_directory(std::move(directory))
{
    m_writer.setMaxThreadCount(1);
}

LastKnownAnswers::~LastKnownAnswers()
{
    waitForWrites();
}

void LastKnownAnswers::setLimits(qint64 entryBytes, qint64 totalBytes, int entries)
{
    const Limits defaults;
    m_limits.entryBytes = entryBytes > 0 ? entryBytes : defaults.entryBytes;
    m_limits.totalBytes = totalBytes > 0 ? totalBytes : defaults.totalBytes;
    m_limits.entries = entries > 0 ? entries : defaults.entries;
}

const QByteArray &LastKnownAnswers::key()
{
    if (m_key.size() == kDigestBytes)
        return m_key;
    const QString path = m_directory + QLatin1Char('/') + kKeyFile;
    const QFileInfo info(path);
    if (isRegularFile(info) && info.size() == kDigestBytes) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_key = file.read(kDigestBytes);
    }
    if (m_key.size() != kDigestBytes) {
        // A new key makes every file of the old one a stranger; the bounds evict them in time.
        m_key.resize(kDigestBytes);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_key.data()),
                                              kDigestBytes / sizeof(quint32));
        if (makeFolder(m_directory))
            writeWhole(path, m_key);
    }
    return m_key;
}

QByteArray LastKnownAnswers::slotDigest(const QByteArray &slot)
{
    return QMessageAuthenticationCode::hash(slot, key(), QCryptographicHash::Sha256);
}

QString LastKnownAnswers::pathOf(const QByteArray &digest) const
{
    return m_directory + QLatin1Char('/') + QString::fromLatin1(digest.toHex());
}

QByteArray LastKnownAnswers::slot(const QByteArray &request)
{
    // The server's own id of the learner, on this site: a visitor keeps nothing.
    const QString learner = JoomlaUtils::idUser();
    if (!JoomlaUtils::isUserLogged() || learner.isEmpty())
        return {};
    return JoomlaUtils::joomlaUrlBase().toUtf8() + '\0' + learner.toUtf8() + '\0' + request;
}

void LastKnownAnswers::store(const QByteArray &slot, QByteArray body)
{
    if (slot.isEmpty())
        return;
    if (body.size() > m_limits.entryBytes) {
        forget(slot);
        return;
    }
    const QByteArray digest = slotDigest(slot);
    const QString folder = m_directory;
    const QString path = pathOf(digest);
    const qint64 arrived = QDateTime::currentMSecsSinceEpoch();
    const Limits limits = m_limits;
    const QByteArray hash = JoomlaUtils::passwordJoomla().toUtf8();
    m_writer.start([digest, folder, path, arrived, limits, hash, body = std::move(body)] {
        if (holdsSecret(body, hash)) {
            QFile::remove(path);
            return;
        }
        QByteArray bytes;
        bytes.reserve(kHeaderBytes + body.size());
        bytes += kMagic;
        bytes += digest;
        bytes += QByteArray(8, '\0');
        qToBigEndian<qint64>(arrived, bytes.data() + kMagic.size() + kDigestBytes);
        bytes += QCryptographicHash::hash(body, QCryptographicHash::Sha256);
        bytes += body;
        if (makeFolder(folder) && writeWhole(path, bytes))
            evict(folder, path, limits.totalBytes, limits.entries);
    });
}

std::optional<LastKnownAnswers::Answer> LastKnownAnswers::find(const QByteArray &slot)
{
    if (slot.isEmpty())
        return std::nullopt;
    waitForWrites();
    const QByteArray digest = slotDigest(slot);
    const QString path = pathOf(digest);
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const qint64 maxBytes = kHeaderBytes + m_limits.entryBytes;
    QByteArray bytes;
    if (isRegularFile(info) && info.size() >= kHeaderBytes && info.size() <= maxBytes) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(maxBytes + 1); // it may have grown since
    }
    const QByteArray body = bytes.mid(kHeaderBytes);
    if (bytes.size() < kHeaderBytes || bytes.size() > maxBytes || !bytes.startsWith(kMagic) ||
        bytes.mid(kMagic.size(), kDigestBytes) != digest ||
        bytes.mid(kMagic.size() + kDigestBytes + 8, kDigestBytes) !=
            QCryptographicHash::hash(body, QCryptographicHash::Sha256)) {
        // Broken, cut, or another slot's: as good as absent, and in the way of the next write.
        forget(slot);
        return std::nullopt;
    }
    const qint64 arrived = qFromBigEndian<qint64>(bytes.constData() + kMagic.size() + kDigestBytes);
    return Answer{body, QDateTime::fromMSecsSinceEpoch(arrived)};
}

void LastKnownAnswers::forget(const QByteArray &slot)
{
    if (slot.isEmpty())
        return;
    const QString path = pathOf(slotDigest(slot));
    m_writer.start([path] {
        // Whatever sits there: a folder or a link in its place is removed as well.
        if (!QFile::remove(path))
            QDir(path).removeRecursively();
    });
}

void LastKnownAnswers::clear()
{
    waitForWrites();
    QDir(m_directory).removeRecursively();
    m_key.clear();
}

void LastKnownAnswers::waitForWrites()
{
    m_writer.waitForDone();
}
