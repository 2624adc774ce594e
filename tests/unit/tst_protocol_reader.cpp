// AnswerReader: the answer document and every way of not being one.
#include "net/AnswerReader.h"
#include "records/CourseReading.h"

#include <QStringEncoder>

#include <QTest>

// Two layers are tested: AnswerReader with its AnswerRecords, which look fields up by name, and
// readCourseRows(), which turns the course records into a table of texts. Both signal a document
// they cannot use by throwing Unreadable. The tests share no state; each builds its own document.
class tst_protocol_reader : public QObject
{
    Q_OBJECT

private slots:
    void readsFieldValues();
    void success_data();
    void success();
    void unreadable_data();
    void unreadable();
    void records_data();
    void records();
    void recordFieldMissingIsUnreadable();
    void nestedRecords();
    void costlyDocumentsAreUnreadable_data();
    void costlyDocumentsAreUnreadable();
    void theLargestCatalogueIsRead();
    void courseRows_data();
    void courseRows();
    void courseRowsOfOddRecords_data();
    void courseRowsOfOddRecords();
    void compactedRowsKeepEqualTextsOnce();
};

namespace {

// Wraps the fields in the one root name that the reader accepts; the row with another root in
// unreadable_data() is refused.
QByteArray doc(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml>" + inner + "</xml>";
}

// The value is inserted as it stands, so a caller must escape markup itself or pass CDATA, as
// readsFieldValues() does.
QByteArray field(const QByteArray &name, const QByteArray &valor)
{
    return "<" + name + "><valor>" + valor + "</valor></" + name + ">";
}

} // namespace

void tst_protocol_reader::readsFieldValues()
{
    // One document with the forms a value can take: plain, escaped, CDATA, empty and accented.
    const AnswerReader a(doc(field("success", "1") + field("message", "Bem-vindo &amp; boa sorte") +
                             field("nome", "<![CDATA[Ana <Maria>]]>") + "<vazio><valor/></vazio>" +
                             field("acento", "ação")));
    QCOMPARE(a.text("success"), QStringLiteral("1"));
    QCOMPARE(a.message(), QStringLiteral("Bem-vindo & boa sorte"));
    QCOMPARE(a.text("nome"), QStringLiteral("Ana <Maria>"));
    // An empty valor is an empty text. That differs from a missing valor, which is Unreadable.
    QCOMPARE(a.text("vazio"), QString());
    QCOMPARE(a.text("acento"), QStringLiteral("ação"));
}

void tst_protocol_reader::success_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    QTest::addRow("1") << QByteArray("1") << true;
    QTest::addRow("1 with spaces") << QByteArray(" 1 ") << true;
    // The value is compared as a number, so spaces around it and a decimal form still mean
    // success.
    QTest::addRow("1.0 is the number 1") << QByteArray("1.0") << true;
    QTest::addRow("0") << QByteArray("0") << false;
    QTest::addRow("2") << QByteArray("2") << false;
    QTest::addRow("-1") << QByteArray("-1") << false;
    QTest::addRow("empty") << QByteArray("") << false;
    // A text that is no number counts as a refusal, not as an unreadable answer; an empty value
    // does too.
    QTest::addRow("text") << QByteArray("true") << false;
}

void tst_protocol_reader::success()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    const AnswerReader a(doc(field("success", value) + field("message", "m")));
    QCOMPARE(a.success(), expected);
}

void tst_protocol_reader::unreadable_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray ok = field("success", "1") + field("message", "ok");
    QTest::addRow("empty") << QByteArray();
    // The closing root tag is missing. The success field before it is complete, but that does not
    // save the document.
    QTest::addRow("malformed") << QByteArray("<xml><success><valor>1</valor></success>");
    // Well-formed markup, so the root name is what gives it away.
    QTest::addRow("not xml at all") << QByteArray("<html><body>Erro 500</body></html>");
    QTest::addRow("plain text") << QByteArray("Fatal error: database");
    QTest::addRow("root is not xml") << QByteArray("<root>" + ok + "</root>");
    // success() needs the message as well, so a document with a good success field alone is
    // refused.
    QTest::addRow("message missing") << doc(field("success", "1"));
    QTest::addRow("success missing") << doc(field("message", "ok"));
    QTest::addRow("success without valor") << doc("<success>1</success>" + field("message", "ok"));
    QTest::addRow("message without valor") << doc(field("success", "1") + "<message/>");
    // The valor must be a direct child of its field. A search through all descendants would
    // wrongly accept this one.
    QTest::addRow("valor one level too deep")
        << doc("<success><x><valor>1</valor></x></success>" + field("message", "ok"));
}

