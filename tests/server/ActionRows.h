// The actions a learner's screens call, each with the answer elements its screen reads. The
// server's own checks and the app's reader both go through these rows, so what the server
// is held to and what the app parses cannot drift apart. Each test adds the rows only it
// needs (writes, other search words) after these.
#pragma once

#include "AcademyTestSupport.h"

#include <QStringList>
#include <QTest>

// "$U" and "$T" in a parameter's value stand for the session's user name and token.
inline Params filledFor(const Params &templ, const Session &s)
{
    Params out;
    for (auto p : templ) {
        if (p.second == QLatin1String("$U"))
            p.second = s.userName;
        else if (p.second == QLatin1String("$T"))
            p.second = s.token;
        out.append(p);
    }
    return out;
}

inline const Params kLearnerCredentials = {{QStringLiteral("username"), QStringLiteral("$U")},
                                           {QStringLiteral("password"), QStringLiteral("$T")}};
inline const QStringList kCourseFields = {QStringLiteral("id_curso"), QStringLiteral("nome"),
                                          QStringLiteral("descricao"), QStringLiteral("img")};

// Columns: action, params, the root's fields, the container and record of a list answer and
// each record's fields.
inline void addActionColumns()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("recordFields");
}

inline void addReadActionRows()
{
    using namespace Qt::StringLiterals;
    const Params &creds = kLearnerCredentials;
    const QStringList login = {u"username"_s, u"id"_s, u"pwdHash"_s, u"fullname"_s};
    QTest::addRow("userLogin") << u"userLogin"_s
                               << Params{{u"userName"_s, u"ana.souza"_s},
                                         {u"password"_s, u"academia2026"_s}}
                               << login << QString() << QString() << QStringList();
    QTest::addRow("userLogin automatic")
        << u"userLogin"_s
        << Params{{u"isAutoLogin"_s, u"1"_s}, {u"userName"_s, u"$U"_s}, {u"password"_s, u"$T"_s}}
        << login << QString() << QString() << QStringList();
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
                            << QStringList() << u"cursos"_s << u"curso"_s << kCourseFields;
    QTest::addRow("curso")
        << u"curso"_s
        << (Params{{u"course_id"_s, u"59"_s}, {u"user"_s, u"$U"_s}, {u"passw"_s, u"$T"_s}} + creds)
        << QStringList{u"descricao"_s, u"acessar_curso"_s, u"acessar_curso_url"_s,
                       u"acessar_avaliacao"_s, u"possui_curso"_s}
        << QString() << QString() << QStringList();
    QTest::addRow("meusCursos") << u"meusCursos"_s << creds << QStringList() << u"meusCursos"_s
                                << u"meuCurso"_s << kCourseFields;
    QTest::addRow("trilhas") << u"trilhas"_s << creds << QStringList() << u"trilhas"_s
                             << u"trilha"_s
                             << QStringList{u"trail_id"_s, u"trail_name"_s, u"trail_desc"_s,
                                            u"num_cursos"_s, u"status"_s};
    QTest::addRow("mensagens") << u"mensagens"_s << creds << QStringList() << u"mensagens"_s
                               << u"mensagem"_s
                               << QStringList{u"id"_s,     u"imagem"_s,   u"nome"_s,
                                              u"titulo"_s, u"mensagem"_s, u"dt_inclusao"_s};
}

// The writes whose answers carry only the envelope, with the texts each test sends.
inline void addMailRows(const QString &recoveryEmail, const QString &subject, const QString &body)
{
    using namespace Qt::StringLiterals;
    QTest::addRow("userRecuperarSenha")
        << u"userRecuperarSenha"_s << Params{{u"userEmail"_s, recoveryEmail}} << QStringList()
        << QString() << QString() << QStringList();
    QTest::addRow("enviarContato")
        << u"enviarContato"_s
        << (Params{{u"txtassunto"_s, subject}, {u"txtconteudo"_s, body}} + kLearnerCredentials)
        << QStringList() << QString() << QString() << QStringList();
}

// A track's contents with the given track id (each test reads its own track).
inline void addTrackContentsRow(const QString &trackId)
{
    using namespace Qt::StringLiterals;
    QTest::addRow("conteudosTrilha")
        << u"conteudosTrilha"_s << (kLearnerCredentials + Params{{u"trilha_id"_s, trackId}})
        << QStringList() << u"conteudosTrilha"_s << u"conteudoTrilha"_s
        << QStringList{u"content_id"_s, u"content_type"_s, u"description"_s, u"name"_s,
                       u"status"_s};
}

// The two searches with the given words: the catalogue's and my courses'.
inline void addSearchRows(const QString &catalogueWord, const QString &myCoursesWord)
{
    using namespace Qt::StringLiterals;
    QTest::addRow("buscarCursos") << u"buscarCursos"_s
                                  << (Params{{u"txtassunto"_s, catalogueWord}} +
                                      kLearnerCredentials)
                                  << QStringList() << u"cursos"_s << u"curso"_s << kCourseFields;
    QTest::addRow("buscarMeusCursos")
        << u"buscarMeusCursos"_s << (Params{{u"txtassunto"_s, myCoursesWord}} + kLearnerCredentials)
        << QStringList() << u"cursos"_s << u"curso"_s << kCourseFields;
}

// The current row asked of the server for the session.
struct AskedRow
{
    QString action;
    QStringList fields;
    QByteArray container;
    QByteArray record;
    QStringList recordFields;
    HttpResponse response;
};

inline AskedRow askRow(quint16 port, const Session &s)
{
    QFETCH(QString, action);
    QFETCH(Params, params);
    QFETCH(QStringList, fields);
    QFETCH(QString, container);
    QFETCH(QString, record);
    QFETCH(QStringList, recordFields);
    return {action,
            fields,
            container.toLatin1(),
            record.toLatin1(),
            recordFields,
            httpGet(port, actionTarget(action, filledFor(params, s)))};
}
