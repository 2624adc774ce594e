/*
 * Decides whether a reply body goes out gzip-compressed and does the compression with zlib.
 * encode() checks the content type, then the size and the client's Accept-Encoding, and falls back
 * to the plain body when one of these says no or zlib fails. Large bodies go through a short
 * process-wide list guarded by a mutex, so that a repeated answer is not compressed again.
 */
#include "ReplyCompression.h"

#include <QMutex>

#include <zlib.h>

namespace {

// Below this a gzip header and trailer cost more than they save.
constexpr qsizetype kMinCompressed = 128;
// A body this large that is sent again (the kept catalogue answer) is compressed once: the
// same shared bytes give the same compressed bytes.
constexpr qsizetype kKeptFrom = 64 * 1024;
constexpr int kKept = 4;

struct Kept
{
    QByteArray body; // held, so its bytes cannot change or move while kept
    QByteArray gzipped;
};

QByteArray keptOrCompressed(const QByteArray &body)
{
    if (body.size() < kKeptFrom)
        return ReplyCompression::gzip(body);
    static QMutex mutex;
    static QList<Kept> kept;
    const QMutexLocker lock(&mutex);
    for (const Kept &k : kept) {
        // Compares address and size, not content. That is enough because the kept copy shares the
        // buffer: a writer elsewhere detaches to new memory instead of changing these bytes.
        if (k.body.constData() == body.constData() && k.body.size() == body.size())
            return k.gzipped;
    }
    Kept k{body, ReplyCompression::gzip(body)};
    // The oldest entry makes room, however recently it was used: a fifth body pushes out the
    // first.
    if (kept.size() >= kKept)
        kept.removeFirst();
    kept.append(k);
    return k.gzipped;
}

} // namespace

bool ReplyCompression::acceptsGzip(const QByteArray &acceptEncoding)
{
    // A wildcard is only remembered, since a later gzip entry overrides it: "*, gzip;q=0" gives
    // false, "br, *;q=0.5" gives true.
    bool any = false;
    for (const QByteArray &item : acceptEncoding.split(',')) {
        const QList<QByteArray> parts = item.split(';');
        const QByteArray coding = parts.first().trimmed().toLower();
        if (coding != "gzip" && coding != "x-gzip" && coding != "*")
            continue;
        bool refused = false;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray param = parts[i].trimmed().toLower();
            if (param.startsWith("q=")) {
                bool ok = false;
                const double q = param.mid(2).toDouble(&ok);
                // A q that is no number counts as a refusal, like q=0.
                refused = !ok || q <= 0;
            }
        }
        if (coding == "*") {
            any = any || !refused;
            continue;
        }
        return !refused; // an explicit gzip entry decides
    }
    return any;
}

bool ReplyCompression::isCompressible(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type.startsWith("text/") || type == "application/xml";
}

QByteArray ReplyCompression::encode(const QByteArray &acceptEncoding, const QByteArray &contentType,
                                    const QByteArray &body,
                                    QList<QPair<QByteArray, QByteArray>> &headers)
{
    if (!isCompressible(contentType))
        return body;
    // Added before the size and client checks, so that a cache keeps plain and compressed answers
    // apart.
    headers.append(qMakePair(QByteArray("Vary"), QByteArray("Accept-Encoding")));
    if (body.size() < kMinCompressed || !acceptsGzip(acceptEncoding))
        return body;
    QByteArray gzipped = keptOrCompressed(body);
    if (gzipped.isEmpty())
        return body;
    headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    return gzipped;
}

QByteArray ReplyCompression::gzip(const QByteArray &body)
{
    // Zeroed so that zlib falls back to its own allocators.
    z_stream z{};
    // 16 + window bits: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can end the
    // stream. Any result but Z_STREAM_END returns an empty array, which encode() takes as a
    // failure.
    QByteArray out(qsizetype(deflateBound(&z, uLong(body.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    z.avail_in = uInt(body.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    const qsizetype written = out.size() - qsizetype(z.avail_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        return {};
    out.truncate(written);
    return out;
}