// success() reads message and success; any miss on the way is Unreadable.
void tst_protocol_reader::unreadable()
{
    QFETCH(QByteArray, body);
    // Built outside the check, so the constructor must accept any body without throwing. The error
    // appears at the first question asked.
    const AnswerReader a(body);
    QVERIFY_THROWS_EXCEPTION(Unreadable, a.success());
}

void tst_protocol_reader::records_data()
{
    QTest::addColumn<QByteArray>("container");
    QTest::addColumn<QStringList>("ids");
    const auto curso = [](const QByteArray &id) {
        return "<curso>" + field("id_curso", id) + "</curso>";
    };
    const auto ids = [](const char *list) {
        return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::addRow("single record is a list of one")
        << QByteArray("<cursos>" + curso("7") + "</cursos>") << ids("7");
    QTest::addRow("many in document order")
        << QByteArray("<cursos>" + curso("3") + curso("1") + curso("2") + "</cursos>")
        << ids("3 1 2");
    // A `total` between the records neither ends the list nor takes a place in it.
    QTest::addRow("other elements skipped")
        << QByteArray("<cursos>" + curso("1") + "<total><valor>2</valor></total>" + curso("2") +
                      "</cursos>")
        << ids("1 2");
    // An empty container is a valid list of none. A container that is absent throws instead, as
    // recordFieldMissingIsUnreadable() checks.
    QTest::addRow("empty container") << QByteArray("<cursos/>") << QStringList{};
}

void tst_protocol_reader::records()
{
    QFETCH(QByteArray, container);
    QFETCH(QStringList, ids);
    const AnswerReader a(doc(field("success", "1") + field("message", "") + container));
    QStringList got;
    for (const AnswerRecord &r : a.records("cursos", "curso"))
        got << r.text("id_curso");
    QCOMPARE(got, ids);
}

void tst_protocol_reader::recordFieldMissingIsUnreadable()
{
    const AnswerReader a(doc(field("success", "1") + field("message", "") + "<cursos><curso>" +
                             field("id_curso", "1") + "<nome/></curso></cursos>"));
    // Listing the records does not look at their fields, so a faulty record is still listed and
    // throws when the missing field is asked for.
    const QList<AnswerRecord> list = a.records("cursos", "curso");
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].text("id_curso"), QStringLiteral("1"));
    // The element is there but has no valor; the next line asks for one that is not there at all.
    // Both end the same way.
    QVERIFY_THROWS_EXCEPTION(Unreadable, list[0].text("nome"));
    QVERIFY_THROWS_EXCEPTION(Unreadable, list[0].text("img"));
    QVERIFY_THROWS_EXCEPTION(Unreadable, a.records("trilhas", "trilha"));
}

void tst_protocol_reader::nestedRecords()
{
    // The document has neither success nor message: records() does not ask for them, unlike
    // success().
    const AnswerReader a(doc("<trilhas><trilha>" + field("id", "5") + "<itens><item>" +
                             field("t", "a") + "</item><item>" + field("t", "b") +
                             "</item></itens></trilha></trilhas>"));
    const QList<AnswerRecord> trilhas = a.records("trilhas", "trilha");
    QCOMPARE(trilhas.size(), 1);
    // A record offers the same list call as the reader and searches inside itself, so the items
    // found are this trilha's.
    const QList<AnswerRecord> itens = trilhas[0].records("itens", "item");
    QCOMPARE(itens.size(), 2);
    QCOMPARE(itens[1].text("t"), QStringLiteral("b"));
    QVERIFY_THROWS_EXCEPTION(Unreadable, trilhas[0].records("videos", "video"));
}

void tst_protocol_reader::costlyDocumentsAreUnreadable_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray head = field("success", "1") + field("message", "ok");
    // About 2.4 MB, less than the catalogue of 3.5 MB that must stay readable. The number of nodes
    // makes this one costly, not its bytes.
    QTest::addRow("600,000 tiny elements") << doc(head + QByteArray("<a/>").repeated(600000));
    // The same number of elements, but each inside the one before, so the depth is 600,000 too.
    QTest::addRow("600,000 nested elements")
        << doc(head + QByteArray("<a>").repeated(600000) + QByteArray("</a>").repeated(600000));
    // Here the texts add to the load: 300,000 of them beside 500,001 elements.
    QTest::addRow("text between 300,000 elements")
        << doc(head + QByteArray("<a/>x").repeated(300000) + QByteArray("<b/>").repeated(200001));
}

