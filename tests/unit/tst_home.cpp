// The home screen against a scripted academy site: the chained load with its
// overlay, every answer case, the performance labels, enrolment from a launch
// item, search and opening a course.
#include "EnrolmentAnswers.h"
#include "FakeAcademy.h"
#include "RowTexts.h"
#include "ShellCase.h"
#include "SiteAnswers.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewHomeUser.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Written as the server sends it: the hash needs encoding.
const QByteArray kCredentials = "&username=ana.souza&password=h4sh%2B%2F%3D";

// Builds one launch record. The description and the picture address are derived from nome and id,
// so a case names just what it checks; temCurso decides what the item's button says and does.
QByteArray launch(const QString &id, const QString &nome, const QString &temCurso)
{
    return FakeAcademy::record(
        "cursoLancamento",
        {{"id", id},
         {"nome", nome},
         {"descricao", QStringLiteral("Sobre ") + nome},
         {"img", QStringLiteral("http://127.0.0.1/images/cursos/") + id + ".png"},
         {"tem_curso", temCurso}});
}

// Wraps records in their container inside a successful answer. Passing {} gives a container with
// nothing in it, which the screen treats as unreadable and not as an empty list.
QByteArray launches(const QByteArray &records)
{
    return FakeAcademy::answer("1", "cursos em lançamento",
                               "<cursosLancamento>" + records + "</cursosLancamento>");
}

// The performance answer, without the element `missing`.
QByteArray performance(const QByteArray &missing = {})
{
    // Nine values for ten labels: the first, 4, is shown twice, as "4" and as "4 Certificados".
    // The order is that of the elements, and kFilled below must be changed along with these
    // values.
    return performanceAnswer({"4", "1250", "3", "18", "6", "42", "2", "350", "Ouro"},
                             QStringLiteral("desempenho do usuário"), missing);
}

// The labels as that full answer fills them, in the order they are filled.
const QList<std::pair<QString SummaryLabels::*, QString>> kFilled = {
    {&SummaryLabels::lblQtdCertificados, "4"},
    {&SummaryLabels::lblTarvelCoins, "1250"},
    {&SummaryLabels::lblNivel, "Nível 3"},
    {&SummaryLabels::lblExercicios, "18 Exercícios"},
    {&SummaryLabels::lblCursosIniciados, "6 Cursos iniciados"},
    {&SummaryLabels::lblAulasFinalizadas, "42 Aulas finalizadas"},
    {&SummaryLabels::lblCursosCompletos, "2 Cursos completos"},
    {&SummaryLabels::lblCertificados, "4 Certificados"},
    {&SummaryLabels::lblFaltam012, "350"},
    {&SummaryLabels::lblFaltam032, "Ouro"},
};

} // namespace

// Most cases script the answers, call openHome() and then look at the screen, the alerts and the
// requests the server received. The QPointer turns null if the screen is destroyed, so a case can
// check that a covered home screen is still there.
class tst_Home : public QObject, public ShellCase
{
    Q_OBJECT

    QPointer<ViewHomeUser> home;

    // The ids in row order, so comparing them checks the order of the list as well as its content.
    QStringList ids() const
    {
        CourseListModel *rows = home->listaLancamentos();
        return rowTexts(rows, [rows](int row) { return rows->at(row)->id; });
    }
    // Pushes the home screen and waits for the end of its load.
    void openHome()
    {
        // The load starts inside push(), so the answers must have been scripted before this is
        // called.
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewHomeUser")));
        // The cast gives null if another kind of screen is on top, and the next check stops there.
        home = qobject_cast<ViewHomeUser *>(app->mainvn()->current());
        QVERIFY(home);
        // The stand-in view keeps a covered home screen alive, as the QML view does.
        views.push_back(std::make_unique<QObject>());
        // The screen gets a plain pointer; views keeps the ownership.
        home->attachView(views.back().get());
        // No event has been processed since the push, so the overlay must have gone on in the push
        // itself.
        QVERIFY(app->alreadyWaiting());
        // The overlay stays on from the first request to the end of the second, so this one wait
        // covers the whole chain.
        QTRY_VERIFY(!app->alreadyWaiting());
    }
    // Reads through the model's data() and roles, the way a delegate in the view does, and not
    // from the record behind the row.
    QVariant row(int r, int role) const
    {
        const CourseListModel *m = home->listaLancamentos();
        return m->data(m->index(r), role);
    }

private slots:
    void init()
    {
        // No stored session: the login screen below stays quiet.
        startShell();
        // ViewCurso and ViewBuscarCursos are opened by cases below, which check just the kind on
        // top and the data handed to it.
        StandInScreen::ensure(QStringLiteral("ViewCurso"));
        StandInScreen::ensure(QStringLiteral("ViewBuscarCursos"));
        // The screens opened from here load too: they stay waiting while a case looks.
        FakeAcademy::Reply later;
        // A minute is far longer than the five seconds a QTRY check waits by default, so these
        // answers do not arrive while a case is looking.
        later.delayMs = 60000;
        server->setReply(QStringLiteral("curso"), later);
        server->setReply(QStringLiteral("buscarCursos"), later);
        // Checked before signing in: the login screen is the bottom of the stack, and later cases
        // count on finding it there.
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewLogin"));
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh+/="));
    }
    void cleanup() { endCase(); }

