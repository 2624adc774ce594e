// The support screen against a scripted academy site: the built-in questions, one unfolded
// at a time, the contact form's checks, the exact request and every answer case.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewSuporte.h"
#include "vorlano_tarvel.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace {

// The percent-encoded form of the name and hash that init() signs in with: + becomes %2B, /
// becomes %2F and = becomes %3D, while the dot stays. It starts with & because it follows the
// form's fields. Change it together with init().
const QByteArray kCredentials = "&username=ana.souza&password=h4sh%2B%2F%3D";

} // namespace

// ShellCase brings the running app, the fake server and the helpers that open a screen, wait for
// an answer and list the open alerts. The tests drive the screen through its handlers and then
// compare the alerts, the requests received and the form's texts.
class tst_Suporte : public QObject, public ShellCase
{
    Q_OBJECT

    // Nothing loads on opening: settling is only the stand-in view.
    ViewSuporte *openSupport() { return open<ViewSuporte>(QStringLiteral("ViewSuporte")); }
    // Sends the form and waits for its answer to be handled.
    bool send(ViewSuporte *screen)
    {
        // The result is handed back for the caller to check with QVERIFY: used in here, that macro
        // would leave only this helper and the test would carry on.
        return sent([screen] { screen->btnEnviar_clickHandler(); });
    }

private slots:
    // Qt Test runs this before each test function and, for those with data, before each row, so no
    // row sees the alerts, texts or requests of another.
    void init()
    {
        startShell();
        // The hash holds characters with a meaning of their own in a query, so a request built
        // without encoding would not match kCredentials.
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh+/="));
    }
    // Runs after a failed row as well, so the next one starts from a closed shell.
    void cleanup() { endCase(); }

    // Seven questions, built with the screen (before any frame), nothing sent on opening.
    void questionsBuiltIn()
    {
        ViewSuporte *screen = openSupport();
        QVERIFY(screen);
        const QList<QuestionRecord> questions = screen->listaPerguntas()->records();
        QCOMPARE(questions.size(), 7);
        QCOMPARE(screen->listaPerguntas()->rowCount(), 7);
        for (const QuestionRecord &q : questions) {
            // One sentence ending in a question mark; an answer of one to three sentences.
            QVERIFY2(q.title.endsWith(QLatin1Char('?')), qPrintable(q.title));
            // Together with the check above, the only question mark is the last character.
            QCOMPARE(q.title.count(QLatin1Char('?')), 1);
            QVERIFY2(!q.title.contains(QStringLiteral(". ")), qPrintable(q.title));
            // Counts end marks followed by white space or the end of the text. A dot inside a
            // number or an address is not counted, and "..." counts once, by its last dot.
            const qsizetype sentences =
                q.desc.count(QRegularExpression(QStringLiteral("[.!?](\\s|$)")));
            QVERIFY2(sentences >= 1 && sentences <= 3, qPrintable(q.desc));
        }
        // These spot checks tie some questions to their positions, so reordering the list fails
        // here even if the texts stay the same.
        QVERIFY(questions.at(0).title.contains(QStringLiteral("horário")));
        QVERIFY(questions.at(1).title.contains(QStringLiteral("lançados depois")));
        QVERIFY(questions.at(3).title.contains(QStringLiteral("certificado")));
        QVERIFY(questions.at(5).title.contains(QStringLiteral("prazo")));
        QVERIFY(questions.at(5).desc.contains(QStringLiteral("Vorlano")));
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(!app->alreadyWaiting());
    }

    void oneQuestionUnfoldedAtATime()
    {
        ViewSuporte *screen = openSupport();
        QVERIFY(screen);
        // -1 stands for no question unfolded, the state on opening.
        QCOMPARE(screen->selectedIndex(), -1);
        screen->listaPerguntas_changeHandler(2);
        QCOMPARE(screen->selectedIndex(), 2);
        // Unfolding another question replaces the index, so the earlier one needs no separate
        // folding.
        screen->listaPerguntas_changeHandler(4);
        QCOMPARE(screen->selectedIndex(), 4);
        // Seven questions have the indexes 0 to 6, so 7 is just past the end: it is ignored and
        // question 4 stays unfolded.
        screen->listaPerguntas_changeHandler(7);
        QCOMPARE(screen->selectedIndex(), 4);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("assunto");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("alert");
        QTest::addRow("no subject") << ""
                                    << "Olá"
                                    << "campo assunto vazio";
        // White space alone counts as empty, so the check cannot be a plain test for an empty
        // text.
        QTest::addRow("blanks only as subject") << "   \t"
                                                << "Olá"
                                                << "campo assunto vazio";
        QTest::addRow("no message") << "Dúvida"
                                    << ""
                                    << "campo mensagem vazio";
        QTest::addRow("blank lines as message") << "Dúvida"
                                                << "\n \n"
                                                << "campo mensagem vazio";
        // Both fields missing give one alert that names both, not one alert after the other.
        QTest::addRow("neither") << " "
                                 << ""
                                 << "campos assunto e mensagem vazios";
    }
    void validation()
    {
        QFETCH(QString, assunto);
        QFETCH(QString, corpo);
        QFETCH(QString, alert);
        ViewSuporte *screen = openSupport();
        QVERIFY(screen);
        screen->setMsgAssunto(assunto);
        screen->setMsgBody(corpo);
        screen->btnEnviar_clickHandler();
        // Comparing the whole list also shows that no second alert was opened.
        QCOMPARE(openAlertTexts(), QStringList{alert});
        QVERIFY(!app->alreadyWaiting());
        // A send would be in flight from the tap on.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), 0);
        // The blanks that made the check fail are still in the form: checking must not write a
        // trimmed text back.
        QCOMPARE(screen->msgAssunto(), assunto);
        QCOMPARE(screen->msgBody(), corpo);
    }