// Counted as unreadable (code 1), whatever the fields it also holds.
void tst_protocol_reader::costlyDocumentsAreUnreadable()
{
    QFETCH(QByteArray, body);
    // As in unreadable(), the constructor takes the body quietly and success() throws, although
    // both of its fields stand at the front of the document.
    const AnswerReader a(body);
    QVERIFY_THROWS_EXCEPTION(Unreadable, a.success());
}

// The catalogue of 10,000 courses as the server sends it (3.5 MB) stays readable.
void tst_protocol_reader::theLargestCatalogueIsRead()
{
    QByteArray cursos;
    const QByteArray description = QByteArray("Transforme dados brutos em informações para "
                                              "decisão com tabelas dinâmicas. ")
                                       .repeated(2);
    // Each course is nine elements, the record and four fields with a valor each, so about 90,000
    // in all. That is far below the 600,000 refused above; a limit on nodes has to lie between the
    // two.
    for (int i = 0; i < 10000; ++i) {
        cursos += "<curso>" + field("id_curso", QByteArray::number(i)) +
                  field("nome", "Curso número " + QByteArray::number(i)) +
                  field("descricao", description) +
                  field("img", "https://academia.example/images/cursos/c.png") + "</curso>";
    }
    const QByteArray body = doc(field("success", "1") + field("message", "cursos disponíveis.") +
                                "<cursos>" + cursos + "</cursos>");
    // Keeps the test honest: if the sample text were shortened, the document would no longer stand
    // for a large catalogue.
    QVERIFY(body.size() > 3 * 1000 * 1000);
    const AnswerReader a(body);
    QVERIFY(a.success());
    const QList<AnswerRecord> records = a.records("cursos", "curso");
    QCOMPARE(records.size(), 10000);
    // The last record shows that the list was not cut off on the way, and its accent that the text
    // is still decoded properly.
    QCOMPARE(records.last().text("nome"), QStringLiteral("Curso número 9999"));
}

void tst_protocol_reader::courseRows_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray head = field("success", "1") + field("message", "");
    // The first record has its fields in the usual order with an escape and two empty values, the
    // second has them reversed with CDATA, and a foreign element stands between them.
    const QByteArray rows =
        "<cursos><curso>" + field("id_curso", "1") + field("nome", "Gestão &amp; liderança") +
        field("descricao", "") + "<img><valor/></img></curso><total><valor>2</valor></total>" +
        "<curso>" + field("img", "b.png") + field("descricao", "<![CDATA[<b>Segunda</b>]]>") +
        field("nome", "Dois") + field("id_curso", "2") + "</curso></cursos>";
    QTest::addRow("UTF-8, parsed in place") << doc(head + rows);
    // Converted to UTF-8 by the parser: its texts are not in the body's bytes.
    const QString text =
        QString::fromUtf8(doc(head + rows))
            .replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    // The byte order mark tells the parser which UTF-16 it is given; the XML declaration just says
    // "UTF-16".
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::addRow("UTF-16, converted") << QByteArray(utf16.encode(text));
}

