// Every screen that talks to the academy site, against a site that answers every action with
// one hostile or broken answer: each ends in the right text, the busy overlay off, no crash,
// and the memory of a big answer given back.
#include "FakeAcademy.h"
#include "HostileAnswers.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "net/ActionTexts.h"
#include "net/HttpTransport.h"
#include "records/CourseRecord.h"
#include "utils/JoomlaUtils.h"
#include "utils/Session.h"
#include "views/ViewCadastre.h"
#include "vorlano_tarvel.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLocale>
#include <QMetaProperty>
#include <QTest>

#include <functional>

using Case = HostileAnswers::Case;
using Outcome = HostileAnswers::Outcome;

namespace {

// What a screen does with a refusal (`success` not 1) of the action the case answered.
enum class OnRefusal {
    ShowsMessage, // the answer's message in an alert
    ShowsText,    // a fixed text of its own in an alert (refusalText)
    Nothing,      // the screen stays as it was
    Unreadable,   // it reads the answer's fields anyway: code 1
    EmptyLabel,   // its own empty-list text in a label
};

// One screen kind that talks to the site, and how its request is made.
struct ScreenRow
{
    const char *name;
    QString kind; // pushed over the login screen; the login screen itself is the first
    bool signedIn = true;
    // The screen's data; the case's picture address for screens handed a record.
    std::function<QVariant(const QString &picture)> data = {};
    // Sane answers for what must succeed before the hostile request (scripted per action).
    std::function<void(FakeAcademy &)> prepare = {};
    // Sends the hostile request when it is not sent at creation.
    std::function<void(Screen *)> trigger = {};
    // The actions the hostile answer meets, in order: a chain lists each.
    QStringList actions = {};
    OnRefusal onRefusal = OnRefusal::Nothing;
    const char *emptyLabel = nullptr; // the label of OnRefusal::EmptyLabel
    QString emptyText = {};
    QString refusalText = {}; // the text of OnRefusal::ShowsText
    // Whether the screen's success shows the answer's message (an enrolment, say), or a fixed
    // text of its own.
    bool successShowsMessage = false;
    QString successText = {};
    // The kind on top after a success (the login screen goes on to the home screen).
    QString afterSuccess = {};
    // Whether the screen on top after a success shows pictures named by the answer or data,
    // and texts of the answer other than its message.
    bool showsPictures = true;
    bool showsAnswerTexts = true;
};

const QString kSearch = QStringLiteral("ética");
// For the trickling answer: far below the time its bytes take, far above a local exchange.
constexpr int kShortDeadlineMs = 400;

CourseRef courseRecord(const QString &picture)
{
    auto record = CourseRef::create();
    record->id = QStringLiteral("42");
    record->titulo = QStringLiteral("Liderança & Ética");
    record->img = picture;
    return record;
}

QByteArray saneCourses(const char *container, const char *record)
{
    return FakeAcademy::answer(
        QStringLiteral("1"), QStringLiteral("ok"),
        QByteArray("<") + container + ">" +
            FakeAcademy::record(record, {{"id_curso", QStringLiteral("42")},
                                         {"nome", QStringLiteral("Ética")},
                                         {"descricao", QStringLiteral("Sobre ética.")},
                                         {"img", QStringLiteral("https://a.example/42.png")}}) +
            "</" + container + ">");
}

template <typename T> void call(Screen *screen, const char *slot, T argument)
{
    QVERIFY2(QMetaObject::invokeMethod(screen, slot, argument), slot);
}
void call(Screen *screen, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(screen, slot), slot);
}

// Fills the registration form's fields by control name.
void fill(Screen *screen, const QList<std::pair<const char *, QString>> &texts)
{
    auto *form = qobject_cast<ViewCadastre *>(screen);
    QVERIFY(form);
    for (const auto &[control, text] : texts) {
        CadastreField *field = form->field(QString::fromLatin1(control));
        QVERIFY2(field, control);
        field->setText(text);
    }
}