    // Sent as typed, percent-encoded, subject then message then the credentials.
    void sentAsTyped_data()
    {
        QTest::addColumn<QString>("assunto");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QByteArray>("query");
        // A blank is sent as %20 and not as a plus.
        QTest::addRow("plain") << "Ajuda"
                               << "Preciso de ajuda"
                               << QByteArray("&txtassunto=Ajuda&txtconteudo=Preciso%20de%20ajuda");
        // Left as they are, & would begin a new field and # would cut off the rest of the query.
        // An accented letter takes two bytes in UTF-8, so ú is sent as %C3%BA.
        QTest::addRow("& = ? # and accents")
            << "Dúvida & ação = ok? #1"
            << "Não consigo acessar: a=b&c?d#e, ç"
            << QByteArray("&txtassunto=D%C3%BAvida%20%26%20a%C3%A7%C3%A3o%20%3D%20ok%3F%20%231"
                          "&txtconteudo=N%C3%A3o%20consigo%20acessar%3A%20a%3Db%26c%3Fd%23e%2C%20"
                          "%C3%A7");
        // The text is trimmed only to decide whether it is empty; what is sent keeps its blanks
        // and line ends.
        QTest::addRow("a leading blank and a trailing newline are kept")
            << " Assunto"
            << "Linha 1\nLinha 2\n"
            << QByteArray("&txtassunto=%20Assunto&txtconteudo=Linha%201%0ALinha%202%0A");
        // An unencoded plus is read as a blank by servers that decode the query as form data, so
        // "1+1" has to go out as 1%2B1.
        QTest::addRow("a plus stays a plus")
            << "C++"
            << "1+1" << QByteArray("&txtassunto=C%2B%2B&txtconteudo=1%2B1");
    }
    void sentAsTyped()
    {
        QFETCH(QString, assunto);
        QFETCH(QString, corpo);
        QFETCH(QByteArray, query);
        server->setAnswer("enviarContato", FakeAcademy::answer("1", "Mensagem enviada!"));
        ViewSuporte *screen = openSupport();
        QVERIFY(screen);
        screen->setMsgAssunto(assunto);
        screen->setMsgBody(corpo);
        QVERIFY(send(screen));
        // Compares the list of all requests, so a second send would fail here too. The order of
        // the fields and the upper-case hex digits are part of the comparison.
        QCOMPARE(server->targets(),
                 QList<QByteArray>{kActionPrefix + "enviarContato" + query + kCredentials});
        // And the server reads back exactly what was typed.
        const QUrlQuery received(
            QString::fromLatin1(server->lastTarget().mid(server->lastTarget().indexOf('?') + 1)));
        // The query begins after the first question mark; one typed by the user is sent as %3F and
        // cannot be mistaken for it. QUrlQuery leaves a plus as it is, so the raw comparison above
        // is the one that proves its encoding.
        QCOMPARE(received.queryItemValue(QStringLiteral("txtassunto"), QUrl::FullyDecoded),
                 assunto);
        QCOMPARE(received.queryItemValue(QStringLiteral("txtconteudo"), QUrl::FullyDecoded), corpo);
    }

    void answers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("alerts");
        // The server's message is shown in lower case, which is why the capitals sent here come
        // back small.
        QTest::addRow("success shows the message")
            << FakeAcademy::Reply{FakeAcademy::answer("1", "Mensagem ENVIADA!")}
            << QStringList{"mensagem enviada!"};
        // The value of success does not alter the alert: 0 and 1 both show the message, provided
        // that both elements are there.
        QTest::addRow("refused shows the message too")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "Preencha o assunto.")}
            << QStringList{"preencha o assunto."};
        // An answer that lacks one of the two elements gives code 1, whichever is missing; an
        // empty body gives code 2.
        QTest::addRow("no success")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("message", "ok"))}
            << QStringList{"não foi possível enviar contato - erro código 1."};
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
            << QStringList{"não foi possível enviar contato - erro código 1."};
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()}
                               << QStringList{"não foi possível enviar contato - erro código 2."};
        // No answer at all is told apart from an unreadable one and has the app's general text
        // instead of a code.
        QTest::addRow("connection") << FakeAcademy::dropped() << QStringList{kConnectionLost};
    }
    void answers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, alerts);
        server->setReply("enviarContato", reply);
        ViewSuporte *screen = openSupport();
        QVERIFY(screen);
        // Both fields are filled, as an empty one would stop the send before the scripted reply
        // came into play.
        screen->setMsgAssunto(QStringLiteral("Certificado"));
        screen->setMsgBody(QStringLiteral("Onde encontro?"));
        QVERIFY(send(screen));
        // Exactly one alert is expected for each reply, success included.
        QCOMPARE(openAlertTexts(), alerts);
        // The form keeps its texts and the screen stays.
        QCOMPARE(screen->msgAssunto(), QStringLiteral("Certificado"));
        QCOMPARE(screen->msgBody(), QStringLiteral("Onde encontro?"));
        // A successful send does not close the screen either.
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewSuporte"));
        QVERIFY(!app->alreadyWaiting());
    }
};

// No display is needed: the screen's handlers and texts are plain object calls, and the event loop
// serves the sockets.
QTEST_GUILESS_MAIN(tst_Suporte)
#include "tst_suporte.moc"