// Rows in document order, fields in any order, escapes and CDATA read, empty values empty;
// the same once compacted.
void tst_protocol_reader::courseRows()
{
    QFETCH(QByteArray, body);
    // Declared outside the block so that the rows remain after the reader is destroyed. Rows that
    // merely pointed into the reader's buffer would fail the checks below.
    CourseRows rows;
    {
        // The rows outlive their reader.
        const AnswerReader a(body);
        QVERIFY(a.success());
        rows = readCourseRows(a, "cursos", "curso");
    }
    // Run twice, before and after compact(), to hold both forms to the same texts.
    const auto check = [&] {
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.text(0, CourseRows::Id), QStringLiteral("1"));
        // The title column is filled from the `nome` element.
        QCOMPARE(rows.text(0, CourseRows::Titulo), QStringLiteral("Gestão & liderança"));
        QCOMPARE(rows.text(0, CourseRows::Descricao), QString());
        QCOMPARE(rows.text(0, CourseRows::Img), QString());
        QCOMPARE(rows.text(1, CourseRows::Id), QStringLiteral("2"));
        QCOMPARE(rows.text(1, CourseRows::Titulo), QStringLiteral("Dois"));
        QCOMPARE(rows.text(1, CourseRows::Descricao), QStringLiteral("<b>Segunda</b>"));
        QCOMPARE(rows.text(1, CourseRows::Img), QStringLiteral("b.png"));
        // No record here has this field. It reads as empty, whereas a missing id, name,
        // description or picture makes the whole reading throw.
        QCOMPARE(rows.text(1, CourseRows::TemCurso), QString());
        // Row 2 is one past the end of two rows, and gives an empty text instead of an error.
        QCOMPARE(rows.text(2, CourseRows::Id), QString());
    };
    check();
    // A failed QCOMPARE leaves the lambda alone, so the test has to stop here itself.
    if (QTest::currentTestFailed())
        return;
    // Compacted once shown: the same texts.
    rows.compact();
    check();
}

void tst_protocol_reader::courseRowsOfOddRecords_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("rows"); // id|nome|descricao|img; none: unreadable
    const auto curso = [](const QByteArray &fields) { return "<curso>" + fields + "</curso>"; };
    const QByteArray rest = field("descricao", "d") + field("img", "i");
    // The two fields that most rows do not vary, kept together at the end of the record.
    QTest::addRow("a name that starts like the field's is another element")
        << curso(field("id_curso", "1") + field("nomee", "x") + field("nom", "y") +
                 field("nome", "n") + rest)
        << QStringList{"1|n|d|i"};
    // In order, the search goes on from the id just read and passes over its twin on the way to
    // the name.
    QTest::addRow("a field twice in a row: the first")
        << curso(field("id_curso", "1") + field("id_curso", "2") + field("nome", "n") + rest)
        << QStringList{"1|n|d|i"};
    // Out of order, the field after the one read before is taken where it has the name.
    QTest::addRow("a field twice around another: the one after the field before it")
        << curso(field("nome", "a") + field("id_curso", "1") + field("nome", "b") + rest)
        << QStringList{"1|b|d|i"};
    // The parser turns these into nodes between the fields, so a search that took the next node
    // for the next field would fail here.
    QTest::addRow("text, comments and blanks between the fields")
        << curso(" " + field("id_curso", "1") + "<!-- c -->\n" + field("nome", "n") + "txt" + rest)
        << QStringList{"1|n|d|i"};
    // The valor need not be the first child, but it must be a child: the `x` before it is skipped
    // together with its text.
    QTest::addRow("the valor after text or another element")
        << curso(field("id_curso", "1") + "<nome>t<valor>n</valor></nome>" +
                 "<descricao><x>y</x><valor>d</valor></descricao>" + field("img", "i"))
        << QStringList{"1|n|d|i"};
    QTest::addRow("the first of two valor")
        << curso(field("id_curso", "1") + "<nome><valor>a</valor><valor>b</valor></nome>" + rest)
        << QStringList{"1|a|d|i"};
    // Names are compared whole. The element with a longer name and the one named like the
    // container are both passed over, although each holds an id.
    QTest::addRow("an element named like the record's is no record")
        << "<cursoX>" + field("id_curso", "0") + "</cursoX>" +
               curso(field("id_curso", "1") + field("nome", "n") + rest) + "<cursos>" +
               field("id_curso", "2") + "</cursos>"
        << QStringList{"1|n|d|i"};
    // The text stands directly in the field. It is not taken as a value, and the row becomes
    // unreadable.
    QTest::addRow("a field without its valor")
        << curso(field("id_curso", "1") + "<nome>n</nome>" + rest) << QStringList{};
    QTest::addRow("a field with a valor of another name")
        << curso(field("id_curso", "1") + "<nome><valores>n</valores></nome>" + rest)
        << QStringList{};
    // The first record is complete, yet no rows come back: one bad record makes the whole list
    // unreadable, so a caller never gets a partial one.
    QTest::addRow("one record of many lacks a field")
        << curso(field("id_curso", "1") + field("nome", "n") + rest) +
               curso(field("id_curso", "2") + rest)
        << QStringList{};
}

