// Every action's answer, read by the app's own AnswerReader the way its
// screen reads it: the documents this server writes are what the app parses.
#include "AcademyTestSupport.h"

#include "net/AnswerReader.h"

#include <QTest>

using namespace Qt::StringLiterals;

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
    QTest::addColumn<QString>("action");
    QTest::addColumn<Params>("params"); // "$U"/"$T": Ana's user name and token
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("recordFields");
    const Params creds = {{u"username"_s, u"$U"_s}, {u"password"_s, u"$T"_s}};
    const QStringList course = {u"id_curso"_s, u"nome"_s, u"descricao"_s, u"img"_s};
    const QStringList login = {u"username"_s, u"id"_s, u"pwdHash"_s, u"fullname"_s};
    QTest::addRow("userLogin") << u"userLogin"_s
                               << Params{{u"userName"_s, u"ana.souza"_s},
                                         {u"password"_s, u"academia2026"_s}}
                               << login << QString() << QString() << QStringList();
    QTest::addRow("userLogin automatic")
        << u"userLogin"_s
        << Params{{u"isAutoLogin"_s, u"1"_s}, {u"userName"_s, u"$U"_s}, {u"password"_s, u"$T"_s}}
        << login << QString() << QString() << QStringList();
    QTest::addRow("userRecuperarSenha")
        << u"userRecuperarSenha"_s << Params{{u"userEmail"_s, u"a@example.com"_s}} << QStringList()
        << QString() << QString() << QStringList();
    QTest::addRow("userCadastro") << u"userCadastro"_s << profile(u"leitor.novo"_s, u"0"_s)
                                  << QStringList{u"login"_s, u"hash"_s, u"userNome"_s} << QString()
                                  << QString() << QStringList();
    QTest::addRow("userEditarCadastro")
        << u"userEditarCadastro"_s << creds
        << QStringList{u"username"_s, u"email"_s,   u"primeiroNome"_s, u"sobrenome"_s,
                       u"dataNasc"_s, u"empresa"_s, u"cargo"_s,        u"cep"_s,
                       u"endereco"_s, u"numero"_s,  u"complemento"_s,  u"bairro"_s,
                       u"estado"_s,   u"cidade"_s,  u"pais"_s}
        << QString() << QString() << QStringList();
    QTest::addRow("cursosLancamento")
        << u"cursosLancamento"_s << creds << QStringList() << u"cursosLancamento"_s
        << u"cursoLancamento"_s
        << QStringList{u"id"_s, u"nome"_s, u"descricao"_s, u"img"_s, u"tem_curso"_s};
    QTest::addRow("conquistasTarvel")
        << u"conquistasTarvel"_s << creds
        << QStringList{u"qtdCertificados"_s,     u"tarvelCoins"_s,        u"nivel"_s,
                       u"qtdExercicios"_s,       u"qtdCursosIniciados"_s, u"qtdAulasFinalizadas"_s,
                       u"qtdCursosConcluidos"_s, u"pontosProxNivel"_s,    u"proxNivelName"_s}
        << QString() << QString() << QStringList();
    QTest::addRow("cursos") << u"cursos"_s << (creds + Params{{u"tipoVersao"_s, u"2"_s}})
                            << QStringList() << u"cursos"_s << u"curso"_s << course;
    QTest::addRow("buscarCursos") << u"buscarCursos"_s
                                  << (Params{{u"txtassunto"_s, u"dados"_s}} + creds)
                                  << QStringList() << u"cursos"_s << u"curso"_s << course;
    QTest::addRow("curso")
        << u"curso"_s
        << (Params{{u"course_id"_s, u"59"_s}, {u"user"_s, u"$U"_s}, {u"passw"_s, u"$T"_s}} + creds)
        << QStringList{u"descricao"_s, u"acessar_curso"_s, u"acessar_curso_url"_s,
                       u"acessar_avaliacao"_s, u"possui_curso"_s}
        << QString() << QString() << QStringList();
    QTest::addRow("userRegistraCurso")
        << u"userRegistraCurso"_s << (Params{{u"course_id"_s, u"88"_s}} + creds) << QStringList()
        << QString() << QString() << QStringList();
    QTest::addRow("meusCursos") << u"meusCursos"_s << creds << QStringList() << u"meusCursos"_s
                                << u"meuCurso"_s << course;
    QTest::addRow("buscarMeusCursos")
        << u"buscarMeusCursos"_s << (Params{{u"txtassunto"_s, u"excel"_s}} + creds) << QStringList()
        << u"cursos"_s << u"curso"_s << course;
    QTest::addRow("trilhas") << u"trilhas"_s << creds << QStringList() << u"trilhas"_s
                             << u"trilha"_s
                             << QStringList{u"trail_id"_s, u"trail_name"_s, u"trail_desc"_s,
                                            u"num_cursos"_s, u"status"_s};
    QTest::addRow("conteudosTrilha")
        << u"conteudosTrilha"_s << (creds + Params{{u"trilha_id"_s, u"2"_s}}) << QStringList()
        << u"conteudosTrilha"_s << u"conteudoTrilha"_s
        << QStringList{u"content_id"_s, u"content_type"_s, u"description"_s, u"name"_s,
                       u"status"_s};
    QTest::addRow("mensagens") << u"mensagens"_s << creds << QStringList() << u"mensagens"_s
                               << u"mensagem"_s
                               << QStringList{u"id"_s,     u"imagem"_s,   u"nome"_s,
                                              u"titulo"_s, u"mensagem"_s, u"dt_inclusao"_s};
    QTest::addRow("mensagensExcluir")
        << u"mensagensExcluir"_s << (creds + Params{{u"idMensagem"_s, u"1"_s}}) << QStringList()
        << QString() << QString() << QStringList();
    QTest::addRow("enviarContato")
        << u"enviarContato"_s
        << (Params{{u"txtassunto"_s, u"Olá"_s}, {u"txtconteudo"_s, u"Tudo bem?"_s}} + creds)
        << QStringList() << QString() << QString() << QStringList();
}

void TestServerAnswerReader::everyActionReads()
{
    QFETCH(QString, action);
    QFETCH(Params, params);
    QFETCH(QStringList, fields);
    QFETCH(QString, container);
    QFETCH(QString, record);
    QFETCH(QStringList, recordFields);
    for (auto &p : params) {
        if (p.second == "$U"_L1)
            p.second = m_ana.userName;
        else if (p.second == "$T"_L1)
            p.second = m_ana.token;
    }
    const HttpResponse r = httpGet(m_server.port(), actionTarget(action, params));
    QCOMPARE(r.status, 200);
    try {
        const AnswerReader reader(r.body);
        QVERIFY2(reader.success(), qPrintable(reader.message()));
        for (const QString &f : fields)
            reader.text(f.toLatin1().constData());
        if (!container.isEmpty()) {
            const QList<AnswerRecord> items =
                reader.records(container.toLatin1().constData(), record.toLatin1().constData());
            QVERIFY(!items.isEmpty());
            for (const AnswerRecord &item : items) {
                for (const QString &f : recordFields)
                    item.text(f.toLatin1().constData());
                // A track content carries the fields of its kind too.
                if (action == "conteudosTrilha"_L1) {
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
        QVERIFY(!reader.success());
        QVERIFY(!reader.message().isEmpty());
    } catch (const Unreadable &) {
        QFAIL(r.body.left(400).constData());
    }
}

QTEST_GUILESS_MAIN(TestServerAnswerReader)
#include "tst_server_answer_reader.moc"
