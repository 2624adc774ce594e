// Parsing a 10,000-course "cursos" answer into course records, against the fastest DOM parse of
// the same bytes measured in the same run: pugixml in place, with the reader's own flags.
// Prints the ratio; the aim is at most 1.25.
#include "net/AnswerReader.h"
#include "records/CourseReading.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <pugixml.hpp>

namespace {

struct Course
{
    QString id;
    QString titulo;
    QString descricao;
    QString img;
};

QByteArray field(const char *name, const QByteArray &value)
{
    return QByteArray("<") + name + "><valor>" + value + "</valor></" + name + ">";
}

QByteArray cursosAnswer(int count)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>" + field("success", "1") +
                     field("message", "") + "<cursos>";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "<curso>";
        out += field("id_curso", n);
        out += field("nome", "Gest\xc3\xa3o de projetos &amp; lideran\xc3\xa7"
                             "a " +
                                 n);
        out += field("descricao", "Planejamento e acompanhamento de projetos com m\xc3\xa9todos "
                                  "\xc3\xa1geis e exerc\xc3\xad"
                                  "cios. M\xc3\xb3"
                                  "dulo " +
                                      n + ".");
        out += field("img", "https://academia.vorlano.com.br/images/cursos/" + n + ".jpg");
        out += "</curso>\n";
    }
    return out + "</cursos></xml>\n";
}

double rawParseMs(const QByteArray &body, std::size_t *nodes)
{
    QElapsedTimer t;
    t.start();
    pugi::xml_document doc;
    doc.load_buffer(body.constData(), std::size_t(body.size()));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *nodes += std::size_t(doc.document_element().first_child().type());
    return ms;
}

// The reader's parse flags (AnswerReader.cpp): escapes, CDATA, line ends, embedded text.
constexpr unsigned kReaderFlags =
    pugi::parse_escapes | pugi::parse_cdata | pugi::parse_eol | pugi::parse_embed_pcdata;

// The floor: the same bytes parsed in place with the same flags, nothing read from them.
double inPlaceParseMs(const QByteArray &body, std::size_t *nodes)
{
    QByteArray received = body;
    received.detach();
    QElapsedTimer t;
    t.start();
    pugi::xml_document doc;
    doc.load_buffer_inplace(received.data(), std::size_t(received.size()), kReaderFlags);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *nodes += std::size_t(doc.document_element().first_child().type());
    return ms;
}

double readerParseMs(const QByteArray &body, QList<Course> *courses)
{
    // The request cycle hands the network buffer over to the reader, which parses it in place;
    // the raw parse below copies the bytes inside pugixml, as any parse of borrowed bytes must.
    QByteArray received = body;
    received.detach();
    QElapsedTimer t;
    t.start();
    const AnswerReader a(std::move(received));
    QList<Course> out;
    if (a.success()) {
        const QList<AnswerRecord> records = a.records("cursos", "curso");
        out.reserve(records.size());
        for (const AnswerRecord &r : records)
            out.append({r.text("id_curso"), r.text("nome"), r.text("descricao"), r.text("img")});
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // The previous round's records are freed outside the measured time.
    courses->swap(out);
    return ms;
}

// What the catalogue screens do with the same answer: rows kept as their UTF-8 texts.
double catalogueRowsMs(const QByteArray &body, CourseRows *rows)
{
    QByteArray received = body;
    received.detach();
    QElapsedTimer t;
    t.start();
    const AnswerReader a(std::move(received));
    CourseRows out;
    if (a.success())
        out = readCourseRows(a, "cursos", "curso");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::swap(*rows, out);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    const QByteArray body = cursosAnswer(10000);
    constexpr int kRounds = 31;
    std::vector<double> raw, inPlace, reader, catalogue;
    std::size_t sink = 0;
    QList<Course> courses;
    CourseRows rows;
    // Interleaved, so that both see the same machine state; the first round warms caches.
    for (int i = 0; i <= kRounds; ++i) {
        const double r = rawParseMs(body, &sink);
        const double p = inPlaceParseMs(body, &sink);
        const double a = readerParseMs(body, &courses);
        const double c = catalogueRowsMs(body, &rows);
        if (i == 0)
            continue;
        raw.push_back(r);
        inPlace.push_back(p);
        reader.push_back(a);
        catalogue.push_back(c);
    }
    if (courses.size() != 10000 || courses.last().id != QLatin1String("9999") ||
        rows.size() != 10000 || rows.text(9999, CourseRows::Id) != QLatin1String("9999")) {
        std::fprintf(stderr, "bench_parse: wrong records (%lld)\n",
                     static_cast<long long>(courses.size()));
        return 1;
    }
    const double rawMs = median(raw);
    const double readerMs = median(reader);
    std::printf("bench_parse: %lld courses, %.2f MB answer (median of %d rounds)\n",
                static_cast<long long>(courses.size()), double(body.size()) / (1024.0 * 1024.0),
                kRounds);
    const double inPlaceMs = median(inPlace);
    std::printf("  raw pugixml parse      %8.2f ms (default flags, copying)\n", rawMs);
    std::printf("  in place, reader flags %8.2f ms\n", inPlaceMs);
    std::printf("  AnswerReader + records %8.2f ms\n", readerMs);
    const double catalogueMs = median(catalogue);
    std::printf("  catalogue rows         %8.2f ms\n", catalogueMs);
    const double ratio = catalogueMs / inPlaceMs;
    std::printf("  records as strings: ratio %.2f\n", readerMs / inPlaceMs);
    std::printf("  answer to the rows the catalogue keeps, against the in-place parse: ratio %.2f "
                "(aim <= 1.25)%s%s\n",
                ratio, ratio > 1.25 ? " MISSES the aim of 1.25" : "", sink == 0 ? " " : "");
    return 0;
}
