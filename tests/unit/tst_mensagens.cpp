// The messages screen against a scripted academy site: the list and its answer cases, one
// open message at a time, and deleting, which stacks a fresh messages screen.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewMensagens.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Query tail expected on requests made by the user that init() signs in. It holds the
// percent-encoded form of the password given there: h4sh+/= becomes h4sh%2B%2F%3D. Change both
// together, or the target comparisons fail.
const QByteArray kCredentials = "&username=ana.souza&password=h4sh%2B%2F%3D";
const QString kNotice = QStringLiteral("sem novas mensagens.");

// Builds a complete record with six fields, of which only the id and the title vary. The body is
// derived from the title, so message("1", "A") carries "Corpo de A".
QByteArray message(const QString &id, const QString &titulo)
{
    return FakeAcademy::record("mensagem",
                               {{"id", id},
                                {"imagem", QStringLiteral("/images/remetentes/rh.png")},
                                {"nome", QStringLiteral("Marina Costa (Recursos Humanos)")},
                                {"titulo", titulo},
                                {"mensagem", QStringLiteral("Corpo de ") + titulo},
                                {"dt_inclusao", QStringLiteral("12/01/2026")}});
}

// Wraps the records in a successful answer. With no records it still writes the container, as
// <mensagens></mensagens>, which is a different case from an answer that has no container.
QByteArray messages(const QByteArray &records)
{
    return FakeAcademy::answer("1", "suas mensagens.", "<mensagens>" + records + "</mensagens>");
}

} // namespace

// QObject has to stay the first base class, because moc requires it. Qt Test runs init() and
// cleanup() around each data row, so every row starts from a newly started, signed-in shell.
class tst_Mensagens : public QObject, public ShellCase
{
    Q_OBJECT

    ViewMensagens *settle() { return ShellCase::settle<ViewMensagens>(); }
    ViewMensagens *openMessages() { return open<ViewMensagens>(QStringLiteral("ViewMensagens")); }
    // Keeps the order of the model's records, so comparing the result also checks the order of the
    // list.
    QStringList titles(ViewMensagens *screen) const
    {
        QStringList out;
        for (const MessageRecord &m : screen->listaMensagens()->records())
            out << m.titulo;
        return out;
    }
    // Counts over the whole stack, not only the screen on top, since earlier messages screens stay
    // below the new one. The cast gives the int that the expected values use.
    int messageScreens() const
    {
        return int(app->mainvn()->kinds().count(QStringLiteral("ViewMensagens")));
    }

private slots:
    void init()
    {
        startShell();
        // The characters +, / and = all need percent-encoding in a query value, so a password sent
        // raw would not match kCredentials.
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh+/="));
    }
    void cleanup() { endCase(); }