    // Checks the exact text of the three requests and their order, from the load through to an
    // enrolment.
    void requestTargets()
    {
        server->setAnswer("cursosLancamento", launches(launch("59", "Liderança", "0")));
        server->setAnswer("conquistasTarvel", performance());
        server->setAnswer("userRegistraCurso", FakeAcademy::answer("1", "ok"));
        openHome();
        // Row 0 has tem_curso 0, so its button enrols and sends a request; with 1 it would open
        // the course instead.
        home->btnInscrevase_clickHandler(0);
        QVERIFY(server->waitForRequests(3));
        // The id 59 comes from the launch record and stands before the credentials in the
        // enrolment request.
        QCOMPARE(
            server->targets(),
            (QList<QByteArray>{kActionPrefix + "cursosLancamento" + kCredentials,
                               kActionPrefix + "conquistasTarvel" + kCredentials,
                               kActionPrefix + "userRegistraCurso&course_id=59" + kCredentials}));
    }

    // Each row gives the answer to the first request, the ids that must be listed and the alerts
    // that must be open.
    void launchAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("alerts");
        const QString unreadable =
            QStringLiteral("erro ao carregar cursos em lançamento - erro código 1.");
        QTest::addRow("single record") << FakeAcademy::Reply{launches(launch("59", "A", "0"))}
                                       << QStringList{"59"} << QStringList{};
        // The ids 7, 3, 12 are in no sorted order, neither as numbers nor as text, so any sorting
        // of the list would show.
        QTest::addRow("several, in document order")
            << FakeAcademy::Reply{launches(launch("7", "A", "0") + launch("3", "B", "1") +
                                           launch("12", "C", "0"))}
            << QStringList{"7", "3", "12"} << QStringList{};
        // The refused answer still carries a record, which proves that the list is not read when
        // success is 0.
        QTest::addRow("refused shows nothing")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "Nenhum curso em lançamento",
                                                      "<cursosLancamento>" + launch("7", "A", "0") +
                                                          "</cursosLancamento>")}
            << QStringList{} << QStringList{};
        // An empty container is an error here, with the same alert as a missing one.
        QTest::addRow("no cursoLancamento")
            << FakeAcademy::Reply{launches({})} << QStringList{} << QStringList{unreadable};
        QTest::addRow("no container") << FakeAcademy::Reply{FakeAcademy::answer("1", "ok")}
                                      << QStringList{} << QStringList{unreadable};
        // The first record is complete and would be listed alone. It is left out because records
        // are taken all together or not at all.
        QTest::addRow("a record without tem_curso leaves the whole list out")
            << FakeAcademy::Reply{launches(
                   launch("7", "A", "0") +
                   FakeAcademy::record(
                       "cursoLancamento",
                       {{"id", "8"}, {"nome", "B"}, {"descricao", "d"}, {"img", "i"}}))}
            << QStringList{} << QStringList{unreadable};
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
            << QStringList{} << QStringList{unreadable};
        // An empty body has its own code, 2, apart from the code 1 of an answer that cannot be
        // read.
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << QStringList{}
                               << QStringList{
                                      "erro ao carregar cursos em lançamento - erro código 2."};
    }
    void launchAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, alerts);
        server->setReply("cursosLancamento", reply);
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        // The fetched variable ids hides the method of the same name, hence this->.
        QCOMPARE(this->ids(), ids);
        QCOMPARE(alertTexts(), alerts);
        // Whatever the first answer was, the performance request followed it.
        QCOMPARE(actions(), (QStringList{"cursosLancamento", "conquistasTarvel"}));
        // The level in the layout is "Nível 1", so "Nível 3" proves the second answer was also
        // read and shown.
        QCOMPARE(home->labels().lblNivel, QStringLiteral("Nível 3"));
    }

    void launchRecordsCarryEveryField()
    {
        // The ampersands and angle brackets are markup characters in XML. They have to come back
        // unchanged after being written into the answer and parsed again.
        server->setAnswer("cursosLancamento",
                          launches(FakeAcademy::record("cursoLancamento",
                                                       {{"id", "59"},
                                                        {"nome", "Gestão & Inovação"},
                                                        {"descricao", "Métodos <ágeis>"},
                                                        {"img", "http://127.0.0.1/a.png?x=1&y=2"},
                                                        {"tem_curso", "1"}})));
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        QCOMPARE(home->listaLancamentos()->rowCount(), 1);
        const CourseRef c = home->listaLancamentos()->at(0);
        QCOMPARE(c->id, QStringLiteral("59"));
        // The element nome is kept under another name, titulo.
        QCOMPARE(c->titulo, QStringLiteral("Gestão & Inovação"));
        QCOMPARE(c->descricao, QStringLiteral("Métodos <ágeis>"));
        QCOMPARE(c->img, QStringLiteral("http://127.0.0.1/a.png?x=1&y=2"));
        QCOMPARE(c->tem_curso, QStringLiteral("1"));
        // The role used by the view must give the same text as the record.
        QCOMPARE(row(0, CourseListModel::TituloRole).toString(), c->titulo);
    }

    // In the column loaded, %1 stands for the site's base address, and an empty text means that no
    // picture is loaded.
    void pictureAddresses_data()
    {
        QTest::addColumn<QString>("img");
        QTest::addColumn<QString>("loaded");
        QTest::addRow("https") << "https://cdn.example/a.png"
                               << "https://cdn.example/a.png";
        QTest::addRow("http") << "http://127.0.0.1/a.png"
                              << "http://127.0.0.1/a.png";
        // The path follows %1 directly, so the base address has to end with its own slash.
        QTest::addRow("relative, on the site") << "images/cursos/a.png"
                                               << "%1images/cursos/a.png";
        // An address with a scheme other than http or https gives an empty URL, as do file: here
        // and qrc: in the next row.
        QTest::addRow("a local file") << "file:///etc/passwd"
                                      << "";
        QTest::addRow("a resource") << "qrc:/images/home/nivel.png"
                                    << "";
        QTest::addRow("none") << ""
                              << "";
    }
    void pictureAddresses()
    {
        QFETCH(QString, img);
        QFETCH(QString, loaded);
        const QString base = JoomlaUtils::joomlaUrlBase();
        // arg() is called just where there is a %1 to replace, as Qt prints a warning for a text
        // without one. An empty text makes an empty QUrl, which is what the refused addresses must
        // give.
        QCOMPARE(coursePictureUrl(img), QUrl(loaded.contains("%1") ? loaded.arg(base) : loaded));
    }

    // A lost connection ends the load, unlike a refused or unreadable first answer, after which
    // the second request is still sent.
    void connectionFailureStopsTheChain()
    {
        server->setReply("cursosLancamento", FakeAcademy::dropped());
        // The second answer is ready all the same: if the request were sent, the labels would
        // change and the checks below would fail.
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        // The second request would have been sent in the same handler.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QVERIFY(!actions().contains("conquistasTarvel"));
        // Nothing was read, so the labels keep the texts of the layout.
        QCOMPARE(home->labels(), ViewHomeUser::layoutLabels());
        // A literal text next to the comparison above, so that the case does not rest on
        // layoutLabels() alone.
        QCOMPARE(home->labels().lblNivel, QStringLiteral("Nível 1"));
        QCOMPARE(home->listaLancamentos()->rowCount(), 0);
    }

    void overlayStaysOnAcrossBothRequests()
    {
        // The two delays leave time to look at the overlay while each request is running.
        FakeAcademy::Reply first{launches(launch("59", "A", "0"))};
        first.delayMs = 100;
        FakeAcademy::Reply second{performance()};
        second.delayMs = 150;
        server->setReply("cursosLancamento", first);
        server->setReply("conquistasTarvel", second);
        // Stays at -1 if the second request is never seen, which cannot be mistaken for a real
        // count.
        int inFlightAtSecond = -1;
        // The count is taken at the moment the second request reaches the server. If the first
        // were still running then, it would be 2.
        const auto watch = connect(server.get(), &FakeAcademy::requestReceived, this,
                                   [&](const QByteArray &target) {
                                       if (target.contains("appaction=conquistasTarvel"))
                                           inFlightAtSecond = HttpTransport::instance()->inFlight();
                                   });
        QSignalSpy overlay(app, &vorlano_tarvel::alreadyWaitingChanged);
        // openHome() is not used because it returns after the load, and this case has to look in
        // the middle of it.
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewHomeUser")));
        QVERIFY(server->waitForRequests(2));
        QVERIFY(app->alreadyWaiting());
        // Strictly one after the other: only the second is running when it arrives.
        QCOMPARE(inFlightAtSecond, 1);
        QTRY_VERIFY(!app->alreadyWaiting());
        // The lambda holds a reference to a local variable, so the connection must not outlast
        // this function.
        disconnect(watch);
        // On once, off once: never dropped between the two.
        QCOMPARE(overlay.count(), 2);
        // The last label to be filled shows that the second answer was read to its end before the
        // overlay went off.
        QCOMPARE(qobject_cast<ViewHomeUser *>(app->mainvn()->current())->labels().lblFaltam032,
                 QStringLiteral("Ouro"));
    }

    void performanceSummary()
    {
        server->setAnswer("cursosLancamento", launches(launch("59", "A", "0")));
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        // Each entry pairs a pointer to a label's member with its text, so one loop compares all
        // ten.
        for (const auto &[label, text] : kFilled)
            QCOMPARE(home->labels().*label, text);
        QVERIFY(alertTexts().isEmpty());
    }

    // The column filled is the number of kFilled entries, counted from the top, that are written
    // before the missing element is reached.
    void performanceStopsAtAMissingElement_data()
    {
        QTest::addColumn<QByteArray>("missing");
        QTest::addColumn<int>("filled");
        QTest::addRow("nivel") << QByteArray("nivel") << 2;
        QTest::addRow("qtdCertificados, the first") << QByteArray("qtdCertificados") << 0;
        // Six labels come before this one. The label "4 Certificados" comes after it and stays
        // unfilled, although its figure was present and already used for the first label.
        QTest::addRow("qtdCursosConcluidos") << QByteArray("qtdCursosConcluidos") << 6;
        QTest::addRow("proxNivelName, the last") << QByteArray("proxNivelName") << 9;
    }
    void performanceStopsAtAMissingElement()
    {
        QFETCH(QByteArray, missing);
        QFETCH(int, filled);
        server->setAnswer("cursosLancamento", launches(launch("59", "A", "0")));
        server->setAnswer("conquistasTarvel", performance(missing));
        openHome();
        const SummaryLabels layout = ViewHomeUser::layoutLabels();
        // Without nivel, filled is 2: entries 0 and 1 show "4" and "1250", and from entry 2 on the
        // layout text stays, so the level still reads "Nível 1".
        for (int i = 0; i < kFilled.size(); ++i) {
            QString SummaryLabels::*label = kFilled.at(i).first;
            const QString expected = i < filled ? kFilled.at(i).second : layout.*label;
            QCOMPARE(home->labels().*label, expected);
        }
        // What was filled before the stop stays on the screen together with the alert.
        QCOMPARE(alertTexts(),
                 QStringList{"erro ao carregar informações de desempenho - erro código 1."});
    }

    // Answers that give no figure at all. The launches load normally in each row, so the alerts
    // come from the second request.
    void performanceFailures_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("alerts");
        // A refusal is silent: its message is not shown to the user.
        QTest::addRow("refused shows nothing")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "indisponível")} << QStringList{};
        QTest::addRow("empty")
            << FakeAcademy::Reply{QByteArray()}
            << QStringList{"erro ao carregar informações de desempenho - erro código 2."};
        // Something arrived, so this is code 1, unreadable, and not code 2, empty.
        QTest::addRow("not a document")
            << FakeAcademy::Reply{QByteArray("<html>erro</html>")}
            << QStringList{"erro ao carregar informações de desempenho - erro código 1."};
        QTest::addRow("connection") << FakeAcademy::dropped() << QStringList{kConnectionLost};
    }
    void performanceFailures()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, alerts);
        server->setAnswer("cursosLancamento", launches(launch("59", "A", "0")));
        server->setReply("conquistasTarvel", reply);
        openHome();
        QCOMPARE(alertTexts(), alerts);
        // No label may be touched, not even cleared.
        QCOMPARE(home->labels(), ViewHomeUser::layoutLabels());
        // The launches from the first answer stay listed when the second one fails.
        QCOMPARE(ids(), QStringList{"59"});
    }

    // tem_curso is compared with 1 as a number and not as text, so "1.0" and " 01 " count as 1.
    void caption_data()
    {
        QTest::addColumn<QString>("temCurso");
        QTest::addColumn<QString>("caption");
        QTest::addRow("1") << "1"
                           << "ACESSAR";
        QTest::addRow("1 as a decimal") << "1.0"
                                        << "ACESSAR";
        QTest::addRow("1 with a leading zero and spaces") << " 01 "
                                                          << "ACESSAR";
        QTest::addRow("0") << "0"
                           << "INSCREVA-SE";
        // Other numbers do not count as yes, so a test for "not zero" would be wrong here.
        QTest::addRow("2") << "2"
                           << "INSCREVA-SE";
        QTest::addRow("empty") << ""
                               << "INSCREVA-SE";
        // A word is not a number and is treated like 0.
        QTest::addRow("a word") << "sim"
                                << "INSCREVA-SE";
    }
    void caption()
    {
        QFETCH(QString, temCurso);
        QFETCH(QString, caption);
        server->setAnswer("cursosLancamento", launches(launch("59", "A", temCurso)));
        server->setAnswer("conquistasTarvel", performance());
        FakeAcademy::Reply later;
        // The enrolment stays unanswered, so the home screen and its overlay can be checked while
        // it waits.
        later.delayMs = 60000;
        server->setReply("userRegistraCurso", later);
        openHome();
        QCOMPARE(row(0, CourseListModel::CaptionRole).toString(), caption);
        // The button is shown in both states; having the course changes its caption but does not
        // hide it.
        QVERIFY(row(0, CourseListModel::ButtonVisibleRole).toBool());

        // The button does what its caption says.
        home->btnInscrevase_clickHandler(0);
        // With the course, the click opens it with the record of that row. Without it, the home
        // screen stays on top under the overlay while the enrolment runs.
        if (caption == QLatin1String("ACESSAR")) {
            QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
            QCOMPARE(app->mainvn()->current()->data().value<CourseRef>(),
                     home->listaLancamentos()->at(0));
        } else {
            QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
            QVERIFY(app->alreadyWaiting());
            // Two requests belong to the load, so the third is the enrolment.
            QVERIFY(server->waitForRequests(3));
            QCOMPARE(server->received().last().action, QStringLiteral("userRegistraCurso"));
        }
    }

    // The title opens the course even when tem_curso is 0, where the button would enrol first.
    void titleOpensTheCourse()
    {
        server->setAnswer("cursosLancamento",
                          launches(launch("7", "A", "0") + launch("3", "B", "0")));
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        // The second row is used so that a handler ignoring its row number would hand over the
        // wrong course.
        const CourseRef second = home->listaLancamentos()->at(1);
        home->tituloCurso_clickHandler(1);
        // The new screen is pushed on top of the home screen and does not replace it.
        QCOMPARE(app->mainvn()->kinds(), (QStringList{"ViewLogin", "ViewHomeUser", "ViewCurso"}));
        QCOMPARE(app->mainvn()->current()->data().value<CourseRef>(), second);
        QVERIFY(!actions().contains("userRegistraCurso"));
    }

    // After a successful enrolment the course opens first; then the button is hidden and the alert
    // is shown, so the alert appears over the course.
    void enrolSuccess()
    {
        server->setAnswer("cursosLancamento",
                          launches(launch("7", "A", "0") + launch("3", "B", "0")));
        server->setAnswer("conquistasTarvel", performance());
        // Part of the message is in capitals on purpose: the alert checked below shows it in lower
        // case.
        server->setAnswer("userRegistraCurso",
                          FakeAcademy::answer("1", "Inscrição REALIZADA com sucesso!"));
        openHome();
        // Kept before the click, to compare with the data the course screen receives.
        const CourseRef course = home->listaLancamentos()->at(1);
        CourseListModel *rows = home->listaLancamentos();
        // What was on top when the button went and when the alert came.
        QString topWhenHidden, topWhenAlerted;
        // Hiding the button changes the row, so dataChanged marks the moment it goes. The
        // variables stay empty if their signal never comes, and the comparisons below then fail.
        const auto hidden = connect(rows, &QAbstractItemModel::dataChanged, this,
                                    [&] { topWhenHidden = app->mainvn()->activeKind(); });
        const auto alerted = connect(app, &vorlano_tarvel::alertsChanged, this,
                                     [&] { topWhenAlerted = app->mainvn()->activeKind(); });

        home->btnInscrevase_clickHandler(1);
        QVERIFY(app->alreadyWaiting());
        // Waits for the answer. The checks after it do not wait, so the alert and the hidden
        // button must come in the same turn of the event loop as the push.
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
        QCOMPARE(app->mainvn()->current()->data().value<CourseRef>(), course);
        QCOMPARE(alertTexts(), QStringList{"inscrição realizada com sucesso!"});
        // Both lambdas refer to local variables, and cleanup may still cause signals.
        disconnect(hidden);
        disconnect(alerted);
        QCOMPARE(topWhenHidden, QStringLiteral("ViewCurso"));
        QCOMPARE(topWhenAlerted, QStringLiteral("ViewCurso"));
        // Only this item's button goes; its record keeps what the server said.
        QVERIFY(home);
        // Row 1 was clicked and loses its button; row 0 must keep its own.
        QVERIFY(!row(1, CourseListModel::ButtonVisibleRole).toBool());
        QVERIFY(row(0, CourseListModel::ButtonVisibleRole).toBool());
        // Enrolling does not write to the record: tem_curso is still the 0 that was loaded, and
        // the hidden button alone marks the change.
        QCOMPARE(course->tem_curso, QStringLiteral("0"));
    }

    // A click can still be delivered for a row whose button is hidden, so the handler itself has
    // to ignore it and not count on the view.
    void hiddenButtonDoesNothing()
    {
        server->setAnswer("cursosLancamento", launches(launch("7", "A", "0")));
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        home->listaLancamentos()->hideButton(0);
        home->btnInscrevase_clickHandler(0);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        // tem_curso is 0, so with a visible button this click would have sent an enrolment.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QVERIFY(!app->alreadyWaiting());
    }

    void enrolFailures_data()
    {
        // The shared rows also bring the columns reply and alert, as none are added here, so this
        // call must come before addRow().
        addEnrolmentFailureRows();
        // The body says success, but the status 500 decides: it is reported as a lost connection
        // and the body is not taken as an enrolment.
        QTest::addRow("error status")
            << FakeAcademy::Reply{FakeAcademy::answer("1", "ok"), 500} << kConnectionLost;
    }
    void enrolFailures()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, alert);
        server->setAnswer("cursosLancamento", launches(launch("7", "A", "0")));
        server->setAnswer("conquistasTarvel", performance());
        server->setReply("userRegistraCurso", reply);
        openHome();
        home->btnInscrevase_clickHandler(0);
        // The overlay goes on with the click, before any answer can have arrived.
        QVERIFY(app->alreadyWaiting());
        // The failure is known once its alert is open; the overlay must be off by then.
        QTRY_COMPARE(alertTexts(), QStringList{alert});
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        // The button stays, with its caption unchanged, so the user can try again.
        QVERIFY(row(0, CourseListModel::ButtonVisibleRole).toBool());
        QCOMPARE(row(0, CourseListModel::CaptionRole).toString(), QStringLiteral("INSCREVA-SE"));
    }

    // The text is handed on without trimming or encoding, and an empty text opens the search
    // screen too.
    void searchPassesTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("spaces and ampersand kept") << QStringLiteral("  gestão & pessoas ");
    }
    void searchPassesTheTextAsTyped()
    {
        QFETCH(QString, text);
        server->setAnswer("cursosLancamento", launches(launch("7", "A", "0")));
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        home->setCursoBuscar(text);
        home->btnBuscar_clickHandler();
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewBuscarCursos"));
        const QVariant data = app->mainvn()->current()->data();
        // The type is checked as well, because an invalid QVariant also turns into an empty text
        // and the empty row would pass without it.
        QCOMPARE(data.typeId(), QMetaType::QString);
        QCOMPARE(data.toString(), text);
    }

    // The home screen asks its view to scroll by emitting one signal for each click.
    void backToTopIsAskedOfTheView()
    {
        server->setAnswer("cursosLancamento", launches(launch("7", "A", "0")));
        server->setAnswer("conquistasTarvel", performance());
        openHome();
        // The spy needs a plain pointer, which data() takes out of the QPointer.
        QSignalSpy scroll(home.data(), &ViewHomeUser::scrollToTopRequested);
        home->btnVoltarTopo_clickHandler();
        QCOMPARE(scroll.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_Home)
#include "tst_home.moc"