// Records as no server sends them: the same rows as the straight case wherever the fields can
// be found, and none at all where one cannot.
void tst_protocol_reader::courseRowsOfOddRecords()
{
    QFETCH(QByteArray, records);
    QFETCH(QStringList, rows);
    const AnswerReader a(
        doc(field("success", "1") + field("message", "") + "<cursos>" + records + "</cursos>"));
    // An empty expectation stands for the exception, so a row of this table cannot describe a
    // valid list without records.
    if (rows.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(Unreadable, readCourseRows(a, "cursos", "curso"));
        return;
    }
    const CourseRows got = readCourseRows(a, "cursos", "curso");
    QStringList texts;
    for (qsizetype row = 0; row < got.size(); ++row) {
        // Joined in the order id, name, description, picture, to match the expected strings.
        texts << QStringList{got.text(row, CourseRows::Id), got.text(row, CourseRows::Titulo),
                             got.text(row, CourseRows::Descricao), got.text(row, CourseRows::Img)}
                     .join(QLatin1Char('|'));
    }
    QCOMPARE(texts, rows);
}

// Classes of one course repeat its description and picture: once compacted, each distinct text
// is kept once, and every row still reads its own.
void tst_protocol_reader::compactedRowsKeepEqualTextsOnce()
{
    // The literal is split because a hex escape takes every hex digit after it: an "a" straight
    // after \xa7 or a "c" after \xad would become part of the number.
    const QByteArray descricao = "Curso complementar sobre lideran\xc3\xa7"
                                 "a, com exerc\xc3\xad"
                                 "cios &amp; casos.";
    const QByteArray img = "https://academia.vorlano.com.br/images/cursos/lideranca.jpg";
    QByteArray records;
    constexpr int kRows = 40;
    for (int i = 0; i < kRows; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Every third row has a picture of its own; "1" is an id and a title too.
        records += "<curso>" + field("id_curso", n) + field("nome", i == 1 ? "1" : "Turma " + n) +
                   field("descricao", descricao) + field("img", i % 3 == 0 ? img + "?" + n : img) +
                   "</curso>";
    }
    const AnswerReader a(
        doc(field("success", "1") + field("message", "") + "<cursos>" + records + "</cursos>"));
    CourseRows rows = readCourseRows(a, "cursos", "curso");
    // The rows are compacted before anything is read, so all the comparisons below run on the
    // shared texts.
    rows.compact();
    QCOMPARE(rows.size(), qsizetype(kRows));
    // The expected size is built up from here: each distinct text adds its UTF-8 bytes and a
    // closing NUL. The column that the records lack is empty in every row and costs just this one
    // byte.
    qsizetype distinct = 1; // the NUL every empty text shares
    // The table keeps decoded texts, so the escape must be counted as one character and not as
    // five.
    const QString shownDescricao = QString::fromUtf8(descricao).replace("&amp;", "&");
    for (int i = 0; i < kRows; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray nome = i == 1 ? "1" : "Turma " + n;
        const QByteArray picture = i % 3 == 0 ? img + "?" + n : img;
        QCOMPARE(rows.text(i, CourseRows::Id), QString::fromLatin1(n));
        QCOMPARE(rows.text(i, CourseRows::Titulo), QString::fromLatin1(nome));
        QCOMPARE(rows.text(i, CourseRows::Descricao), shownDescricao);
        QCOMPARE(rows.text(i, CourseRows::Img), QString::fromLatin1(picture));
        // Row 0 adds 2 bytes for "0", 8 for "Turma 0" and its own picture with a NUL. Row 1 adds 2
        // bytes for "1" alone: its title is the same text and its picture is the common one. Row 2
        // adds 2 + 8 = 10.
        distinct +=
            n.size() + 1 + (i == 1 ? 0 : nome.size() + 1) + (i % 3 == 0 ? picture.size() + 1 : 0);
    }
    // The description shared by all rows and the picture shared by the 26 rows without their own
    // are each added once. The description is measured in UTF-8, where its accented letters take
    // two bytes.
    distinct += shownDescricao.toUtf8().size() + 1 + img.size() + 1;
    // An exact comparison: a text stored twice would make the table larger than this, and reading
    // the texts back above shows that none was lost.
    QCOMPARE(rows.textBytes(), distinct);
}

// Reading a document needs no event loop, so these tests run without an application object.
QTEST_APPLESS_MAIN(tst_protocol_reader)
#include "tst_protocol_reader.moc"
