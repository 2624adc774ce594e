// The catalogue and the search result screen against a scripted academy site.
#include "FakeAcademy.h"
#include "RowTexts.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "platform/ImageCache.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewBuscarCursos.h"
#include "views/ViewCursos.h"
#include "vorlano_tarvel.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// Code 1 is expected when a body arrives but no course list can be read from it: no container, no
// record, or a record that lacks an element. Code 2 stands for an empty body. A dropped connection
// gives neither, but kConnectionLost.
const QString kCode1 = QStringLiteral("erro ao carregar cursos - erro código 1.");
const QString kCode2 = QStringLiteral("erro ao carregar cursos - erro código 2.");

// The defaults leave descricao and img empty but still pass them on, so the record keeps all four
// elements. An empty img is accepted, a missing one is not; rows that need a missing element
// therefore call FakeAcademy::record themselves.
QByteArray course(const QString &id, const QString &nome, const QString &descricao = {},
                  const QString &img = {})
{
    return FakeAcademy::record(
        "curso", {{"id_curso", id}, {"nome", nome}, {"descricao", descricao}, {"img", img}});
}

// Records are simply joined, so several courses are written as course(...) + course(...).
// courses({}) still yields the cursos container with nothing in it, which is a different case from
// an answer that has no container at all.
QByteArray courses(const QByteArray &records, const QString &success = QStringLiteral("1"))
{
    return FakeAcademy::answer(success, QStringLiteral("ok"), "<cursos>" + records + "</cursos>");
}

// Gives the titles in row order, so that one comparison covers the number of rows, their order and
// their text.
QStringList titles(const CourseListModel *model)
{
    return rowTexts(model, [model](int row) { return model->titulo(row); });
}

} // namespace

// Each test scripts the site's answers first and pushes a screen afterwards, because the push
// itself sends the request. The answer can be handled only once the event loop runs, so checks
// placed right after a push or a click see the waiting state, and the QTRY macros see the result.
class tst_Catalogue : public QObject, public ShellCase
{
    Q_OBJECT

