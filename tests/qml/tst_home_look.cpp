// The home screen drawn offscreen against a scripted site: its title in the
// action bar, the launch cards with their pictures and captions, the summary
// labels, the slideshow's slides and the back-to-top button. Screenshots land
// in build/test-screens/ to be looked at.
#include "Pixels.h"
#include "QuickItems.h"
#include "ScreenLook.h"
#include "SiteAnswers.h"

#include "components/quenzo/slideshow/slideshow.h"
#include "navigation/ScreenStack.h"
#include "views/ViewHomeUser.h"
#include "vorlano_tarvel.h"

#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// One signed-in home screen is built in initTestCase() and shared by the test slots, which Qt Test
// runs in declaration order. The answers and pictures are scripted before the sign-in; afterwards
// the slots compare item properties, and in places pixels of a grabbed frame, with those scripted
// values. State carries over from slot to slot: a hidden card button stays hidden and the page
// stays where it was last scrolled. Requests, image loads and fades finish in the event loop,
// which is why many checks poll with QTRY_ macros.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// Handed to pictureReply() for both course pictures and looked for again in the drawn card.
const QColor kPicture(0x2E7D32);

// Tolerance for pixel checks, so that rounding while scaling and drawing does not fail them.
const ColourNear near{14};

} // namespace

class tst_HomeLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenLook> look;

    // Null when the current screen is of another kind. Callers use the result unchecked, relying
    // on initTestCase() having verified the kind: when that fails, Qt Test runs no test slot.
    ViewHomeUser *home() const
    {
        return qobject_cast<ViewHomeUser *>(vorlano_tarvel::instance()->mainvn()->current());
    }
    // Passing a card as the second argument limits the search to it. That is needed for
    // tituloCurso, btnInscrevase and imgCurso, which exist once per card under the same name.
    QQuickItem *item(const QString &name, QQuickItem *under = nullptr) const
    {
        return look->item(name, under);
    }
    // Index 0 is the first record of the scripted answer. The card may not exist yet right after
    // the list gets its records, so wait for it before use.
    QQuickItem *row(int index) const
    {
        return look->row(QStringLiteral("listaLancamentos"), index);
    }

