#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QThreadPool>

#include <optional>

// The last good answer of each list a signed-in learner saw, kept on disk so that a lost
// connection still shows what was seen before. One file per learner and request, in a folder
// next to the session store that only the user can read. File names are keyed hashes (the key
// is random per install), so they tell nothing of the learner or the request; each file
// carries its own name's hash and a digest of its body, so a broken, cut or foreign file reads
// as absent. Writes run on a thread of their own, in order; reads wait for them.
// The app makes one beside its session store; tests make their own per store.
class LastKnownAnswers
{
public:
    struct Answer
    {
        QByteArray body;
        QDateTime time; // when the answer arrived
    };

    static constexpr qint64 kMaxEntryBytes = 6 * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 16 * 1024 * 1024;
    static constexpr int kMaxEntries = 400;

    // The folder of the kept answers that go with a session store file.
    static QString folderBeside(const QString &storeFile);

    explicit LastKnownAnswers(QString directory);
    // Waits for the queued writes.
    ~LastKnownAnswers();
    LastKnownAnswers(const LastKnownAnswers &) = delete;
    LastKnownAnswers &operator=(const LastKnownAnswers &) = delete;

    // The slot of a request for the learner signed in now: empty for a visitor. `request` is the
    // action and the parameters that select the content, never the credentials.
    static QByteArray slot(const QByteArray &request);

    // Keeps a good answer's bytes as they came (queued). An answer over the entry limit, or one
    // that holds the learner's password hash, is not kept, and the older one goes.
    void store(const QByteArray &slot, QByteArray body);
    // The stored answer of the slot, or nothing.
    std::optional<Answer> find(const QByteArray &slot);
    void forget(const QByteArray &slot);
    // Every learner's answers and the key (sign-out).
    void clear();
    // Waits until every queued write is on disk.
    void waitForWrites();

    QString directory() const { return m_directory; }
    // The bounds (tests make them small); a value <= 0 puts back the default.
    void setLimits(qint64 entryBytes, qint64 totalBytes, int entries);

private:
    struct Limits
    {
        qint64 entryBytes = kMaxEntryBytes;
        qint64 totalBytes = kMaxTotalBytes;
        int entries = kMaxEntries;
    };
    const QByteArray &key();
    QByteArray slotDigest(const QByteArray &slot);
    QString pathOf(const QByteArray &digest) const;

    const QString m_directory;
    Limits m_limits;
    QByteArray m_key; // read or made at the first use
    // One thread, so the writes, removals and evictions happen in the order they were asked for.
    QThreadPool m_writer;
};
