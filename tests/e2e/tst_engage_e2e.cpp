// Achievements, messages and support in the real app, through its inspector, against the
// reference academy server and its database file.
#include "AppCase.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace Qt::StringLiterals;

// The learner the support case registers.
const QString kLearner = u"carlos.dias"_s;

// Drives the real app through its inspector while one server, one app session and one database
// file are carried from case to case. Qt Test runs the slots in declaration order and the later
// ones rely on it: the demo learner's session serves achievements and messages, and the support
// case then signs that learner out and registers another. Screens are reached through the side
// menu and judged by the view stack, the control texts and the open alerts. The last case also
// reads the database file directly, to see what the server stored.
class tst_EngageE2e : public QObject, public AppCase
{
    Q_OBJECT

    void closeAlerts()
    {
        // The state is asked afresh on each round, so an alert that opens meanwhile is closed too.
        // A refused close makes QVERIFY return from here, which ends the loop.
        while (!call(u"state"_s).value(u"alerts"_s).toArray().isEmpty())
            QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, true}})));
    }
    QStringList titles()
    {
        QStringList out;
        // A refused request has no items and gives an empty list, which fails against the
        // non-empty lists the callers compare with.
        const QJsonObject rows = call(u"list"_s, {{u"name"_s, u"listaMensagens"_s}});
        for (const QJsonValue &row : rows.value(u"items"_s).toArray())
            out << row.toObject().value(u"titulo"_s).toString();
        return out;
    }

    // Every control of the active screen that takes taps says what it is.
    void verifyAccessibleNames()
    {
        const QJsonObject reply = call(u"a11y"_s);
        // A failing QVERIFY in a helper marks the test failed but returns only from the helper;
        // the calling slot goes on.
        QVERIFY(ok(reply));
        int interactive = 0;
        for (const QJsonValue &v : reply.value(u"controls"_s).toArray()) {
            const QJsonObject c = v.toObject();
            if (!c.value(u"interactive"_s).toBool())
                continue;
            ++interactive;
            // Trimmed, so a name made of blanks counts as missing. The failure message gives the
            // control's object name.
            QVERIFY2(!c.value(u"accessibleName"_s).toString().trimmed().isEmpty(),
                     qPrintable(c.value(u"name"_s).toString()));
        }
        // Without this, a screen reporting no interactive control would pass with nothing checked.
        QVERIFY(interactive > 0);
    }
    // Starts the app against the server, signed in as the demo learner on the home screen.
    void startSignedIn()
    {
        QVERIFY(startApp());
        // Signing in is skipped when the app opens on anything but the bare login screen; the
        // check below then decides whether that was the home screen.
        if (stack() == QStringList{u"ViewLogin"_s})
            QVERIFY(signIn());
        QCOMPARE(stack().last(), u"ViewHomeUser"_s);
    }
    // Opens the side menu and taps the entry with that label; false when it is not listed.
    bool openFromMenu(const QString &label, const QString &menuButton = u"btnMenu"_s)
    {
        if (!click(menuButton) || !idle())
            return false;
        // Looked up by label on every call, because the entries depend on the session: CADASTRE-SE
        // is tapped from the login screen, SAIR when signed in.
        const int index = menuIndex(label, u"label"_s);
        if (index < 0) {
            // Leaves the menu as it was found.
            click(menuButton);
            idle();
            return false;
        }
        // True means the tap was accepted and the app has settled, so callers read the stack
        // straight away.
        return clickItem(u"appMainMenu"_s, index) && idle();
    }