private slots:
    // All answers must be set before look->start(), because the home screen is already current
    // when that returns.
    void initTestCase()
    {
        look = std::make_unique<ScreenLook>();
        FakeAcademy &server = look->server();
        const QString pictures = server.baseUrl() + QStringLiteral("images/cursos/");
        // The picture address is made from the id: 59 gives images/cursos/59.png, the path that
        // gets a picture reply below. The name goes through fromUtf8 since it holds accented
        // letters, which fromLatin1 would garble.
        auto launch = [&](const char *id, const char *nome, const char *temCurso) {
            return FakeAcademy::record(
                "cursoLancamento", {{"id", QString::fromLatin1(id)},
                                    {"nome", QString::fromUtf8(nome)},
                                    {"descricao", QStringLiteral("Sobre o curso.")},
                                    {"img", pictures + QLatin1String(id) + QStringLiteral(".png")},
                                    {"tem_curso", QString::fromLatin1(temCurso)}});
        };
        // Record order is card order. Course 59 has tem_curso 1 and becomes row 0 with ACESSAR;
        // course 20 has 0 and becomes row 1 with INSCREVA-SE.
        server.setAnswer(QStringLiteral("cursosLancamento"),
                         FakeAcademy::answer("1", "ok",
                                             "<cursosLancamento>" +
                                                 launch("59", "Liderança de Equipes Remotas", "1") +
                                                 launch("20", "Comunicação Não Violenta", "0") +
                                                 "</cursosLancamento>"));
        // Values go by position, and summaryLabelsShowTheAnswer() expects six of them on its
        // labels; 18, 6 and 2 are not checked there. All nine differ, so a label reading the wrong
        // field shows up.
        server.setAnswer(QStringLiteral("conquistasTarvel"),
                         performanceAnswer({"4", "1250", "3", "18", "6", "42", "2", "350", "Ouro"},
                                           QStringLiteral("ok")));
        const FakeAcademy::Reply picture = pictureReply(QSize(320, 200), kPicture);
        server.setReply(QStringLiteral("/images/cursos/59.png"), picture);
        server.setReply(QStringLiteral("/images/cursos/20.png"), picture);

        // Signed in as the shell does it: its back button is on from here.
        QVERIFY(look->start());
        auto *app = vorlano_tarvel::instance();
        QVERIFY(app->btnVoltarVisible());
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QTRY_VERIFY(item(QStringLiteral("ViewHomeUser")));
    }
    void cleanupTestCase() { look.reset(); }

    void titleTakesTheNavigationArea()
    {
        QQuickItem *title = item(QStringLiteral("lblTitulo"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Início"));
        // This QColor constructor ignores alpha, so 0xFFFFFF is opaque white.
        QCOMPARE(title->property("color").value<QColor>(), QColor(0xFFFFFF));
        QVERIFY(item(QStringLiteral("navigationGroup"))->isAncestorOf(title));
        // In place of the shell's back button; the menu button stays.
        QVERIFY(!item(QStringLiteral("btnVoltar")));
        QVERIFY(item(QStringLiteral("btnMenu")));
    }

    void launchCardsShowPictureTitleAndCaption()
    {
        QQuickItem *list = item(QStringLiteral("listaLancamentos"));
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        // The count comes from the list's records and the cards from its delegates, so the cards
        // are waited for separately.
        QTRY_VERIFY(row(0) && row(1));
        QCOMPARE(item(QStringLiteral("tituloCurso"), row(0))->property("text").toString(),
                 QStringLiteral("Liderança de Equipes Remotas"));
        QCOMPARE(item(QStringLiteral("btnInscrevase"), row(0))->property("text").toString(),
                 QStringLiteral("ACESSAR"));
        QCOMPARE(item(QStringLiteral("btnInscrevase"), row(1))->property("text").toString(),
                 QStringLiteral("INSCREVA-SE"));
        QQuickItem *picture = item(QStringLiteral("imgCurso"), row(1));
        QCOMPARE(picture->property("asynchronous").toBool(), true);
        QCOMPARE(picture->property("source").toUrl(),
                 QUrl(look->server().baseUrl() + QStringLiteral("images/cursos/20.png")));
        // A frame grabbed before the picture has loaded would not hold its colour.
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        const QImage image = look->frame("home");
        // Halfway across the picture and 8 units below its top. Scene coordinates serve directly
        // as pixel positions, which needs a device pixel ratio of 1.
        const QPointF inPicture = picture->mapToScene(QPointF(picture->width() / 2, 8));
        QVERIFY2(near(image.pixelColor(inPicture.toPoint()), kPicture),
                 qPrintable(image.pixelColor(inPicture.toPoint()).name()));

        // A hidden button goes from the card.
        home()->listaLancamentos()->hideButton(1);
        QTRY_VERIFY(!item(QStringLiteral("btnInscrevase"), row(1)));
        QVERIFY(item(QStringLiteral("btnInscrevase"), row(0)));
    }

    void summaryLabelsShowTheAnswer()
    {
        // The scripted 4 appears twice, bare and with its word, while 3 turns into "Nível 3". The
        // labels are compared without polling, so the answer must be on screen by now.
        const QList<std::pair<QString, QString>> labels = {
            {"lblNivel", "Nível 3"},
            {"lblTarvelCoins", "1250"},
            {"lblQtdCertificados", "4"},
            {"lblCertificados", "4 Certificados"},
            {"lblFaltam012", "350"},
            {"lblFaltam032", "Ouro"},
            {"lblAulasFinalizadas", "42 Aulas finalizadas"},
        };
        for (const auto &[name, text] : labels) {
            QQuickItem *label = item(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->property("text").toString(), text);
        }
        // The largest contentY is the content height less the visible height: 1500 and 800 would
        // give 700. Scrolling there brings the coin icon into the grabbed frame.
        QQuickItem *scroller = item(QStringLiteral("scrllr"));
        scroller->setProperty("contentY",
                              scroller->property("contentHeight").toReal() - scroller->height());
        const QImage image = look->frame("home-summary");
        QQuickItem *coins = item(QStringLiteral("imgTarvelCoins"));
        // The top block on its theme colour, next to the coin icon.
        const QPointF beside = coins->mapToScene(QPointF(-6, coins->height() / 2));
        QVERIFY2(near(image.pixelColor(beside.toPoint()), QColor(0xF05045)),
                 qPrintable(image.pixelColor(beside.toPoint()).name()));
    }

    void backToTopScrollsThePage()
    {
        QQuickItem *scroller = item(QStringLiteral("scrllr"));
        const qreal bottom = scroller->property("contentHeight").toReal() - scroller->height();
        // On a page that fits the window contentY would be 0 from the start, and the last check
        // would pass without any scrolling.
        QVERIFY(bottom > 0);
        scroller->setProperty("contentY", bottom);
        look->frame("home-bottom");
        look->tap(item(QStringLiteral("btnVoltarTopo")));
        // The comparison is relative, so against 0.0 only an exact zero passes; the page must
        // arrive fully at the top.
        QTRY_COMPARE(scroller->property("contentY").toReal(), 0.0);
    }

    void slidesFollowTheBehaviour()
    {
        QQuickItem *show = item(QStringLiteral("sldHome"));
        auto *slides = qobject_cast<slideshow *>(show->property("behaviour").value<QObject *>());
        QVERIFY(slides);
        // The cast is null for any other kind of ticker, so this also proves that the slideshow
        // runs on a real timer.
        auto *ticker = qobject_cast<TimerSlideTicker *>(slides->ticker());
        QVERIFY(ticker && ticker->timer().isActive());

        const QHash<QString, QString> group = {
            {"firstImage", "grp1"}, {"secondImage", "grp2"}, {"thirdImage", "grp3"}};
        // Only the group of the current state shows once its fade is over (the timer may step too).
        auto shown = [&] {
            // The state is read anew on each poll, so a step of the timer only moves the target.
            // In secondImage, grp2 must be at exactly 1.0 and the others at 0.0; a value in
            // mid-fade or a missing group means try again.
            const QString current = group.value(slides->state());
            for (const QString &g : group) {
                QQuickItem *i = itemNamed(show, g);
                if (!i || i->opacity() != (g == current ? 1.0 : 0.0))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(shown());
        // Each slide has its own next button, so the one to tap depends on the current state.
        const QHash<QString, QString> next = {{"firstImage", "btnProximo"},
                                              {"secondImage", "btnProximo4"},
                                              {"thirdImage", "btnProximo6"}};
        const QString before = slides->state();
        look->tap(itemNamed(show, next.value(before)));
        // Only a change is required, not a particular next state, as the timer may step as well.
        QVERIFY(slides->state() != before);
        QTRY_VERIFY(shown());
        look->frame("home-slide");
    }
};

QTEST_MAIN(tst_HomeLook)
#include "tst_home_look.moc"