    ViewCursos *cursos() const { return qobject_cast<ViewCursos *>(app->mainvn()->current()); }
    // Like cursos(), this looks at the top of the stack on each call and gives null while a screen
    // of another class is there. After a push, use the accessor of the new screen.
    ViewBuscarCursos *busca() const
    {
        return qobject_cast<ViewBuscarCursos *>(app->mainvn()->current());
    }
    // The slash, plus and equals sign in the hash must be percent-encoded in a target: h4sh/+= is
    // expected as h4sh%2F%2B%3D.
    void signIn() { signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh/+=")); }
    // The catalogue opened on two courses.
    void openCatalogue()
    {
        // Queued for one request, so the standing answer a test sets for later requests is left
        // alone.
        server->queueReply(QStringLiteral("cursos"),
                           {courses(course("1", "Alfa") + course("2", "Beta"))});
        app->mainvn()->push(QStringLiteral("ViewCursos"));
        // Once the two rows are there the overlay is off again, as catalogueLoadsEveryCourse
        // checks. A spy created after this call therefore counts only the changes of the next
        // request, and the catalogue's own request is number one on the server.
        QTRY_COMPARE(cursos()->listaCursos()->rowCount(), 2);
    }
    void search(const QString &text)
    {
        // The field has to be set before the click, since the handler takes no argument and sends
        // what the field holds.
        cursos()->setCursoBuscar(text);
        cursos()->btnBuscar_clickHandler();
    }

private slots:
    void init() { startShell({QStringLiteral("ViewCurso")}); }
    void cleanup() { endCase(); }

    void catalogueLoadsEveryCourse_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("target");
        QTest::addRow("signed in")
            << true
            << kActionPrefix + "cursos&username=ana.souza&password=h4sh%2F%2B%3D"
                               "&tipoVersao=2";
        // A visitor sends the same parameters with empty values; they are not left out.
        QTest::addRow("visitor") << false
                                 << kActionPrefix + "cursos&username=&password=&tipoVersao=2";
    }
    void catalogueLoadsEveryCourse()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, target);
        if (signedIn)
            signIn();
        // The ids run 7, then 3, so sorting by id would break the checks below: the list keeps the
        // order of the answer. The ampersands and angle brackets must come back as plain text
        // after the XML is read.
        server->setAnswer(QStringLiteral("cursos"),
                          courses(course("7", "Gestão & Liderança", "Ações <práticas> & metas",
                                         "http://x/images/cursos/gestao.png") +
                                  course("3", "Comunicação", "Fale bem", "http://x/c.png")));
        app->mainvn()->push(QStringLiteral("ViewCursos"));
        // The overlay must be on as soon as push returns, before the event loop has had a chance
        // to deliver the answer.
        QVERIFY(app->alreadyWaiting());
        QTRY_COMPARE(cursos()->listaCursos()->rowCount(), 2);
        // Comparing the whole list of targets also proves that opening the screen sent exactly one
        // request.
        QCOMPARE(server->targets(), QList<QByteArray>{target});
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(openAlertTexts().isEmpty());
        // Visibility and layout are separate flags, so both are checked: a label that is invisible
        // but still in the layout would leave a gap above the list.
        QVERIFY(!cursos()->lblListaDeCursosVazia()->visible());
        QVERIFY(!cursos()->lblListaDeCursosVazia()->includeInLayout());
        const CourseRef first = cursos()->listaCursos()->at(0);
        QCOMPARE(first->id, QStringLiteral("7"));
        QCOMPARE(first->titulo, QStringLiteral("Gestão & Liderança"));
        QCOMPARE(first->descricao, QStringLiteral("Ações <práticas> & metas"));
        QCOMPARE(first->img, QStringLiteral("http://x/images/cursos/gestao.png"));
        QCOMPARE(cursos()->listaCursos()->at(1)->titulo, QStringLiteral("Comunicação"));

        // A tap opens the course with the very record of the list.
        const CourseRef second = cursos()->listaCursos()->at(1);
        // The handler takes the row index. Row 1 is used because a handler that ignored its
        // argument and opened the first course would pass with row 0.
        cursos()->listaCursos_changeHandler(1);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
        QCOMPARE(StandInScreen::openedCourse(), second);
    }

    void fieldsAreReadByNameInAnyOrder()
    {
        // The first record has its elements shuffled and an unknown one, extra, in between. The
        // second uses the usual order and shows that the unknown element does not upset the
        // reading of what follows.
        server->setAnswer(QStringLiteral("cursos"),
                          courses(FakeAcademy::record("curso", {{"img", "http://x/a.png"},
                                                                {"extra", "ignorado"},
                                                                {"nome", "Ética"},
                                                                {"id_curso", "12"},
                                                                {"descricao", "Sobre ética"}}) +
                                  course("13", "Vendas")));
        app->mainvn()->push(QStringLiteral("ViewCursos"));
        QTRY_COMPARE(cursos()->listaCursos()->rowCount(), 2);
        const CourseRef first = cursos()->listaCursos()->at(0);
        QCOMPARE(first->id, QStringLiteral("12"));
        QCOMPARE(first->titulo, QStringLiteral("Ética"));
        QCOMPARE(first->descricao, QStringLiteral("Sobre ética"));
        QCOMPARE(first->img, QStringLiteral("http://x/a.png"));
        QCOMPARE(cursos()->listaCursos()->at(1)->id, QStringLiteral("13"));
    }

    void catalogueAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("label"); // empty: hidden
        QTest::addColumn<QString>("alert");
        QTest::addRow("one course is a list of one")
            << FakeAcademy::Reply{courses(course("1", "Único"))} << QStringList{"Único"} << ""
            << "";
        // The answer carries a complete course, yet success 0 keeps it out of the list. A refusal
        // is shown by the label alone, without an alert.
        QTest::addRow("refused") << FakeAcademy::Reply{courses(course("1", "Alfa"), "0")}
                                 << QStringList{} << "Nenhum curso cadastrado."
                                 << "";
        // An accepted answer without a course is treated as unreadable, not as an empty catalogue:
        // the alert appears and the label stays hidden.
        QTest::addRow("no course")
            << FakeAcademy::Reply{courses({})} << QStringList{} << "" << kCode1;
        QTest::addRow("no container")
            << FakeAcademy::Reply{FakeAcademy::answer("1", "ok")} << QStringList{} << "" << kCode1;
        // One incomplete record costs the whole list. Alfa is complete and comes first, but it
        // must not appear either.
        QTest::addRow("a record without img")
            << FakeAcademy::Reply{courses(
                   course("1", "Alfa") +
                   FakeAcademy::record("curso",
                                       {{"id_curso", "2"}, {"nome", "Beta"}, {"descricao", ""}}))}
            << QStringList{} << "" << kCode1;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << QStringList{} << "" << kCode2;
        QTest::addRow("dropped") << FakeAcademy::dropped() << QStringList{} << ""
                                 << kConnectionLost;
    }
    void catalogueAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, label);
        QFETCH(QString, alert);
        server->setReply(QStringLiteral("cursos"), reply);
        // Created before the push, so that it records both the overlay going on and the overlay
        // going off.
        QSignalSpy waiting(app, &vorlano_tarvel::alreadyWaitingChanged);
        app->mainvn()->push(QStringLiteral("ViewCursos"));
        // The second change marks the end of the request in every row, including those where the
        // list, the label or the alerts stay as they were and give nothing else to wait for.
        QTRY_COMPARE(waiting.count(), 2);
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(titles(cursos()->listaCursos()), rows);
        QCOMPARE(cursos()->lblListaDeCursosVazia()->visible(), !label.isEmpty());
        QCOMPARE(cursos()->lblListaDeCursosVazia()->includeInLayout(), !label.isEmpty());
        QCOMPARE(cursos()->lblListaDeCursosVazia()->text(), label);
        // An empty alert column means no alert at all. Otherwise exactly one must be open, so a
        // second message for the same failure would be caught.
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
    }

    void searchSendsTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        // The spaces at both ends are kept, not trimmed, and are sent as %20. Accented letters go
        // out as their UTF-8 bytes, so ã becomes %C3%A3.
        QTest::addRow("space, ampersand, accents")
            << " gestão & ágil " << QByteArray("%20gest%C3%A3o%20%26%20%C3%A1gil%20");
        // Form decoding would turn a bare plus into a space, so c++=1 has to travel as
        // c%2B%2B%3D1.
        QTest::addRow("equals and plus") << "c++=1" << QByteArray("c%2B%2B%3D1");
        // An empty field does not stop the search: the request goes out with nothing after
        // txtassunto=.
        QTest::addRow("empty") << "" << QByteArray();
    }
    void searchSendsTheTextAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        signIn();
        // A search puts the text before the credentials and, unlike the catalogue request, has no
        // tipoVersao.
        const QByteArray target = kActionPrefix + "buscarCursos&txtassunto=" + encoded +
                                  "&username=ana.souza&password=h4sh%2F%2B%3D";
        // This answer stands for all three searches below. It holds one course, so the list going
        // from two titles to Resultado shows that the search replaced it.
        server->setAnswer(QStringLiteral("buscarCursos"), courses(course("9", "Resultado")));

        openCatalogue();
        search(text);
        QVERIFY(app->alreadyWaiting());
        QTRY_COMPARE(titles(cursos()->listaCursos()), QStringList{"Resultado"});
        QCOMPARE(server->lastTarget(), target);
        // Decodes the parameter again to prove that nothing was lost. Had the ampersand been sent
        // bare, the value would end there and the comparison would fail.
        QCOMPARE(QUrlQuery(QString::fromLatin1(server->lastTarget()))
                     .queryItemValue(QStringLiteral("txtassunto"), QUrl::FullyDecoded),
                 text);

        // The search result screen sends its data the same way.
        app->mainvn()->push(QStringLiteral("ViewBuscarCursos"), text);
        // The data given to push is already in the field before any answer, and it is what the
        // first search sends.
        QCOMPARE(busca()->cursoBuscar(), text);
        QTRY_COMPARE(busca()->listaCursos()->rowCount(), 1);
        QCOMPARE(server->lastTarget(), target);
        busca()->setCursoBuscar(text);
        busca()->btnBuscar_clickHandler();
        // The fourth request follows the catalogue, the catalogue's search and the search made on
        // opening this screen. Its target equals the one before it, so only the count can tell
        // that the click sent anything.
        QVERIFY(server->waitForRequests(4));
        QCOMPARE(server->lastTarget(), target);
    }

    void catalogueSearchAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("alert");
        // The list as openCatalogue leaves it. Rows that expect it check that a failed search does
        // not touch the courses already shown.
        const QStringList before{"Alfa", "Beta"};
        QTest::addRow("one result replaces the list")
            << FakeAcademy::Reply{courses(course("5", "Redes"))} << QStringList{"Redes"} << ""
            << "";
        // A refusal counts as a valid result with no match: it clears the list and the label
        // quotes the searched text.
        QTest::addRow("refused empties the list")
            << FakeAcademy::Reply{courses({}, "0")} << QStringList{}
            << "Nenhum curso foi encontrado por 'redes'"
            << "";
        QTest::addRow("no result") << FakeAcademy::Reply{courses({})} << before << "" << kCode1;
        // The list is replaced only after all records were read, so an incomplete one leaves the
        // old courses in place.
        QTest::addRow("a record without nome")
            << FakeAcademy::Reply{courses(FakeAcademy::record(
                   "curso", {{"id_curso", "2"}, {"descricao", ""}, {"img", ""}}))}
            << before << "" << kCode1;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << before << "" << kCode2;
        QTest::addRow("dropped") << FakeAcademy::dropped() << before << "" << kConnectionLost;
    }
    void catalogueSearchAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, label);
        QFETCH(QString, alert);
        openCatalogue();
        server->setReply(QStringLiteral("buscarCursos"), reply);
        QSignalSpy waiting(app, &vorlano_tarvel::alreadyWaitingChanged);
        search(QStringLiteral("redes"));
        QTRY_COMPARE(waiting.count(), 2);
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(titles(cursos()->listaCursos()), rows);
        QCOMPARE(cursos()->lblListaDeCursosVazia()->visible(), !label.isEmpty());
        QCOMPARE(cursos()->lblListaDeCursosVazia()->text(), label);
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
    }

    // Runs several searches on one screen without closing an alert, because each step starts from
    // the label state and the alerts the previous one left.
    void emptyListLabelAcrossSearches()
    {
        openCatalogue();
        ViewCursos *screen = cursos();
        CatalogueControl *label = screen->lblListaDeCursosVazia();

        // The message quotes the field as it is when the answer arrives.
        FakeAcademy::Reply slowRefusal{courses({}, "0")};
        // The delay leaves time to change the field while the search is still under way.
        slowRefusal.delayMs = 150;
        server->queueReply(QStringLiteral("buscarCursos"), slowRefusal);
        search(QStringLiteral("redes"));
        // Request one was the catalogue, two is the search. Waiting for it makes sure the search
        // left with redes before the field changes, so the new text in the label can come only
        // from the field.
        QVERIFY(server->waitForRequests(2));
        screen->setCursoBuscar(QStringLiteral("redes & ção"));
        QTRY_VERIFY(label->visible());
        QCOMPARE(label->text(), QStringLiteral("Nenhum curso foi encontrado por 'redes & ção'"));
        QVERIFY(label->includeInLayout());

        // An empty answer leaves the label as it was.
        server->queueReply(QStringLiteral("buscarCursos"), {QByteArray()});
        screen->btnBuscar_clickHandler();
        QTRY_COMPARE(openAlertTexts(), QStringList{kCode2});
        QVERIFY(label->visible());

        // An accepted answer hides the label before its records are read.
        server->queueReply(QStringLiteral("buscarCursos"), {courses({})});
        screen->btnBuscar_clickHandler();
        // The alert of the previous step is still open, so this one is the second and the last in
        // the list.
        QTRY_COMPARE(openAlertTexts().size(), 2);
        QCOMPARE(openAlertTexts().last(), kCode1);
        QVERIFY(!label->visible());
        QVERIFY(!label->includeInLayout());

        // Brings the label back first; otherwise the successful search below would have nothing to
        // hide.
        server->queueReply(QStringLiteral("buscarCursos"), {courses({}, "0")});
        screen->btnBuscar_clickHandler();
        QTRY_VERIFY(label->visible());
        server->queueReply(QStringLiteral("buscarCursos"), {courses(course("4", "Redes"))});
        screen->btnBuscar_clickHandler();
        QTRY_COMPARE(titles(screen->listaCursos()), QStringList{"Redes"});
        QVERIFY(!label->visible());
    }

    void backButtonLeavesTheCatalogue()
    {
        openCatalogue();
        cursos()->btnVoltar_clickHandler();
        // ViewLogin is the screen the shell starts on, so after going back it must be the only one
        // left in the stack.
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
    }

    // This screen has no label column: a refusal leaves the list as it was and shows nothing,
    // whereas the catalogue empties its list in the same case.
    void searchScreenAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("alert");
        const QStringList before{"Alfa", "Beta"};
        QTest::addRow("one result")
            << FakeAcademy::Reply{courses(course("5", "Ética & Compliance"))}
            << QStringList{"Ética & Compliance"} << "";
        QTest::addRow("refused changes nothing")
            << FakeAcademy::Reply{courses({}, "0")} << before << "";
        QTest::addRow("no result") << FakeAcademy::Reply{courses({})} << before << kCode1;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << before << kCode2;
        QTest::addRow("dropped") << FakeAcademy::dropped() << before << kConnectionLost;
    }
    void searchScreenAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, alert);
        server->queueReply(QStringLiteral("buscarCursos"),
                           {courses(course("1", "Alfa") + course("2", "Beta"))});
        app->mainvn()->push(QStringLiteral("ViewBuscarCursos"), QStringLiteral("lider"));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma between the titles would otherwise split the macro's arguments.
        QTRY_COMPARE(titles(busca()->listaCursos()), (QStringList{"Alfa", "Beta"}));
        QCOMPARE(server->lastTarget(),
                 kActionPrefix + "buscarCursos&txtassunto=lider&username=&password=");

        // Set only after the first search has filled the list, so that the reply under test meets
        // the click and not the search made on opening.
        server->setReply(QStringLiteral("buscarCursos"), reply);
        QSignalSpy waiting(app, &vorlano_tarvel::alreadyWaitingChanged);
        busca()->setCursoBuscar(QStringLiteral("ética"));
        busca()->btnBuscar_clickHandler();
        QTRY_COMPARE(waiting.count(), 2);
        QCOMPARE(server->lastTarget(),
                 kActionPrefix + "buscarCursos&txtassunto=%C3%A9tica&username=&password=");
        QCOMPARE(titles(busca()->listaCursos()), rows);
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});

        // Each row leaves at least one course in the list, so row 0 exists even after a failed
        // search, and the courses kept from before must still open.
        const CourseRef first = busca()->listaCursos()->at(0);
        busca()->listaCursos_changeHandler(0);
        QCOMPARE(StandInScreen::openedCourse(), first);
    }

    void refusedFirstSearchShowsNothing()
    {
        server->setAnswer(QStringLiteral("buscarCursos"), courses({}, "0"));
        app->mainvn()->push(QStringLiteral("ViewBuscarCursos"), QString());
        // Without text the screen still searches on opening. The request is awaited first, then
        // the overlay, since a refusal leaves no other trace to wait for.
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastTarget(),
                 kActionPrefix + "buscarCursos&txtassunto=&username=&password=");
        QTRY_VERIFY(!app->alreadyWaiting());
        QCOMPARE(busca()->listaCursos()->rowCount(), 0);
        QVERIFY(openAlertTexts().isEmpty());
    }

    void picturesComeFromTheDiskCacheOnceFetched()
    {
        QTemporaryDir dir;
        ImageCache factory(dir.filePath(QStringLiteral("imagens")));
        FakeAcademy::Reply picture{QByteArray("\x89PNG fake picture bytes")};
        // The answer may be stored and stays fresh for 86400 seconds, one day, so the second round
        // needs no question to the site.
        picture.headers = {{"Content-Type", "image/png"},
                           {"Cache-Control", "public, max-age=86400"}};
        server->setReply(QStringLiteral("/images/cursos/gestao.png"), picture);
        const QUrl url(server->baseUrl() + QStringLiteral("images/cursos/gestao.png"));

        // A manager of a later run, or of another loader thread, finds it on disk.
        for (int round = 0; round < 2; ++round) {
            // The manager is destroyed at the end of each round. The second one starts with
            // nothing in memory and shares only the directory with the first.
            std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
            QNetworkReply *reply = manager->get(QNetworkRequest(url));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QVERIFY(finished.wait());
            QCOMPARE(reply->readAll(), picture.body);
            // Round 0 must come from the network and round 1 from the cache, with the same bytes
            // both times.
            QCOMPARE(reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool(),
                     round == 1);
            delete reply;
        }
        // Two rounds but one request: the second did not even ask whether the picture had changed.
        QCOMPARE(server->requestCount(), 1);
        QVERIFY(!QDir(factory.directory()).isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