QByteArray saneProfile()
{
    QByteArray fields;
    for (const char *name :
         {"username", "email", "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo", "cep",
          "endereco", "numero", "complemento", "bairro", "estado", "cidade", "pais"})
        fields += FakeAcademy::field(name, QStringLiteral("ana@vorlano.com.br"));
    return FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok"), fields);
}

// Adding a screen is one row here.
const QList<ScreenRow> &screenRows()
{
    static const QList<ScreenRow> rows = {
        {.name = "ViewLogin typed",
         .kind = QStringLiteral("ViewLogin"),
         .signedIn = false,
         .trigger =
             [](Screen *s) {
                 s->setProperty("userName", QStringLiteral("ana.souza"));
                 s->setProperty("password", QStringLiteral("segredo"));
                 call(s, "loginButton_clickHandler");
             },
         .actions = {QStringLiteral("userLogin")},
         .onRefusal = OnRefusal::ShowsMessage,
         .afterSuccess = QStringLiteral("ViewHomeUser")},
        {.name = "ViewLogin automatic",
         .kind = QStringLiteral("ViewLogin"),
         .actions = {QStringLiteral("userLogin")},
         .onRefusal = OnRefusal::ShowsMessage,
         .afterSuccess = QStringLiteral("ViewHomeUser")},
        {.name = "ViewHomeUser",
         .kind = QStringLiteral("ViewHomeUser"),
         .actions = {QStringLiteral("cursosLancamento"), QStringLiteral("conquistasTarvel")}},
        {.name = "ViewHomeUser enrol",
         .kind = QStringLiteral("ViewHomeUser"),
         .prepare =
             [](FakeAcademy &site) {
                 site.queueReply(QStringLiteral("cursosLancamento"),
                                 {FakeAcademy::answer(
                                     QStringLiteral("1"), QStringLiteral("ok"),
                                     "<cursosLancamento>" +
                                         FakeAcademy::record(
                                             "cursoLancamento",
                                             {{"id", QStringLiteral("42")},
                                              {"nome", QStringLiteral("Ética")},
                                              {"descricao", QStringLiteral("Sobre ética.")},
                                              {"img", QStringLiteral("https://a.example/42.png")},
                                              {"tem_curso", QStringLiteral("0")}}) +
                                         "</cursosLancamento>")});
                 site.queueReply(QStringLiteral("conquistasTarvel"),
                                 {FakeAcademy::answer(QStringLiteral("0"), QStringLiteral("-"))});
             },
         .trigger = [](Screen *s) { call(s, "btnInscrevase_clickHandler", Q_ARG(int, 0)); },
         .actions = {QStringLiteral("userRegistraCurso")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true,
         .afterSuccess = QStringLiteral("ViewCurso")},
        {.name = "ViewCursos",
         .kind = QStringLiteral("ViewCursos"),
         .actions = {QStringLiteral("cursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Nenhum curso cadastrado.")},
        {.name = "ViewCursos search",
         .kind = QStringLiteral("ViewCursos"),
         .prepare =
             [](FakeAcademy &site) {
                 site.queueReply(QStringLiteral("cursos"), {saneCourses("cursos", "curso")});
             },
         .trigger =
             [](Screen *s) {
                 s->setProperty("cursoBuscar", kSearch);
                 call(s, "btnBuscar_clickHandler");
             },
         .actions = {QStringLiteral("buscarCursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Nenhum curso foi encontrado por '") + kSearch + u'\''},
        {.name = "ViewBuscarCursos",
         .kind = QStringLiteral("ViewBuscarCursos"),
         .data = [](const QString &) { return QVariant(kSearch); },
         .actions = {QStringLiteral("buscarCursos")}},
        {.name = "ViewCurso",
         .kind = QStringLiteral("ViewCurso"),
         .data = [](const QString &picture) { return QVariant::fromValue(courseRecord(picture)); },
         .actions = {QStringLiteral("curso")},
         .onRefusal = OnRefusal::Unreadable},
        {.name = "ViewCurso enrol",
         .kind = QStringLiteral("ViewCurso"),
         .data = [](const QString &picture) { return QVariant::fromValue(courseRecord(picture)); },
         .prepare =
             [](FakeAcademy &site) {
                 site.queueReply(
                     QStringLiteral("curso"),
                     {FakeAcademy::answer(
                         QStringLiteral("1"), QStringLiteral("ok"),
                         FakeAcademy::field("descricao", QStringLiteral("Sobre ética.")) +
                             FakeAcademy::field("acessar_curso", QStringLiteral("c/42")) +
                             FakeAcademy::field("possui_curso", QStringLiteral("0")))});
             },
         .trigger = [](Screen *s) { call(s, "btnInscrevase_clickHandler"); },
         .actions = {QStringLiteral("userRegistraCurso")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true},
        {.name = "ViewMeusCursos",
         .kind = QStringLiteral("ViewMeusCursos"),
         .actions = {QStringLiteral("meusCursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Você não possui cursos.")},
        {.name = "ViewMeusCursos search",
         .kind = QStringLiteral("ViewMeusCursos"),
         .prepare =
             [](FakeAcademy &site) {
                 site.queueReply(QStringLiteral("meusCursos"),
                                 {saneCourses("meusCursos", "meuCurso")});
             },
         .trigger =
             [](Screen *s) {
                 s->setProperty("cursoBuscar", kSearch);
                 call(s, "btnBuscar_clickHandler");
             },
         .actions = {QStringLiteral("buscarMeusCursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Nenhum curso foi encontrado por '") + kSearch + u'\''},
        {.name = "ViewConquistas",
         .kind = QStringLiteral("ViewConquistas"),
         .actions = {QStringLiteral("conquistasTarvel")},
         .showsPictures = false},
        {.name = "ViewMensagens",
         .kind = QStringLiteral("ViewMensagens"),
         .actions = {QStringLiteral("mensagens")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblMensagem2",
         .emptyText = QStringLiteral("sem novas mensagens.")},
        {.name = "ViewMensagens delete",
         .kind = QStringLiteral("ViewMensagens"),
         .prepare =
             [](FakeAcademy &site) {
                 site.queueReply(
                     QStringLiteral("mensagens"),
                     {FakeAcademy::answer(
                         QStringLiteral("1"), QStringLiteral("ok"),
                         "<mensagens>" +
                             FakeAcademy::record(
                                 "mensagem", {{"id", QStringLiteral("7")},
                                              {"imagem", QStringLiteral("https://a.example/7.png")},
                                              {"nome", QStringLiteral("Academia")},
                                              {"titulo", QStringLiteral("Bem-vinda")},
                                              {"mensagem", QStringLiteral("Olá!")},
                                              {"dt_inclusao", QStringLiteral("2026-12-01")}}) +
                             "</mensagens>")});
             },
         .trigger = [](Screen *s) { call(s, "btnExcluir_clickHandler", Q_ARG(int, 0)); },
         // Whatever became of the delete, a fresh list is loaded, unless the connection
         // was lost.
         .actions = {QStringLiteral("mensagensExcluir"), QStringLiteral("mensagens")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblMensagem2",
         .emptyText = QStringLiteral("sem novas mensagens."),
         .successShowsMessage = true},
        {.name = "ViewSuporte",
         .kind = QStringLiteral("ViewSuporte"),
         .trigger =
             [](Screen *s) {
                 s->setProperty("msgAssunto", QStringLiteral("Certificado"));
                 s->setProperty("msgBody", QStringLiteral("Não recebi o certificado."));
                 call(s, "btnEnviar_clickHandler");
             },
         .actions = {QStringLiteral("enviarContato")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true,
         .showsPictures = false,
         .showsAnswerTexts = false},
        {.name = "ViewForgottenPassword",
         .kind = QStringLiteral("ViewForgottenPassword"),
         .signedIn = false,
         .trigger =
             [](Screen *s) {
                 s->setProperty("userEmail", QStringLiteral("ana.souza@vorlano.com.br"));
                 call(s, "btnEnviar_clickHandler");
             },
         .actions = {QStringLiteral("userRecuperarSenha")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true,
         .showsPictures = false,
         .showsAnswerTexts = false},
        {.name = "ViewCadastre registration",
         .kind = QStringLiteral("ViewCadastre"),
         .signedIn = false,
         .trigger =
             [](Screen *s) {
                 fill(s, {{"userFullName", QStringLiteral("ana.souza")},
                          {"userEmail", QStringLiteral("ana.souza@vorlano.com.br")},
                          {"userSenha", QStringLiteral("segredo")}});
                 call(s, "btnCadastrar_clickHandler");
             },
         .actions = {QStringLiteral("userCadastro")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successText = QStringLiteral("cadastro realizado."),
         .afterSuccess = QStringLiteral("ViewHomeUser")},
        {.name = "ViewCadastre profile",
         .kind = QStringLiteral("ViewCadastre"),
         .actions = {QStringLiteral("userEditarCadastro")},
         .onRefusal = OnRefusal::ShowsText,
         .refusalText = QStringLiteral(
             "houve um erro ao recuperar os dados. por favor, tente novamente mais tarde."),
         .showsPictures = false},
        {.name = "ViewCadastre profile save",
         .kind = QStringLiteral("ViewCadastre"),
         .prepare =
             [](FakeAcademy &site) {
                 site.queueReply(QStringLiteral("userEditarCadastro"), {saneProfile()});
             },
         .trigger = [](Screen *s) { call(s, "btnCadastrar_clickHandler"); },
         .actions = {QStringLiteral("userCadastro")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successText = QStringLiteral("dados atualizados."),
         .showsPictures = false,
         .showsAnswerTexts = false},
    };
    return rows;
}

QString lowered(const QString &text)
{
    return QLocale::system().toLower(text);
}

// Every value a screen offers its view: its own properties, those of the controls and models
// it holds, and every row of its lists.
void collect(const QObject *object, QVariantList &out, int depth = 0)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(object);
        if (auto *model = value.value<QAbstractItemModel *>()) {
            const QList<int> roles = model->roleNames().keys();
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int role : roles)
                    out.append(model->index(row, 0).data(role));
            }
        } else if (const QObject *part = value.value<QObject *>(); part && depth == 0) {
            collect(part, out, depth + 1);
        } else if (value.metaType().id() == QMetaType::QVariantMap) {
            for (const QVariant &v : value.toMap())
                out.append(v);
        } else {
            out.append(value);
        }
    }
    // Parts the screen holds without naming them as properties (the fields of a form).
    if (depth == 0) {
        for (const QObject *child : object->children()) {
            if (!qobject_cast<const QAbstractItemModel *>(child))
                collect(child, out, depth + 1);
        }
    }
}

// Resident memory of this process, in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * 4096;
}

} // namespace

Q_DECLARE_METATYPE(HostileAnswers::Case)

class tst_HostileServer : public QObject
{
    Q_OBJECT

    TestSession session;
    std::unique_ptr<FakeAcademy> site;
    std::unique_ptr<FakeAcademy> elsewhere; // another origin, that a redirect points to
    vorlano_tarvel *app = nullptr;

    Screen *screen() const { return app->mainvn()->current(); }
    bool idle() const
    {
        return HttpTransport::instance()->inFlight() == 0 && !app->alreadyWaiting();
    }

    // Opens the row's screen against the case and waits until every request has ended.
    void run(const ScreenRow &row, Case c)
    {
        const QString picture = c == Case::Pictures ? HostileAnswers::pictureAddresses().first()
                                                    : QStringLiteral("https://a.example/1.png");
        site->setFallback(HostileAnswers::reply(c, elsewhere->baseUrl()));
        // The whole trickle would take seconds; the deadline ends the exchange long before. Only
        // the hostile request gets the short one.
        const int deadline =
            HostileAnswers::trickles(c) ? kShortDeadlineMs : HttpTransport::kDeadlineMs;
        if (!row.prepare)
            HttpTransport::setDeadlineMs(deadline);
        if (row.prepare)
            row.prepare(*site);
        if (row.signedIn) {
            userObj user;
            user.usernameJoomla = QStringLiteral("ana.souza");
            user.passwordJoomla = QStringLiteral("h4sh");
            user.idUser = QStringLiteral("17");
            user.nomeCompleto = QStringLiteral("Ana Souza");
            if (row.kind == QLatin1String("ViewLogin")) {
                // The next start finds the session in the store and signs in by itself.
                Session::signIn(user);
                session.restart();
            } else {
                JoomlaUtils::setUsernameJoomla(user.usernameJoomla);
                JoomlaUtils::setPasswordJoomla(user.passwordJoomla);
                JoomlaUtils::setIsUserLogged(true);
            }
        }
        app = vorlano_tarvel::instance();
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(site->baseUrl()));
        app->start();
        if (row.kind != QLatin1String("ViewLogin"))
            QVERIFY(app->mainvn()->push(row.kind, row.data ? row.data(picture) : QVariant()));
        if (row.prepare) {
            QTRY_VERIFY_WITH_TIMEOUT(idle(), 20000);
            while (!app->openAlerts().isEmpty())
                app->openAlerts().first()->close(false);
            site->clearReceived();
            HttpTransport::setDeadlineMs(deadline);
        }
        if (row.trigger)
            row.trigger(screen());
        // Looked for by action: on a shared machine another process may reach a reused port.
        const auto sent = [&] {
            const QList<FakeAcademy::Received> received = site->received();
            return std::any_of(received.cbegin(), received.cend(),
                               [&](const auto &r) { return r.action == row.actions.first(); });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(sent(), "the screen did not send its request", 20000);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 30000);
    }

    QStringList expectedAlerts(const ScreenRow &row, Case c) const
    {
        QStringList texts;
        switch (HostileAnswers::outcome(c)) {
        case Outcome::Empty:
        case Outcome::Unreadable:
            for (const QString &action : row.actions)
                texts << lowered(actionErrorText(action, c == Case::Empty ? 2 : 1));
            break;
        case Outcome::ConnectionFailure:
            // A chain stops at its first lost answer.
            texts << lowered(kConnectionFailureText);
            break;
        case Outcome::Refusal:
            for (const QString &action : row.actions) {
                if (row.onRefusal == OnRefusal::ShowsMessage)
                    texts << lowered(HostileAnswers::refusalMessage(c));
                else if (row.onRefusal == OnRefusal::ShowsText)
                    texts << lowered(row.refusalText);
                else if (row.onRefusal == OnRefusal::Unreadable)
                    texts << lowered(actionErrorText(action, 1));
            }
            break;
        case Outcome::Success:
            if (!row.successText.isEmpty())
                texts << lowered(row.successText);
            else if (row.successShowsMessage)
                texts << lowered(HostileAnswers::fieldText(c));
            break;
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        // A screen may open these; what they do is not looked at here.
        for (const char *kind : {"ViewCursoConteudo", "ViewCadastre", "ViewForgottenPassword"})
            StandInScreen::ensure(QString::fromLatin1(kind));
    }

    void init()
    {
        session.wipe();
        site = std::make_unique<FakeAcademy>();
        elsewhere = std::make_unique<FakeAcademy>();
        elsewhere->setFallback(
            {FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("desvio"))});
    }

    void cleanup()
    {
        HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
        vorlano_tarvel::reset();
        site.reset();
        elsewhere.reset();
    }

    void everyScreenTakesEveryAnswer_data()
    {
        QTest::addColumn<int>("screenRow");
        QTest::addColumn<Case>("answer");
        for (int i = 0; i < screenRows().size(); ++i) {
            for (Case c : HostileAnswers::cases())
                QTest::addRow("%s, %s", screenRows().at(i).name, HostileAnswers::name(c)) << i << c;
        }
    }
    void everyScreenTakesEveryAnswer()
    {
        QFETCH(int, screenRow);
        QFETCH(Case, answer);
        const ScreenRow &row = screenRows().at(screenRow);

        run(row, answer);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(openAlertTexts(), expectedAlerts(row, answer));
        // The redirect was not followed.
        const QList<QByteArray> elsewhereTargets = elsewhere->targets();
        QVERIFY(std::none_of(elsewhereTargets.cbegin(), elsewhereTargets.cend(),
                             [](const QByteArray &t) { return t.contains("desviado=1"); }));

        const Outcome outcome = HostileAnswers::outcome(answer);
        const QString top = outcome == Outcome::Success && !row.afterSuccess.isEmpty()
                                ? row.afterSuccess
                                : row.kind;
        QCOMPARE(app->mainvn()->activeKind(), top);

        if (outcome == Outcome::Refusal && row.onRefusal == OnRefusal::EmptyLabel) {
            const auto *label = screen()->property(row.emptyLabel).value<QObject *>();
            QVERIFY(label);
            QVERIFY(label->property("visible").toBool());
            QCOMPARE(label->property("text").toString(), row.emptyText);
        }

        QVariantList offered;
        collect(screen(), offered);
        if ((answer == Case::Markup || answer == Case::LongTexts) && row.showsAnswerTexts) {
            // Shown whole and as it came: not cut, not stripped, not read as markup.
            const QString text = HostileAnswers::fieldText(answer);
            const bool shown =
                std::any_of(offered.cbegin(), offered.cend(), [&](const QVariant &v) {
                    return v.metaType().id() == QMetaType::QString && v.toString().contains(text);
                });
            QVERIFY2(shown, "the answer's text is shown nowhere whole");
        }
        // Every picture the view may load comes from the web, whatever the answer named.
        qsizetype pictures = 0;
        for (const QVariant &v : offered) {
            if (v.metaType().id() != QMetaType::QUrl)
                continue;
            ++pictures;
            const QUrl url = v.toUrl();
            QVERIFY2(url.isEmpty() || url.scheme() == QLatin1String("https") ||
                         url.scheme() == QLatin1String("http"),
                     qPrintable(url.toString().left(80)));
        }
        if (answer == Case::Pictures && row.showsPictures)
            QVERIFY2(pictures > 0, "no picture address offered to the view");
    }

    // A big or deep answer is given back: repeating them leaves the memory where the first
    // round left it. (The sanitizer build holds freed memory back on purpose; there its leak
    // check at exit stands for this.)
    void memoryReturnsToItsLevel()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("resident memory means nothing under the address sanitizer; its leak check runs");
#endif
        const auto found =
            std::find_if(screenRows().cbegin(), screenRows().cend(), [](const auto &r) {
                return r.kind == QLatin1String("ViewCursos") && !r.trigger;
            });
        QVERIFY(found != screenRows().cend());
        const ScreenRow &catalogue = *found;
        const QList<Case> heavy = {Case::Huge, Case::Nested, Case::LongTexts};
        qint64 level = 0;
        for (int round = 0; round < 5; ++round) {
            for (Case c : heavy) {
                run(catalogue, c);
                if (QTest::currentTestFailed())
                    return;
                vorlano_tarvel::reset();
                session.wipe();
            }
            if (round == 0)
                level = residentBytes();
        }
        const qint64 growth = residentBytes() - level;
        qInfo("resident memory after the first round: %lld KiB, growth over four more: %lld KiB",
              level / 1024, growth / 1024);
        // One answer kept per round would add at least 16 MiB a round.
        QVERIFY2(growth < 24 * 1024 * 1024, qPrintable(QString::number(growth)));
    }
};

QTEST_MAIN(tst_HostileServer)
#include "tst_hostile_server.moc"
