// Compressed answers: the server sends gzip to a client that takes it, for the XML answers and
// the pages; pictures and video go as they are, and a client that does not ask gets plain text.
#include "AcademyTestSupport.h"

#include <QTest>

#include <zlib.h>

namespace {

// The whole gzip stream inflated, or a null array when it is not one.
QByteArray gunzip(const QByteArray &gz)
{
    // Zeroed fields leave zalloc, zfree and opaque null, so zlib uses its own allocator.
    z_stream z{};
    // Adding 16 to MAX_WBITS makes zlib accept only a gzip wrapper; raw deflate or a zlib header
    // ends in a data error.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    z.avail_in = uInt(gz.size());
    int result = Z_OK;
    // Cut-off input ends the loop too: with no bytes left to read, inflate returns Z_BUF_ERROR
    // instead of Z_OK.
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        // Only the part filled in this round is kept: 100,000 inflated bytes come as 65,536 and
        // then 34,464.
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    // Z_STREAM_END means the checksum and length in the trailer matched; avail_in must be 0 so
    // that bytes after the stream are rejected.
    return result == Z_STREAM_END && z.avail_in == 0 ? out : QByteArray();
}

} // namespace

class TestServerCompression : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void catalogueIsEightTimesSmaller();

private:
    // One server serves all the tests; it must be started before port() is used.
    ServerProcess m_server;
};

void TestServerCompression::initTestCase()
{
    // Runs once before the other tests, and a failure here skips them all. The 10,000 courses give
    // the catalogue the bulk that the size test needs.
    QVERIFY(m_server.start({QStringLiteral("--demo-courses"), QStringLiteral("10000")}));
}

void TestServerCompression::answers_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("acceptEncoding");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("gzipped");
    const QByteArray cursos = actionTarget(QStringLiteral("cursos"),
                                           {{QStringLiteral("username"), QString()},
                                            {QStringLiteral("password"), QString()},
                                            {QStringLiteral("tipoVersao"), QStringLiteral("2")}});
    const QByteArray page = "/index.php/contato?tmpl=none&user=x&passw=y";
    const QByteArray picture = "/images/cursos/seguranca.png";
    QTest::addRow("answer, gzip") << cursos << QByteArray("gzip") << QByteArray("text/xml") << true;
    QTest::addRow("answer, browser list")
        << cursos << QByteArray("gzip, deflate, br") << QByteArray("text/xml") << true;
    QTest::addRow("answer, any") << cursos << QByteArray("*") << QByteArray("text/xml") << true;
    QTest::addRow("answer, not asked") << cursos << QByteArray() << QByteArray("text/xml") << false;
    // A quality of 0 forbids gzip, so finding the word in the header is not enough; deflate is not
    // used in its place.
    QTest::addRow("answer, gzip refused")
        << cursos << QByteArray("gzip;q=0, deflate") << QByteArray("text/xml") << false;
    QTest::addRow("answer, only another coding")
        << cursos << QByteArray("br") << QByteArray("text/xml") << false;
    QTest::addRow("page, gzip") << page << QByteArray("gzip") << QByteArray("text/html") << true;
    QTest::addRow("page, not asked") << page << QByteArray() << QByteArray("text/html") << false;
    QTest::addRow("picture") << picture << QByteArray("gzip") << QByteArray("image/png") << false;
}

void TestServerCompression::answers()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, acceptEncoding);
    QFETCH(QByteArray, type);
    QFETCH(bool, gzipped);
    QList<QPair<QByteArray, QByteArray>> headers;
    // An empty column stands for a request without the header, not for a header with an empty
    // value.
    if (!acceptEncoding.isEmpty())
        headers.append({"Accept-Encoding", acceptEncoding});
    // The reference for the status and the body, fetched without the row's header; the two
    // requests must therefore give identical content.
    const HttpResponse plain = httpGet(m_server.port(), target);
    const HttpResponse r = httpGet(m_server.port(), target, headers);
    QCOMPARE(r.status, plain.status);
    QVERIFY2(r.header("content-type").startsWith(type), r.header("content-type").constData());
    QCOMPARE(r.header("content-encoding"), gzipped ? QByteArray("gzip") : QByteArray());
    // The length must count the bytes sent, so for a gzipped answer it is the compressed size.
    QCOMPARE(r.header("content-length"), QByteArray::number(r.body.size()));
    QCOMPARE(gzipped ? gunzip(r.body) : r.body, plain.body);
    // Checked on uncompressed rows as well: a cache must know that the answer depends on the
    // request header, whichever form it stored.
    if (type != "image/png")
        QCOMPARE(r.header("vary"), QByteArray("Accept-Encoding"));
}

void TestServerCompression::catalogueIsEightTimesSmaller()
{
    const QByteArray cursos = actionTarget(QStringLiteral("cursos"),
                                           {{QStringLiteral("username"), QString()},
                                            {QStringLiteral("password"), QString()},
                                            {QStringLiteral("tipoVersao"), QStringLiteral("2")}});
    const HttpResponse plain = httpGet(m_server.port(), cursos);
    const HttpResponse gz = httpGet(m_server.port(), cursos, {{"Accept-Encoding", "gzip"}});
    // Makes sure the large catalogue really came, over 300 bytes per course on average, before the
    // ratio is judged.
    QVERIFY(plain.body.size() > 3000000);
    // For a plain body of 4,000,000 bytes, the gzipped one may have at most 500,000.
    QVERIFY2(gz.body.size() * 8 <= plain.body.size(),
             qPrintable(QStringLiteral("%1 of %2").arg(gz.body.size()).arg(plain.body.size())));
}

QTEST_GUILESS_MAIN(TestServerCompression)
#include "tst_server_compression.moc"
