// The track video page, its film and the pictures.
#include "SitePages.h"

#include "SitePageText.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <cstring>

using namespace SitePageText;

namespace {

// The film's bytes, read from the resources on first use and kept for the life of the process. An
// empty array means that it could not be opened; media() and filmDuration() both handle that.
const QByteArray &film()
{
    static const QByteArray bytes = [] {
        QFile f(QStringLiteral(":/academy/media/demo.webm"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

// One EBML variable-length number at `pos` (an element id keeps its length marker); false when
// it does not fit.
bool readVint(const QByteArray &b, qsizetype &pos, quint64 &value, bool keepMarker)
{
    if (pos >= b.size())
        return false;
    // The number of leading zero bits in the first byte gives the length: 0x44 is 01000100, so the
    // number takes two bytes. A zero byte would need more than eight and fails. On failure pos
    // stays where it was.
    const quint8 first = quint8(b[pos]);
    int length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > 8 || pos + length > b.size())
        return false;
    // The mask removes the marker bit and the zeros before it: a size byte 0x88 gives 8. Ids are
    // compared with the marker in place, so 0x44 0x89 stays 0x4489.
    value = keepMarker ? first : (first & (0xFF >> length));
    for (int i = 1; i < length; ++i)
        value = (value << 8) | quint8(b[pos + i]);
    pos += length;
    return true;
}

// The film's length in milliseconds, from its Segment Info (timecode scale and duration).
qint64 filmMilliseconds(const QByteArray &b)
{
    constexpr quint64 kSegment = 0x18538067, kInfo = 0x1549A966, kScale = 0x2AD7B1,
                      kDuration = 0x4489;
    qsizetype pos = 0;
    qsizetype end = b.size();
    quint64 scale = 1000000; // nanoseconds per tick unless the file says otherwise
    double ticks = -1;
    while (pos < end) {
        quint64 id = 0;
        quint64 size = 0;
        if (!readVint(b, pos, id, true) || !readVint(b, pos, size, false))
            break;
        // An eight-byte size with all 56 value bits set is EBML's sign for an unknown length. A
        // size that runs past the current end is treated the same way.
        const bool unknownSize = size == (quint64(1) << (7 * 8)) - 1 || size > quint64(end - pos);
        // After the header, pos already stands on the first child, so continuing the loop enters
        // the element. Narrowing end to its size stops the walk there, before the media data that
        // follows the Info element.
        if (id == kSegment || id == kInfo) { // descend
            if (!unknownSize)
                end = pos + qsizetype(size);
            continue;
        }
        // An element that is not entered can only be skipped by its size.
        if (unknownSize)
            break;
        if (id == kScale && size >= 1 && size <= 8) {
            scale = 0;
            for (quint64 i = 0; i < size; ++i)
                scale = (scale << 8) | quint8(b[pos + qsizetype(i)]);
        } else if (id == kDuration && (size == 4 || size == 8)) {
            // The bytes are big-endian; they are gathered into an integer and its bits copied into
            // a float or double of the same width, which works whatever the machine's byte order.
            quint64 raw = 0;
            for (quint64 i = 0; i < size; ++i)
                raw = (raw << 8) | quint8(b[pos + qsizetype(i)]);
            if (size == 4) {
                float f;
                const quint32 r32 = quint32(raw);
                std::memcpy(&f, &r32, 4);
                ticks = f;
            } else {
                std::memcpy(&ticks, &raw, 8);
            }
        }
        pos += qsizetype(size);
    }
    // Ticks times nanoseconds per tick, divided by a million: 12000 ticks at the default scale are
    // 12000 ms. Without a duration the result is -1.
    return ticks < 0 ? -1 : qint64(std::llround(ticks * double(scale) / 1e6));
}

} // namespace

QString SiteAddresses::filmDuration()
{
    static const QString text = [] {
        const qint64 ms = filmMilliseconds(film());
        if (ms < 0)
            return QString();
        // Rounded to whole seconds before the split, so the seconds cannot read 60: 59,600 ms
        // becomes 60 s and then "01:00".
        const qint64 s = (ms + 500) / 1000;
        return QStringLiteral("%1:%2")
            .arg(s / 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    }();
    return text;
}

void SitePages::video(const RequestInfo &request, int videoId, HttpReply &reply)
{
    reply.logDetail = "page=video";
    QSqlQuery q(m_db.db());
    // An id of 0 is what handle() passes for a missing or malformed number; it gets the same 404
    // as an unknown video.
    if (!videoId ||
        !execBound(
            q,
            QStringLiteral("SELECT titulo, descricao, duracao, roteiro FROM videos WHERE id = ?"),
            {videoId}) ||
        !q.next()) {
        page(reply, 404, msg("Vídeo não encontrado"),
             msg("<div class=\"card\"><h1>Vídeo não encontrado</h1></div>"));
        return;
    }
    // The row is copied and the statement closed before anything is written.
    const QSqlRecord row = q.record();
    q.finish();
    // The page is open to visitors without a login; a view is recorded only for a known learner.
    // The result is not checked, so a failed insert does not keep the page from appearing.
    if (const auto learner = learnerOf(request)) {
        QSqlQuery w(m_db.db());
        execBound(
            w,
            QStringLiteral("INSERT OR IGNORE INTO video_views (user_id, video_id) VALUES (?, ?)"),
            {learner->id, videoId});
    }
    // Each scene is used twice: as a caption over the film, which the style sheet shows in turn,
    // and as an item of the written script.
    const QStringList cenas = row.value(3).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString tela;
    QString roteiro;
    for (const QString &cena : cenas) {
        tela += QStringLiteral("<div class=\"cena\">%1</div>").arg(esc(cena));
        roteiro += QStringLiteral("<li>%1</li>").arg(esc(cena));
    }
    page(reply, 200, row.value(0).toString(),
         msg("<h1>%1</h1><div class=\"tela\"><video id=\"video\" src=\"%6\" autoplay muted loop"
             " playsinline controls></video><div class=\"legenda\">%2</div></div>"
             "<p class=\"meta\">Duração: %3</p><p>%4</p><div "
             "class=\"card\"><h2>Roteiro</h2><ol>%5</ol></div>")
             // Every video page plays the one film: its length is what the page states.
             .arg(esc(row.value(0).toString()), tela, esc(SiteAddresses::filmDuration()),
                  esc(row.value(1).toString()), roteiro,
                  QString::fromLatin1(SiteAddresses::kVideoFile)));
}

// Serves the film whole or in part. False, when the film could not be read, leaves the reply
// untouched.
bool SitePages::media(const RequestInfo &request, HttpReply &reply)
{
    const QByteArray &film = ::film();
    if (film.isEmpty())
        return false;
    reply.contentType = "video/webm";
    reply.header("Accept-Ranges", "bytes");
    reply.header("Cache-Control", "public, max-age=86400");
    reply.logDetail = "video-file";
    // The player asks for ranges; one range "bytes=a-b", "a-" or "-n" is served.
    static const QRegularExpression range(QStringLiteral("^bytes=([0-9]{0,12})-([0-9]{0,12})$"));
    // A missing or malformed range, a list of ranges or a bare "bytes=-" gets the whole film with
    // 200. The limit of twelve digits in the pattern keeps the conversions below within 64 bits.
    const auto m = range.match(QString::fromLatin1(request.range));
    if (request.range.isEmpty() || !m.hasMatch() ||
        (m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
        reply.status = 200;
        reply.body = film;
        return true;
    }
    const qint64 size = film.size();
    qint64 first;
    qint64 last;
    if (m.captured(1).isEmpty()) { // the last n bytes
        // For a film of 1000 bytes, "-300" gives 700 to 999, and "-5000" is cut to the whole film,
        // 0 to 999.
        first = qMax<qint64>(0, size - m.captured(2).toLongLong());
        last = size - 1;
    } else {
        first = m.captured(1).toLongLong();
        // An end beyond the film is cut to the last byte: "900-2000" of 1000 bytes gives 900 to
        // 999.
        last = m.captured(2).isEmpty() ? size - 1 : qMin(m.captured(2).toLongLong(), size - 1);
    }
    // Reached by a start past the end, by "500-400", and by "-0", whose start equals the size. The
    // 416 states the real size so that the client can ask again.
    if (first >= size || last < first) {
        reply.status = 416;
        reply.header("Content-Range", "bytes */" + QByteArray::number(size));
        return true;
    }
    reply.status = 206;
    reply.header("Content-Range", "bytes " + QByteArray::number(first) + '-' +
                                      QByteArray::number(last) + '/' + QByteArray::number(size));
    // Both ends are inclusive, hence the plus one: "0-0" is one byte.
    reply.body = film.mid(first, last - first + 1);
    return true;
}

bool SitePages::picture(const QByteArray &path, HttpReply &reply)
{
    // The pattern allows two folders and a name without dots or slashes, so the resource path
    // built from it stays inside those folders. A name that matches but has no resource also
    // returns false.
    static const QRegularExpression re(
        QStringLiteral("^/images/(cursos|remetentes)/([a-z0-9_-]{1,40})\\.png$"));
    const auto m = re.match(QString::fromLatin1(path));
    if (!m.hasMatch())
        return false;
    QFile f(QStringLiteral(":/academy/%1/%2.png").arg(m.captured(1), m.captured(2)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    reply.status = 200;
    reply.contentType = "image/png";
    reply.body = f.readAll();
    reply.header("Cache-Control", "public, max-age=86400");
    reply.logDetail = "picture";
    return true;
}
