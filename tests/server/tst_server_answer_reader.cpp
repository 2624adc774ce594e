// Every action's answer, read by the app's own AnswerReader the way its
// screen reads it: the documents this server writes are what the app parses.
#include "AcademyTestSupport.h"
#include "ActionRows.h"

#include "net/AnswerReader.h"

#include <QTest>

using namespace Qt::StringLiterals;

// One server process and one signed-in session serve all rows of both tests. Rows run in the order
// they are added and on the same data, so a row that writes changes what later rows find.
class TestServerAnswerReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyActionReads_data();
    void everyActionReads();
    void refusalsRead_data();
    void refusalsRead();

private:
    ServerProcess m_server;
    Session m_ana;
};

// A failed check here makes QTest skip the tests, so the rows can rely on a running server and a
// usable token.
void TestServerAnswerReader::initTestCase()
{
    QVERIFY(m_server.start());
    m_ana = signIn(m_server.port(), u"ana.souza"_s, u"academia2026"_s);
    QVERIFY(!m_ana.token.isEmpty());
}

void TestServerAnswerReader::cleanupTestCase()
{
    QVERIFY(m_server.stop());
}

static Params profile(const QString &user, const QString &isEdit)
{
    Params p = {{u"username"_s, user},
                {u"email"_s, user + u"@example.com"_s},
                {u"senha"_s, u"segredo123"_s}};
    for (const char *name :
         {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo", "cep", "endereco",
          "numero", "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), QString()});
    p.append({u"isEdit"_s, isEdit});
    return p;
}

void TestServerAnswerReader::everyActionReads_data()
{
    addActionColumns();
    addReadActionRows();
    addSearchRows(u"dados"_s, u"excel"_s);
    addTrackContentsRow(u"2"_s);
    addMailRows(u"a@example.com"_s, u"Olá"_s, u"Tudo bem?"_s);
    // An empty container, as in these last three rows, means that only top-level fields are read
    // and the record loop is skipped.
    QTest::addRow("userCadastro") << u"userCadastro"_s << profile(u"leitor.novo"_s, u"0"_s)
                                  << QStringList{u"login"_s, u"hash"_s, u"userNome"_s} << QString()
                                  << QString() << QStringList();
    QTest::addRow("userRegistraCurso")
        << u"userRegistraCurso"_s << (Params{{u"course_id"_s, u"88"_s}} + kLearnerCredentials)
        << QStringList() << QString() << QString() << QStringList();
    // Added last, so the deletion cannot take a message away from a row above.
    QTest::addRow("mensagensExcluir")
        << u"mensagensExcluir"_s << (kLearnerCredentials + Params{{u"idMensagem"_s, u"1"_s}})
        << QStringList() << QString() << QString() << QStringList();
}

void TestServerAnswerReader::everyActionReads()
{
    const AskedRow row = askRow(m_server.port(), m_ana);
    const HttpResponse &r = row.response;
    QCOMPARE(r.status, 200);
    // The reader reports a document it cannot parse by throwing Unreadable. The handler turns that
    // into a failure showing the first 400 bytes of the body.
    try {
        const AnswerReader reader(r.body);
        QVERIFY2(reader.success(), qPrintable(reader.message()));
        // The returned text is dropped on purpose: the check is that reading the field does not
        // throw.
        for (const QString &f : row.fields)
            reader.text(f.toLatin1().constData());
        if (!row.container.isEmpty()) {
            const QList<AnswerRecord> items =
                reader.records(row.container.constData(), row.record.constData());
            // Without this an empty list would pass, as the loop below would read no field at all.
            QVERIFY(!items.isEmpty());
            for (const AnswerRecord &item : items) {
                for (const QString &f : row.recordFields)
                    item.text(f.toLatin1().constData());
                // A track content carries the fields of its kind too.
                if (row.action == "conteudosTrilha"_L1) {
                    // Text that is not a number becomes 0 here and is then held to the four course
                    // fields of kind 0. A kind outside 0 to 2 gets no further check.
                    const int kind = item.text("content_type").toInt();
                    if (kind == 0)
                        for (const char *f : {"id_curso", "nome_curso", "desc_curso", "img_curso"})
                            item.text(f);
                    else if (kind == 1)
                        item.text("url");
                    else if (kind == 2)
                        for (const char *f : {"id_curso", "nome_curso"})
                            item.text(f);
                }
            }
        }
    } catch (const Unreadable &) {
        QFAIL(r.body.left(400).constData());
    }
}

void TestServerAnswerReader::refusalsRead_data()
{
    QTest::addColumn<QByteArray>("target");
    const Params visitor = {{u"username"_s, QString()}, {u"password"_s, QString()}};
    QTest::addRow("visitor on messages") << actionTarget(u"mensagens"_s, visitor);
    QTest::addRow("wrong password")
        << actionTarget(u"userLogin"_s, {{u"userName"_s, u"ana.souza"_s}, {u"password"_s, u"x"_s}});
    QTest::addRow("unknown action") << actionTarget(u"naoExiste"_s, visitor);
    // Written by hand because the parameters of actionTarget are QStrings, which cannot carry a
    // lone 0xFF byte. That byte never occurs in valid UTF-8.
    QTest::addRow("broken encoding")
        << QByteArray("/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app"
                      "&appaction=buscarCursos&txtassunto=%FF&username=&password=");
}

void TestServerAnswerReader::refusalsRead()
{
    QFETCH(QByteArray, target);
    const HttpResponse r = httpGet(m_server.port(), target);
    try {
        const AnswerReader reader(r.body);
        // A refusal has to be a readable document too, with a message the app can show. The HTTP
        // status is not looked at.
        QVERIFY(!reader.success());
        QVERIFY(!reader.message().isEmpty());
    } catch (const Unreadable &) {
        QFAIL(r.body.left(400).constData());
    }
}

QTEST_GUILESS_MAIN(TestServerAnswerReader)
#include "tst_server_answer_reader.moc"
