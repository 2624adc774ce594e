#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Answers compressed as the academy's web server sends them: gzip when the request accepts
// it, for the XML answers and the pages (any text); pictures and video go as they are.
class ReplyCompression
{
public:
    // Whether an Accept-Encoding value takes gzip (an explicit q=0 refuses it).
    static bool acceptsGzip(const QByteArray &acceptEncoding);
    static bool isCompressible(const QByteArray &contentType);

    // The body to write for this request: gzip-compressed, with Content-Encoding added to
    // `headers`, when the client takes it and the type is worth it; else the body as it is.
    // Every body of such a type names Accept-Encoding in Vary, compressed or not.
    static QByteArray encode(const QByteArray &acceptEncoding, const QByteArray &contentType,
                             const QByteArray &body, QList<QPair<QByteArray, QByteArray>> &headers);

    static QByteArray gzip(const QByteArray &body);
};