private slots:
    void initTestCase()
    {
        // The server comes first because signing in needs it. A failure here makes Qt Test skip
        // the cases.
        QVERIFY(startServer());
        startSignedIn();
    }
    void cleanupTestCase() { stopApp(); }

    void conquistasShowsTheDemoFigures()
    {
        QVERIFY(openFromMenu(u"CONQUISTAS"_s));
        QCOMPARE(stack().last(), u"ViewConquistas"_s);
        QCOMPARE(alerts(), QStringList{});
        // The demo learner's figures.
        QCOMPARE(text(u"lblNivel"_s), u"Nível 3"_s);
        QCOMPARE(text(u"lblTarvelCoins"_s), u"1250"_s);
        QCOMPARE(text(u"lblExercicios"_s), u"12 Exercícios"_s);
        QCOMPARE(text(u"lblAulasFinalizadas"_s), u"27 Aulas finalizadas"_s);
        QCOMPARE(text(u"lblCursosIniciados"_s), u"5 Cursos iniciados"_s);
        QCOMPARE(text(u"lblCursosCompletos"_s), u"2 Cursos completos"_s);
        QCOMPARE(text(u"lblFaltam012"_s), u"350"_s);
        QCOMPARE(text(u"lblFaltam032"_s), u"Especialista"_s);
        const QString certificates = text(u"lblQtdCertificados"_s);
        // The number itself is left open, but it must be positive and agree with the label: "4"
        // needs "4 Certificados". Text that is no number converts to 0 and fails.
        QVERIFY(certificates.toInt() > 0);
        QCOMPARE(text(u"lblCertificados"_s), certificates + u" Certificados"_s);

        verifyAccessibleNames();

        QVERIFY(click(u"btnVoltarTopo"_s));
        QVERIFY(idle());
    }

    void mensagensListsOpensAndDeletes()
    {
        QVERIFY(openFromMenu(u"MENSAGENS"_s));
        QCOMPARE(stack().last(), u"ViewMensagens"_s);
        // The demo learner's messages, newest first; nobody else's.
        const QStringList demo = {u"Manutenção programada"_s, u"Prazo do treinamento de LGPD"_s,
                                  u"Nova trilha de liderança"_s, u"Certificado emitido"_s,
                                  u"Bem-vinda à Academia Vorlano!"_s};
        // Comparing whole lists checks order, completeness and the absence of other messages at
        // once.
        QCOMPARE(titles(), demo);
        QCOMPARE(call(u"find"_s, {{u"name"_s, u"lblMensagem2"_s}}).value(u"visible"_s).toBool(),
                 false);

        // Opening one shows its body.
        QVERIFY(clickItem(u"listaMensagens"_s, 1));
        QVERIFY(idle());
        const QJsonObject body = call(u"find"_s, {{u"name"_s, u"lblCorpoMsg"_s}});
        QVERIFY(body.value(u"visible"_s).toBool());
        verifyAccessibleNames();
        QVERIFY2(body.value(u"text"_s).toString().startsWith(u"Ana, o treinamento LGPD"_s),
                 qPrintable(body.value(u"text"_s).toString()));

        // Deleting it stacks a fresh list without it.
        QVERIFY(ok(call(
            u"clickItem"_s,
            {{u"name"_s, u"listaMensagens"_s}, {u"index"_s, 1}, {u"part"_s, u"btnExcluir"_s}})));
        QVERIFY(idle());
        // Only the top two views are compared, so what lies beneath them does not matter.
        QCOMPARE(stack().mid(stack().size() - 2),
                 (QStringList{u"ViewMensagens"_s, u"ViewMensagens"_s}));
        QCOMPARE(alerts(), QStringList{u"mensagem excluída."_s});
        closeAlerts();
        QStringList left = demo;
        // The same index that was opened and deleted: "Prazo do treinamento de LGPD" goes, the
        // other four keep their order.
        left.removeAt(1);
        QCOMPARE(titles(), left);

        // Gone for good: the server keeps it deleted across a restart on the same file.
        QVERIFY(m_app->stop());
        m_server.stop();
        QVERIFY(startServer());
        startSignedIn();
        QVERIFY(openFromMenu(u"MENSAGENS"_s));
        QCOMPARE(titles(), left);
    }

    void suporteContactReachesTheDatabase()
    {
        // SUPORTE is in the menu of a learner signed in right after a registration.
        QVERIFY(openFromMenu(u"SAIR"_s));
        QCOMPARE(stack(), QStringList{u"ViewLogin"_s});
        QVERIFY(openFromMenu(u"CADASTRE-SE"_s, u"btnAbrirMenu"_s));
        QCOMPARE(stack().last(), u"ViewCadastre"_s);
        QVERIFY(setText(u"userFullName"_s, kLearner));
        QVERIFY(ok(call(u"setText"_s, {{u"name"_s, u"userEmail"_s},
                                       {u"text"_s, kLearner + u"@exemplo.com.br"_s}})));
        QVERIFY(setText(u"userSenha"_s, u"segredo-carlos-2026"_s));
        QVERIFY(click(u"btnCadastrar"_s));
        QVERIFY(idle());
        QCOMPARE(stack().last(), u"ViewHomeUser"_s);
        // Clears what the registration left open, so that the single alert expected after sending
        // can only come from the sending.
        closeAlerts();

        QVERIFY(openFromMenu(u"SUPORTE"_s));
        QCOMPARE(stack().last(), u"ViewSuporte"_s);
        QCOMPARE(call(u"list"_s, {{u"name"_s, u"listaPerguntas"_s}}).value(u"count"_s).toInt(), 7);
        verifyAccessibleNames();
        // The leading space, the &, = and ? signs, the accents and the line break must all reach
        // the database unchanged; trimming or a missing escape would show in the comparisons
        // below.
        const QString subject = u" Certificado & nota = 70? #2"_s;
        const QString message = u"Olá! Onde encontro meu certificado?\nObrigada."_s;
        QVERIFY(setText(u"msgAssunto"_s, subject));
        QVERIFY(setText(u"msgBody"_s, message));
        // The button sits below the questions: scrolled to as a learner would.
        bool sent = false;
        // Each refused tap is followed by one swipe up, for at most eight tries; the first
        // accepted tap ends the loop.
        for (int i = 0; i < 8 && !sent; ++i) {
            const QJsonObject r = call(u"click"_s, {{u"name"_s, u"btnEnviar"_s}});
            sent = r.value(u"ok"_s).toBool();
            if (!sent)
                QVERIFY(ok(call(u"swipe"_s,
                                {{u"name"_s, u"lblTituloContato"_s}, {u"direction"_s, u"up"_s}})));
        }
        QVERIFY(sent);
        QVERIFY(idle());
        QCOMPARE(alerts().size(), 1);
        QVERIFY2(alerts().first().startsWith(u"mensagem enviada"_s), qPrintable(alerts().first()));
        closeAlerts();
        QCOMPARE(text(u"msgAssunto"_s), subject);

        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"academy"_s);
        db.setDatabaseName(dbFile());
        // Has to be set before open() to take effect. Read-only, so the check cannot alter the
        // server's file.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        QVERIFY(db.open());
        {
            // The inner scope destroys the query before the connection is removed; Qt requires
            // that no query or handle still uses it.
            QSqlQuery q(db);
            QVERIFY(q.exec(u"SELECT u.username, c.assunto, c.conteudo, c.created_at FROM contacts c"
                           " JOIN users u ON u.id = c.user_id"_s));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), kLearner);
            QCOMPARE(q.value(1).toString(), subject);
            QCOMPARE(q.value(2).toString(), message);
            QVERIFY(q.value(3).toLongLong() > 0);
            // Exactly one contact is stored: the tap sent the message once.
            QVERIFY(!q.next());
        }
        db.close();
        // Drops the last handle on the connection, without which removeDatabase() would warn that
        // it is still in use.
        db = {};
        QSqlDatabase::removeDatabase(u"academy"_s);
    }
};

// No GUI application is needed here, since the screens live in the app's own process.
QTEST_GUILESS_MAIN(tst_EngageE2e)
#include "tst_engage_e2e.moc"
