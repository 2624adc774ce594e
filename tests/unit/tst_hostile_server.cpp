// Every screen that talks to the academy site, against a site that answers every action with
// one hostile or broken answer: each ends in the right text, the busy overlay off, no crash,
// and the memory of a big answer given back.
#include "FakeAcademy.h"
#include "HostileAnswers.h"
#include "HostileScreens.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "net/ActionTexts.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "utils/Session.h"
#include "vorlano_tarvel.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLocale>
#include <QMetaProperty>
#include <QTest>

#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using Case = HostileAnswers::Case;
using Outcome = HostileAnswers::Outcome;

namespace {

// For the trickling answer: far below the time its bytes take, far above a local exchange.
constexpr int kShortDeadlineMs = 400;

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

// Resident memory of this process, in bytes, once the allocator gave back what it holds free
// (the big answers' buffers otherwise stay mapped or not by chance).
qint64 residentBytes()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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
        if (row.prepare)
            row.prepare(*site);
        else
            HttpTransport::setDeadlineMs(deadline);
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
                signInShellAs(user.usernameJoomla, user.passwordJoomla);
            }
        }
        app = vorlano_tarvel::instance();
        // Web pages a screen may open: they send no action, and are not looked at here.
        for (const char *kind : {"ViewCursoConteudo", "ViewConteudoTrilhaVideo"})
            StandInScreen::replace(QString::fromLatin1(kind));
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
        QTRY_VERIFY2_WITH_TIMEOUT(idle(),
                                  qPrintable(QStringLiteral("%1 in flight, overlay %2, on %3")
                                                 .arg(HttpTransport::instance()->inFlight())
                                                 .arg(app->alreadyWaiting() ? "on" : "off")
                                                 .arg(app->mainvn()->activeKind())),
                                  30000);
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
        const QList<Case> heavy = {Case::Huge, Case::Nested, Case::TinyElements, Case::LongTexts};
        qint64 level = 0;
        for (int round = 0; round < 6; ++round) {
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
        qInfo("resident memory after the first round: %lld KiB, growth over five more: %lld KiB",
              level / 1024, growth / 1024);
        // One answer kept per round would add at least 16 MiB a round, 80 MiB in all.
        QVERIFY2(growth < 40 * 1024 * 1024, qPrintable(QString::number(growth)));
    }
};

QTEST_MAIN(tst_HostileServer)
#include "tst_hostile_server.moc"
