// The course detail screen: set-up by sign-in state, the course answer step by step,
// enrolment and the content descriptors of the access buttons.
#include "EnrolmentAnswers.h"
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewCurso.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Code 1 is for an answer without an element the screen needs, code 2 for an empty body.
const QString kCode1 = QStringLiteral("erro ao carregar cursos - erro código 1.");
const QString kCode2 = QStringLiteral("erro ao carregar cursos - erro código 2.");
// A user name and hash that need encoding, as the site may hand them out.
const QString kUser = QStringLiteral("ana souza&co");
// Each special character checks the encoding: the slash, plus and equals sign are reserved in a
// query, and ç must become its two UTF-8 bytes, %C3%A7.
const QString kHash = QStringLiteral("h4/sh+ç=");
const QByteArray kUserEnc = "ana%20souza%26co";
const QByteArray kHashEnc = "h4%2Fsh%2B%C3%A7%3D";

// The whole answer of "curso"; a field named in `without` is left out.
QByteArray cursoAnswer(const QString &possui, const QStringList &without = {},
                       const QString &success = QStringLiteral("1"))
{
    // A field in `without` is missing as an element, which the screen treats differently from an
    // empty one. possui_curso is 1 for an enrolled user and 0 for one who is not.
    return FakeAcademy::document(
        {
            {"success", success},
            {"message", QStringLiteral("curso disponível.")},
            {"descricao", QStringLiteral("Liderança & gestão de equipes: práticas <reais>.")},
            {"acessar_curso", QStringLiteral("index.php?option=com_cursos&view=curso&id=42")},
            {"acessar_curso_url", QStringLiteral("https://academia.example/curso/42?modo=app")},
            {"acessar_avaliacao",
             QStringLiteral("index.php?option=com_cursos&view=avaliacao&id=42")},
            {"possui_curso", possui},
        },
        without);
}

// visible, includeInLayout, enabled of one control.
struct State
{
    // The order matters, since stateOf() and the constants below fill the members by position. The
    // defaulted comparison covers all three, so a test fails if just one flag differs.
    bool visible, inLayout, enabled;
    bool operator==(const State &) const = default;
};
State stateOf(const CatalogueControl *c)
{
    return {c->visible(), c->includeInLayout(), c->enabled()};
}
// QCOMPARE finds this by the argument's type and prints both states when they differ. It frees the
// text with delete[], so the text must be allocated by qstrdup.
char *toString(const State &s)
{
    return qstrdup(QByteArray("{visible ") + (s.visible ? "1" : "0") + ", inLayout " +
                   (s.inLayout ? "1" : "0") + ", enabled " + (s.enabled ? "1" : "0") + "}");
}
constexpr State kShown{true, true, true};
constexpr State kShownDisabled{true, true, false};
constexpr State kHidden{false, false, false};
// Differs from kHidden only in the enabled flag. A visitor's access buttons are hidden at set-up
// and not disabled by the answer, while a button hidden for a missing address or an enrolled user
// is disabled too.
constexpr State kHiddenEnabled{false, false, true};

} // namespace

// The screen is built in two stages, and the tests keep them apart: opening sets the buttons by
// sign-in state, then the answer is applied field by field to the screen and to the caller's
// record. When a needed field is missing the reading stops there, and what was already written
// stays.
class tst_Curso : public QObject, public ShellCase
{
    Q_OBJECT

    CourseRef record;

    // Null while a screen of another class is on top, for instance after an access button has
    // opened the content.
    ViewCurso *screen() const { return qobject_cast<ViewCurso *>(app->mainvn()->current()); }
    void signIn() { signInShellAs(kUser, kHash); }
    // Opens the course and waits until the overlay of its first answer is gone.
    void open()
    {
        // The variant carries the reference and not a copy of the course, so the test can read in
        // `record` what the screen wrote.
        throughOverlay(
            [&] { app->mainvn()->push(QStringLiteral("ViewCurso"), QVariant::fromValue(record)); });
    }

private slots:
    void init()
    {
        startShell({QStringLiteral("ViewCursoConteudo"), QStringLiteral("ViewCadastre"),
                    QStringLiteral("Lista")});
        // Made anew for each test, because the screen writes into it and old addresses would hide
        // a missing write.
        record = CourseRef::create();
        record->id = QStringLiteral("42");
        record->titulo = QStringLiteral("Liderança & Ética");
        record->img = QStringLiteral("http://127.0.0.1/images/cursos/lideranca.png");
    }
    void cleanup() { endCase(); }