    // Each row gives a scripted reply and the expected titles, notice and alerts. The notice and
    // an alert never go together: an empty or refused list shows the notice, while an unreadable
    // answer or a lost connection raises an alert.
    void listAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QStringList>("alerts");
        const QString unreadable = QStringLiteral("erro ao carregar mensagens - erro código 1.");
        QTest::addRow("one message is a list of one")
            << FakeAcademy::Reply{messages(message("1", "Bem-vinda"))} << QStringList{"Bem-vinda"}
            << false << QStringList{};
        // Neither the ids 9, 3, 5 nor the titles C, A, B are sorted, so a list ordered by either
        // one would fail here.
        QTest::addRow("several, in document order")
            << FakeAcademy::Reply{messages(message("9", "C") + message("3", "A") +
                                           message("5", "B"))}
            << QStringList{"C", "A", "B"} << false << QStringList{};
        QTest::addRow("no mensagem element")
            << FakeAcademy::Reply{messages({})} << QStringList{} << true << QStringList{};
        QTest::addRow("no container either") << FakeAcademy::Reply{FakeAcademy::answer("1", "ok")}
                                             << QStringList{} << true << QStringList{};
        // The refused answer still carries a complete message. The expected list is empty all the
        // same, so the success value decides before any record counts.
        QTest::addRow("refused: the notice, not the server's message")
            << FakeAcademy::Reply{FakeAcademy::answer(
                   "0", "Não foi possível", "<mensagens>" + message("1", "A") + "</mensagens>")}
            << QStringList{} << true << QStringList{};
        // The first message is complete and only the second lacks dt_inclusao, yet no row is
        // expected. One incomplete record discards the whole list instead of leaving "A" on its
        // own.
        QTest::addRow("a message without its date leaves the list out")
            << FakeAcademy::Reply{messages(message("1", "A") +
                                           FakeAcademy::record("mensagem", {{"id", "2"},
                                                                            {"imagem", "x"},
                                                                            {"nome", "n"},
                                                                            {"titulo", "t"},
                                                                            {"mensagem", "m"}}))}
            << QStringList{} << false << QStringList{unreadable};
        QTest::addRow("no message element")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
            << QStringList{} << false << QStringList{unreadable};
        // A reply with no bytes is told apart from one that has content but lacks the expected
        // parts: code 2 here, code 1 in the rows above.
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << QStringList{} << false
                               << QStringList{"erro ao carregar mensagens - erro código 2."};
        QTest::addRow("connection")
            << FakeAcademy::dropped() << QStringList{} << false << QStringList{kConnectionLost};
    }
    void listAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, titles);
        QFETCH(bool, notice);
        QFETCH(QStringList, alerts);
        // The reply has to be in place before the screen opens, because opening it is what
        // requests the list.
        server->setReply("mensagens", reply);
        ViewMensagens *screen = openMessages();
        QVERIFY(screen);
        // A dropped connection may be tried twice by the network stack: same target.
        for (const QByteArray &target : server->targets())
            QCOMPARE(target, kActionPrefix + "mensagens" + kCredentials);
        // The fetched column named titles hides the method of the same name, so the call needs
        // this->.
        QCOMPARE(this->titles(screen), titles);
        QCOMPARE(screen->lblMensagem2()->visible(), notice);
        // Visibility and taking part in the layout are separate flags on the label, and both must
        // follow the notice.
        QCOMPARE(screen->lblMensagem2()->includeInLayout(), notice);
        // The text matters only while the label is shown; rows without a notice make no demand on
        // it.
        if (notice)
            QCOMPARE(screen->lblMensagem2()->text(), kNotice);
        QCOMPARE(openAlertTexts(), alerts);
        // The waiting state must have ended after failures too, not just after a list that loaded.
        QVERIFY(!app->alreadyWaiting());
    }

    // The model keeps each value as sent: blanks around the id, markup in the name, the line break
    // in the body. The id is trimmed only when a delete request is built, which the delete tests
    // below check.
    void recordsCarryEveryFieldAsReceived()
    {
        server->setAnswer("mensagens",
                          messages(FakeAcademy::record(
                              "mensagem", {{"id", " 42 "},
                                           {"imagem", "https://cdn.example/p.png?a=1&b=2"},
                                           {"nome", "Equipe <b>Academia</b>"},
                                           {"titulo", "Prazo & Ação"},
                                           {"mensagem", "Linha 1\nLinha 2 — ç"},
                                           {"dt_inclusao", "02/02/2026"}})));
        ViewMensagens *screen = openMessages();
        QVERIFY(screen);
        const MessageRecord *m = screen->listaMensagens()->at(0);
        // QVERIFY leaves the test function on failure, so the field comparisons below never go
        // through a null record.
        QVERIFY(m);
        QCOMPARE(m->id, QStringLiteral(" 42 "));
        QCOMPARE(m->img, QStringLiteral("https://cdn.example/p.png?a=1&b=2"));
        QCOMPARE(m->nome, QStringLiteral("Equipe <b>Academia</b>"));
        QCOMPARE(m->titulo, QStringLiteral("Prazo & Ação"));
        QCOMPARE(m->corpo, QStringLiteral("Linha 1\nLinha 2 — ç"));
        QCOMPARE(m->data, QStringLiteral("02/02/2026"));
    }

    // The sender's picture goes through the app's address rule.
    void pictureAddresses_data()
    {
        QTest::addColumn<QString>("imagem");
        QTest::addColumn<QString>("loaded");
        QTest::addRow("https") << "https://cdn.example/a.png"
                               << "https://cdn.example/a.png";
        // SITE/ is a marker that the test replaces with the server's address. Qt Test calls this
        // data function before init() starts the shell, so the row does not spell out the real
        // address.
        QTest::addRow("relative, on the site") << "images/remetentes/rh.png"
                                               << "SITE/images/remetentes/rh.png";
        QTest::addRow("a local file is not loaded") << "file:///etc/passwd"
                                                    << "";
        QTest::addRow("javascript is not loaded") << "javascript:alert(1)"
                                                  << "";
        QTest::addRow("none") << ""
                              << "";
    }
    void pictureAddresses()
    {
        QFETCH(QString, imagem);
        QFETCH(QString, loaded);
        // The marker's slash is replaced along with it, so the base address must itself end in a
        // slash for the expected picture address to come out right.
        loaded.replace(QStringLiteral("SITE/"), server->baseUrl());
        server->setAnswer("mensagens",
                          messages(FakeAcademy::record("mensagem", {{"id", "1"},
                                                                    {"imagem", imagem},
                                                                    {"nome", "n"},
                                                                    {"titulo", "t"},
                                                                    {"mensagem", "m"},
                                                                    {"dt_inclusao", "d"}})));
        ViewMensagens *screen = openMessages();
        QVERIFY(screen);
        const MessageListModel *model = screen->listaMensagens();
        QCOMPARE(model->data(model->index(0), MessageListModel::PictureRole).toUrl(), QUrl(loaded));
    }

    // Selection is a single index held by the screen, with -1 for no open message. The test checks
    // that index and then what the model reports for each row.
    void oneMessageOpenAtATime()
    {
        server->setAnswer("mensagens",
                          messages(message("1", "A") + message("2", "B") + message("3", "C")));
        ViewMensagens *screen = openMessages();
        QVERIFY(screen);
        QCOMPARE(screen->selectedIndex(), -1);
        screen->listaMensagens_changeHandler(0);
        QCOMPARE(screen->selectedIndex(), 0);
        // Opening the second closes the first.
        screen->listaMensagens_changeHandler(1);
        QCOMPARE(screen->selectedIndex(), 1);
        // What each row draws follows.
        const MessageListModel *model = screen->listaMensagens();
        const auto open = [&](int r) {
            return model->data(model->index(r), MessageListModel::SelectedRole).toBool();
        };
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE((QList<bool>{open(0), open(1), open(2)}), (QList<bool>{false, true, false}));
        // The valid rows are 0 to 2, so 7 is out of range and must leave message 1 open.
        screen->listaMensagens_changeHandler(7);
        QCOMPARE(screen->selectedIndex(), 1);
        // The single request is the list itself; opening messages asks the server for nothing
        // more.
        QCOMPARE(server->requestCount(), 1);
    }

    void deleteSendsTheTrimmedIdWithoutAQuestion_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("sent");
        QTest::addRow("blanks around") << " 42 " << QByteArray("42");
        QTest::addRow("tab and newline") << "\t17\n" << QByteArray("17");
        QTest::addRow("bare") << "8" << QByteArray("8");
        // Only the ends are trimmed. The inner blanks become %20 and the ampersand %26; sent raw,
        // the ampersand would start a new parameter and cut the id down to "1 ".
        QTest::addRow("inner characters encoded") << "1 & 2" << QByteArray("1%20%26%202");
    }
    void deleteSendsTheTrimmedIdWithoutAQuestion()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, sent);
        server->setAnswer("mensagens", messages(message(id, "A")));
        server->setAnswer("mensagensExcluir", FakeAcademy::answer("1", "Mensagem excluída."));
        ViewMensagens *screen = openMessages();
        QVERIFY(screen);
        screen->btnExcluir_clickHandler(0);
        // The list was the first request, so the delete is the second, found at index 1. The new
        // screen's own load comes after it and does not move that index.
        QVERIFY(server->waitForRequests(2));
        QCOMPARE(server->targets().at(1),
                 kActionPrefix + "mensagensExcluir" + kCredentials + "&idMensagem=" + sent);
        // Waiting for the stacked screen also keeps cleanup() from running while the delete is
        // still being handled.
        QTRY_COMPARE(messageScreens(), 2);
    }

    // The screens column counts the messages screens left on the stack. Any answer from the
    // server, even a refused, unreadable or empty one, leads to a new screen; only a lost
    // connection leaves the first one alone.
    void deleteAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<int>("screens");
        QTest::addRow("success shows the server's message, lower-cased")
            << FakeAcademy::Reply{FakeAcademy::answer("1", "Mensagem EXCLUÍDA.")}
            << QStringList{"mensagem excluída."} << 2;
        // The refusal and its message go unreported, yet the new screen still opens.
        QTest::addRow("refused shows nothing")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "Mensagem não encontrada.")}
            << QStringList{} << 2;
        QTest::addRow("unreadable")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("message", "x"))}
            << QStringList{"erro ao excluir mensagem - erro código 1."} << 2;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()}
                               << QStringList{"erro ao excluir mensagem - erro código 2."} << 2;
        QTest::addRow("connection: no new screen")
            << FakeAcademy::dropped() << QStringList{kConnectionLost} << 1;
    }
    void deleteAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, alerts);
        QFETCH(int, screens);
        server->setAnswer("mensagens", messages(message("1", "A") + message("2", "B")));
        server->setReply("mensagensExcluir", reply);
        ViewMensagens *first = openMessages();
        QVERIFY(first);
        first->btnExcluir_clickHandler(1);
        QVERIFY(server->waitForRequests(2));
        // Both conditions must hold, so that the counts below are not read while the delete or the
        // new screen's load is still running.
        QTRY_VERIFY(!app->alreadyWaiting() && HttpTransport::instance()->inFlight() == 0);
        // Only rows that expect a second screen have one to settle; after a lost connection the
        // first screen is still the current one.
        if (screens == 2)
            QVERIFY(settle());
        QCOMPARE(messageScreens(), screens);
        QCOMPARE(app->mainvn()->depth(), screens + 1); // the login screen below
        QCOMPARE(openAlertTexts(), alerts);
        QVERIFY(!app->alreadyWaiting());
        // A new screen loads its own list; the old one stays below, unloaded again.
        QCOMPARE(actions().count(QStringLiteral("mensagens")), screens);
    }

    void twoDeletesInARowLeaveThreeScreens()
    {
        // This answer serves all three loads, so the deleted message is listed again and row 0
        // exists on each new screen.
        server->setAnswer("mensagens", messages(message("1", "A") + message("2", "B")));
        server->setAnswer("mensagensExcluir", FakeAcademy::answer("1", "Mensagem excluída."));
        ViewMensagens *screen = openMessages();
        QVERIFY(screen);
        screen->btnExcluir_clickHandler(0);
        QTRY_COMPARE(messageScreens(), 2);
        // The second delete has to come from the screen now on top, so the pointer is renewed
        // instead of reusing the one below it.
        screen = settle();
        QVERIFY(screen);
        screen->btnExcluir_clickHandler(0);
        QTRY_COMPARE(messageScreens(), 3);
        QVERIFY(settle());
        QCOMPARE(app->mainvn()->kinds(),
                 (QStringList{"ViewLogin", "ViewMensagens", "ViewMensagens", "ViewMensagens"}));
        // The first alert is still open when the second arrives: they add up, with no replacing or
        // merging of equal texts.
        QCOMPARE(openAlertTexts(), (QStringList{"mensagem excluída.", "mensagem excluída."}));
    }
};

// The guiless main creates a QCoreApplication, so these tests need no display. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_Mensagens)
#include "tst_mensagens.moc"