    void byWhoIsLooking_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("possui");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<State>("inscrevase");
        QTest::addColumn<State>("access"); // both access buttons
        // The credentials go out twice under different names, as user and passw and again as
        // username and password. A visitor sends all four empty.
        const QByteArray signedInTarget = kActionPrefix + "curso&course_id=42&user=" + kUserEnc +
                                          "&passw=" + kHashEnc + "&username=" + kUserEnc +
                                          "&password=" + kHashEnc;
        const QByteArray visitorTarget =
            kActionPrefix + "curso&course_id=42&user=&passw=&username=&password=";
        QTest::addRow("enrolled") << true << "1" << signedInTarget << kHidden << kShown;
        // Someone not enrolled sees the access buttons greyed out next to the enrol button.
        QTest::addRow("not enrolled") << true << "0" << signedInTarget << kShown << kShownDisabled;
        // possui_curso is 0 here as well, but without an account there is nothing to enrol, so the
        // button stays hidden.
        QTest::addRow("visitor, even when not enrolled")
            << false << "0" << visitorTarget << kHidden << kHiddenEnabled;
    }
    void byWhoIsLooking()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, possui);
        QFETCH(QByteArray, target);
        QFETCH(State, inscrevase);
        QFETCH(State, access);
        if (signedIn)
            signIn();
        server->setAnswer(QStringLiteral("curso"), cursoAnswer(possui));
        app->mainvn()->push(QStringLiteral("ViewCurso"), QVariant::fromValue(record));

        // Set up before any answer: by sign-in state only.
        ViewCurso *s = screen();
        // Title and picture come from the record the list handed over, so they show without
        // waiting for the site.
        QCOMPARE(s->tituloCurso(), record->titulo);
        QCOMPARE(s->imgCurso(), QUrl(record->img));
        QCOMPARE(s->btnAcessarCurso()->visible(), signedIn);
        QCOMPARE(s->spc1()->visible(), signedIn);
        QCOMPARE(s->btnAcessarAvaliacao()->visible(), signedIn);
        QCOMPARE(s->spc2()->visible(), signedIn);
        // The registration button and its spacer are the counterpart of the access buttons:
        // exactly one of the two groups is visible.
        QCOMPARE(s->spc3()->visible(), !signedIn);
        QCOMPARE(s->btnComoFunciona()->visible(), !signedIn);
        // Hidden for everyone at first, since only the answer tells whether the user is enrolled.
        QCOMPARE(stateOf(s->btnInscrevase()), kHidden);

        // The description is written before the buttons, but within the same handling of the
        // answer, so the checks below need no further wait.
        QTRY_COMPARE(s->lblDescricao(),
                     QStringLiteral("Liderança & gestão de equipes: práticas <reais>."));
        QCOMPARE(server->targets(), QList<QByteArray>{target});
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(openAlertTexts().isEmpty());
        QCOMPARE(stateOf(s->btnInscrevase()), inscrevase);
        QCOMPARE(stateOf(s->btnAcessarCurso()), access);
        QCOMPARE(stateOf(s->btnAcessarAvaliacao()), access);
        QCOMPARE(s->btnComoFunciona()->visible(), !signedIn);
        QCOMPARE(s->spc1()->includeInLayout(), signedIn);
        QCOMPARE(s->spc3()->includeInLayout(), !signedIn);
    }

    void visitorRegistrationButtonOpensTheRegistration()
    {
        server->setAnswer(QStringLiteral("curso"), cursoAnswer(QStringLiteral("0")));
        open();
        screen()->btnComoFunciona_clickHandler();
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCadastre"));
        // No data may be passed on. The stack is checked first, because this would also hold if
        // the registration had not been opened.
        QVERIFY(!StandInScreen::lastData(QStringLiteral("ViewCadastre")).isValid());
    }

    void answerSteps_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("descricao");       // lblDescricao was set
        QTest::addColumn<QString>("acessarCurso"); // the record's fields afterwards
        QTest::addColumn<QString>("acessarCursoUrl");
        QTest::addColumn<QString>("acessarAvaliacao");
        QTest::addColumn<State>("avaliacao");
        QTest::addColumn<State>("inscrevase");

        const QString curso = QStringLiteral("index.php?option=com_cursos&view=curso&id=42");
        const QString url = QStringLiteral("https://academia.example/curso/42?modo=app");
        const QString avaliacao =
            QStringLiteral("index.php?option=com_cursos&view=avaliacao&id=42");
        // Each address starts with this text, which tells three outcomes apart: a new address was
        // written, an empty text was written, or the field was not touched.
        const QString old = QStringLiteral("antigo");
        const QString zero = QStringLiteral("0");
        QTest::addRow("whole answer") << FakeAcademy::Reply{cursoAnswer(zero)} << "" << true
                                      << curso << url << avaliacao << kShownDisabled << kShown;
        // Unlike the list screens, this one does not look at success: an answer with 0 is applied
        // like any other, without an alert.
        QTest::addRow("refused, yet applied")
            << FakeAcademy::Reply{cursoAnswer(zero, {}, "0")} << "" << true << curso << url
            << avaliacao << kShownDisabled << kShown;
        // This address is optional. Its absence overwrites the old value with an empty text, so no
        // stale address is opened later.
        QTest::addRow("no acessar_curso_url: empty text")
            << FakeAcademy::Reply{cursoAnswer(zero, {"acessar_curso_url"})} << "" << true << curso
            << "" << avaliacao << kShownDisabled << kShown;
        // Here the old value stays in the record, but the hidden and disabled button keeps it from
        // being used.
        QTest::addRow("no acessar_avaliacao: button hidden, field kept")
            << FakeAcademy::Reply{cursoAnswer(zero, {"acessar_avaliacao"})} << "" << true << curso
            << url << old << kHidden << kShown;
        // The message is needed although its text is shown nowhere. The buttons keep the set-up of
        // a signed-in user: access shown, enrol hidden.
        QTest::addRow("no message: nothing applied")
            << FakeAcademy::Reply{cursoAnswer(zero, {"message"})} << kCode1 << false << old << old
            << old << kShown << kHidden;
        QTest::addRow("no descricao: nothing applied")
            << FakeAcademy::Reply{cursoAnswer(zero, {"descricao"})} << kCode1 << false << old << old
            << old << kShown << kHidden;
        // The description had already been written when the reading stopped, so it remains beside
        // the alert.
        QTest::addRow("no acessar_curso: stops after the description")
            << FakeAcademy::Reply{cursoAnswer(zero, {"acessar_curso"})} << kCode1 << true << old
            << old << old << kShown << kHidden;
        // possui_curso is read after the addresses, so all three are stored, but no button
        // changes.
        QTest::addRow("no possui_curso: fields written, buttons as set up")
            << FakeAcademy::Reply{cursoAnswer(zero, {"possui_curso"})} << kCode1 << true << curso
            << url << avaliacao << kShown << kHidden;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << kCode2 << false << old << old
                               << old << kShown << kHidden;
        QTest::addRow("dropped") << FakeAcademy::dropped() << kConnectionLost << false << old << old
                                 << old << kShown << kHidden;
    }
    void answerSteps()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, alert);
        QFETCH(bool, descricao);
        QFETCH(QString, acessarCurso);
        QFETCH(QString, acessarCursoUrl);
        QFETCH(QString, acessarAvaliacao);
        QFETCH(State, avaliacao);
        QFETCH(State, inscrevase);
        signIn();
        // Must precede open(), or these assignments would overwrite what the answer wrote.
        record->acessar_curso = record->acessar_curso_url = record->acessar_avaliacao =
            QStringLiteral("antigo");
        server->setReply(QStringLiteral("curso"), reply);
        open();
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
        QCOMPARE(!screen()->lblDescricao().isEmpty(), descricao);
        QCOMPARE(record->acessar_curso, acessarCurso);
        QCOMPARE(record->acessar_curso_url, acessarCursoUrl);
        QCOMPARE(record->acessar_avaliacao, acessarAvaliacao);
        QCOMPARE(stateOf(screen()->btnAcessarAvaliacao()), avaliacao);
        QCOMPARE(stateOf(screen()->btnInscrevase()), inscrevase);
    }

    void accessButtonsHandTheirDescriptors_data()
    {
        QTest::addColumn<QStringList>("without");
        QTest::addColumn<QString>("courseDescriptor");
        QTest::addColumn<bool>("assessment");
        // A descriptor is the address, two bars and the kind of content. A relative address gets
        // the encoded user name and hash appended as user and passw; a full address is passed on
        // as it came, without credentials.
        const QString relative =
            QStringLiteral("index.php?option=com_cursos&view=curso&id=42&user=") +
            QString::fromLatin1(kUserEnc) + QStringLiteral("&passw=") +
            QString::fromLatin1(kHashEnc) + QStringLiteral("||curso");
        QTest::addRow("full address first")
            << QStringList{} << "https://academia.example/curso/42?modo=app||curso" << true;
        QTest::addRow("relative address without acessar_curso_url")
            << QStringList{"acessar_curso_url"} << relative << true;
        QTest::addRow("without acessar_avaliacao the course button still works")
            << QStringList{"acessar_avaliacao"}
            << "https://academia.example/curso/42?modo=app||curso" << false;
    }
    void accessButtonsHandTheirDescriptors()
    {
        QFETCH(QStringList, without);
        QFETCH(QString, courseDescriptor);
        QFETCH(bool, assessment);
        signIn();
        // A standing answer, since the course is requested a second time when the content screen
        // is closed.
        server->setAnswer(QStringLiteral("curso"), cursoAnswer(QStringLiteral("1"), without));
        open();
        QVERIFY(openAlertTexts().isEmpty());
        screen()->btnAcessarCurso_clickHandler();
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCursoConteudo"));
        QCOMPARE(StandInScreen::lastData(QStringLiteral("ViewCursoConteudo")).toString(),
                 courseDescriptor);

        app->mainvn()->pop();
        // Going back makes the course screen load again, and the answer sets its buttons anew. The
        // second tap must wait for that, or it would meet a screen still loading.
        QVERIFY(server->waitForRequests(2));
        QTRY_VERIFY(!app->alreadyWaiting());
        // Clears the data of the first tap, so that what is read below can come only from the
        // second.
        StandInScreen::forget();
        screen()->btnAcessarAvaliacao_clickHandler();
        // Without an address the button is hidden and disabled, and the tap must leave the course
        // screen on top.
        if (!assessment) {
            QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
            return;
        }
        QCOMPARE(StandInScreen::lastData(QStringLiteral("ViewCursoConteudo")).toString(),
                 QStringLiteral("index.php?option=com_cursos&view=avaliacao&id=42&user=") +
                     QString::fromLatin1(kUserEnc) + QStringLiteral("&passw=") +
                     QString::fromLatin1(kHashEnc) + QStringLiteral("||avaliacao"));
    }

    void disabledButtonsOpenNothing()
    {
        signIn();
        server->setAnswer(QStringLiteral("curso"), cursoAnswer(QStringLiteral("0")));
        open();
        // The handlers are called directly, past any button in the view, so this proves that the
        // screen itself refuses a disabled action.
        screen()->btnAcessarCurso_clickHandler();
        screen()->btnAcessarAvaliacao_clickHandler();
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
    }

    void enrolmentReloadsTheCourse_data()
    {
        QTest::addColumn<QStringList>("reloadWithout");
        QTest::addColumn<State>("avaliacao");
        QTest::addRow("whole reload") << QStringList{} << kShown;
        QTest::addRow("reload still without acessar_avaliacao")
            << QStringList{"acessar_avaliacao"} << kHidden;
    }
    void enrolmentReloadsTheCourse()
    {
        QFETCH(QStringList, reloadWithout);
        QFETCH(State, avaliacao);
        signIn();
        // The assessment address is left out to start with a hidden and disabled button, which
        // makes the changes made by enrolment visible.
        server->queueReply(QStringLiteral("curso"),
                           {cursoAnswer(QStringLiteral("0"), {"acessar_avaliacao"})});
        open();
        QCOMPARE(stateOf(screen()->btnAcessarAvaliacao()), kHidden);

        FakeAcademy::Reply reload{cursoAnswer(QStringLiteral("1"), reloadWithout)};
        // Holds the reload back for 150 ms, so that the state between enrolment and reload can be
        // checked.
        reload.delayMs = 150;
        server->queueReply(QStringLiteral("curso"), reload);
        server->queueReply(QStringLiteral("userRegistraCurso"),
                           {FakeAcademy::answer("1", "Inscrição REALIZADA com sucesso!")});
        screen()->btnInscrevase_clickHandler();
        QVERIFY(app->alreadyWaiting());
        // The site's message is shown in lower case: REALIZADA arrives and realizada is displayed.
        QTRY_COMPARE(openAlertTexts(),
                     QStringList{QStringLiteral("inscrição realizada com sucesso!")});
        // The enrolment request sends the credentials once, unlike the course request.
        QCOMPARE(server->targets().at(1),
                 kActionPrefix + "userRegistraCurso&course_id=42&username=" + kUserEnc +
                     "&password=" + kHashEnc);
        // The reload is in flight while the message shows, with the overlay back on.
        QVERIFY(server->waitForRequests(3));
        // The reload is the opening request again, with the same parameters; the order is course,
        // enrolment, course.
        QCOMPARE(server->targets().at(2), server->targets().at(0));
        QVERIFY(app->alreadyWaiting());
        // The reload is still held back, so these states come from the enrolment itself: the enrol
        // button goes and the course opens up at once.
        QCOMPARE(stateOf(screen()->btnInscrevase()), kHidden);
        QCOMPARE(stateOf(screen()->btnAcessarCurso()), kShown);
        // Takes room again and is enabled; the reload decides whether it shows.
        QVERIFY(screen()->btnAcessarAvaliacao()->includeInLayout());
        QVERIFY(screen()->btnAcessarAvaliacao()->enabled());

        QTRY_VERIFY(!app->alreadyWaiting());
        // The enrolment message is still the only alert, so the reload added none of its own.
        QCOMPARE(openAlertTexts().size(), 1);
        QCOMPARE(stateOf(screen()->btnInscrevase()), kHidden);
        QCOMPARE(stateOf(screen()->btnAcessarCurso()), kShown);
        QCOMPARE(screen()->btnAcessarAvaliacao()->includeInLayout(), avaliacao.inLayout);
        QCOMPARE(screen()->btnAcessarAvaliacao()->enabled(), avaliacao.enabled);
    }

    // The rows come from EnrolmentAnswers.h and must provide the columns reply and alert fetched
    // below.
    void enrolmentFailures_data() { addEnrolmentFailureRows(); }
    void enrolmentFailures()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, alert);
        signIn();
        server->setAnswer(QStringLiteral("curso"), cursoAnswer(QStringLiteral("0")));
        server->setReply(QStringLiteral("userRegistraCurso"), reply);
        open();
        // Created after open(), so that it counts only the overlay of the enrolment.
        QSignalSpy waiting(app, &vorlano_tarvel::alreadyWaitingChanged);
        screen()->btnInscrevase_clickHandler();
        QTRY_COMPARE(waiting.count(), 2);
        QCOMPARE(openAlertTexts(), QStringList{alert});
        // No reload (the transport may resend a GET whose connection dropped).
        QCOMPARE(server->targets().count(server->targets().constFirst()), 1);
        // After a failure everything is as before the click, so the user can try again.
        QCOMPARE(stateOf(screen()->btnInscrevase()), kShown);
        QCOMPARE(stateOf(screen()->btnAcessarCurso()), kShownDisabled);
        QCOMPARE(stateOf(screen()->btnAcessarAvaliacao()), kShownDisabled);
    }

    void fieldsStayOnTheCallersRecord()
    {
        signIn();
        server->setAnswer(QStringLiteral("curso"), cursoAnswer(QStringLiteral("1")));
        // Puts a screen beneath the course, to return to the way a user goes back to a list.
        app->mainvn()->push(QStringLiteral("Lista"));
        open();
        app->mainvn()->pop();
        // A popped screen may be deleted only when the event loop gets to it. This forces pending
        // deletions now, so that the checks show the fields outlive the screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(record->acessar_curso,
                 QStringLiteral("index.php?option=com_cursos&view=curso&id=42"));
        QCOMPARE(record->acessar_curso_url,
                 QStringLiteral("https://academia.example/curso/42?modo=app"));
        QCOMPARE(record->acessar_avaliacao,
                 QStringLiteral("index.php?option=com_cursos&view=avaliacao&id=42"));
        // The answer has no title, so the one set by the caller must be unchanged.
        QCOMPARE(record->titulo, QStringLiteral("Liderança & Ética"));
    }
};

QTEST_GUILESS_MAIN(tst_Curso)
#include "tst_curso.moc"
