// The track screens drawn offscreen against a scripted site: every text the server sends is
// drawn as plain text, markup included, and the three kinds of content read apart by their
// colour and caption. Screenshots land in build/screens/ to be looked at.
#include "FakeAcademy.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "platform/MainWindow.h"
#include "utils/JoomlaUtils.h"
#include "utils/LayoutUtils.h"
#include "vorlano_tarvel.h"

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// Rich text would drop the tags and draw the entity as "&"; plain text keeps them all.
const QString kMarkup = QStringLiteral("<b>negrito</b> &amp; <i>itálico</i><br/>");

QString marked(const char *what)
{
    return QString::fromUtf8(what) + QLatin1Char(' ') + kMarkup;
}

QByteArray content(const char *type, const char *id)
{
    QList<std::pair<QByteArray, QString>> fields = {{"content_id", QString::fromLatin1(id)},
                                                    {"content_type", QString::fromLatin1(type)},
                                                    {"description", marked("descrição")},
                                                    {"name", marked("nome")},
                                                    {"status", marked("situação")}};
    const QByteArray kind(type);
    if (kind == "0")
        fields += {{"id_curso", "59"},
                   {"nome_curso", marked("curso")},
                   {"desc_curso", marked("sobre")},
                   {"img_curso", ""}};
    else if (kind == "1")
        fields += {{"url", "https://videos.example/v/1"}};
    else if (kind == "2")
        fields += {{"id_curso", "59"}, {"nome_curso", marked("curso")}};
    return FakeAcademy::record("conteudoTrilha", fields);
}

bool near(QColor a, QColor b, int tolerance = 14)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class tst_TracksLook : public QObject
{
    Q_OBJECT

    TestSession session;
    std::unique_ptr<FakeAcademy> server;
    QQmlApplicationEngine *engine = nullptr;
    QQuickWindow *window = nullptr;

    // The visible item of that name in the drawn tree (covered views may still be around).
    QQuickItem *item(const QString &name, QQuickItem *under = nullptr) const
    {
        QQuickItem *root = under ? under : window->contentItem();
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *i : children) {
            if (!i->isVisible())
                continue;
            if (i->objectName() == name)
                return i;
            if (QQuickItem *found = item(name, i))
                return found;
        }
        return nullptr;
    }
    QQuickItem *row(const char *list, int index)
    {
        QQuickItem *view = item(QString::fromLatin1(list));
        QQuickItem *r = nullptr;
        if (view)
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, r),
                                      Q_ARG(int, index));
        return r;
    }
    QImage frame(const char *name)
    {
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        swapped.wait(2000);
        QImage image = window->grabWindow();
        const QString dir = QStringLiteral(VORLANO_SCREENS_DIR);
        QDir().mkpath(dir);
        image.save(dir + QStringLiteral("/test-") + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }
    // A label drawn from the server's text: shown, plain text, the text unchanged.
    void checkPlain(QQuickItem *label, const QString &name, const QString &expected)
    {
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->property("text").toString(), expected);
        QVERIFY2(label->property("textFormat").toInt() == 0, qPrintable(name)); // Text.PlainText
    }
    void waitForView(const char *kind)
    {
        QTRY_VERIFY(item(QString::fromLatin1(kind)));
        QObject *stack =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTRY_VERIFY(!vorlano_tarvel::instance()->alreadyWaiting());
    }

private slots:
    void initTestCase()
    {
        session.wipe();
        server = std::make_unique<FakeAcademy>();
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(server->baseUrl()));
        server->setAnswer(
            QStringLiteral("trilhas"),
            FakeAcademy::answer(
                "1", "ok",
                "<trilhas>" +
                    FakeAcademy::record("trilha", {{"trail_id", "1"},
                                                   {"trail_name", marked("trilha")},
                                                   {"trail_desc", marked("descrição")},
                                                   {"num_cursos", marked("cursos")},
                                                   {"status", marked("situação")}}) +
                    "</trilhas>"));
        server->setAnswer(QStringLiteral("conteudosTrilha"),
                          FakeAcademy::answer("1", "ok",
                                              "<conteudosTrilha>" + content("0", "c") +
                                                  content("1", "v") + content("2", "a") +
                                                  content("3", "x") + "</conteudosTrilha>"));
        server->setAnswer(QStringLiteral("cursosLancamento"), FakeAcademy::answer("0", "nada"));
        server->setAnswer(QStringLiteral("conquistasTarvel"), FakeAcademy::answer("0", "nada"));

        engine = new QQmlApplicationEngine(this);
        window = loadMainWindow(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *splash =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("splash"));
        QTRY_VERIFY(!splash->property("visible").toBool());
        auto *app = vorlano_tarvel::instance();
        app->mainvn()->setTransitionsEnabled(false);
        app->doLogin({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                      QStringLiteral("ana.souza"), QStringLiteral("h4sh")});
        waitForView("ViewHomeUser");
        // The home screen's refusals are no concern here.
        for (Alert *alert : app->openAlerts())
            alert->close(false);
        QTRY_VERIFY(app->openAlerts().isEmpty());
    }
    void cleanupTestCase()
    {
        delete engine;
        vorlano_tarvel::reset();
        server.reset();
    }

    void trackListDrawsTheServerTextsPlain()
    {
        vorlano_tarvel::instance()->mainvn()->push(QStringLiteral("ViewTrilhas"));
        waitForView("ViewTrilhas");
        QTRY_VERIFY(row("listaTrilhas", 0));
        QQuickItem *track = row("listaTrilhas", 0);
        checkPlain(item(QStringLiteral("trilhaNome"), track), "trilhaNome", marked("trilha"));
        checkPlain(item(QStringLiteral("trilhaDesc"), track), "trilhaDesc", marked("descrição"));
        checkPlain(item(QStringLiteral("numCursos"), track), "numCursos",
                   QStringLiteral("Cursos: ") + marked("cursos"));
        checkPlain(item(QStringLiteral("statusTrilha"), track), "statusTrilha",
                   QStringLiteral("Situação: ") + marked("situação"));
        QVERIFY(!item(QStringLiteral("lblListaDeTrilhasVazia")));
        QCOMPARE(item(QStringLiteral("tituloView"))->property("text").toString(),
                 QStringLiteral("Trilhas"));
        QVERIFY(item(QStringLiteral("btnVoltar")));
        frame("tracks");
    }

    void contentsDrawTheServerTextsPlainAndTheirKind()
    {
        QQuickItem *track = row("listaTrilhas", 0);
        QVERIFY(track);
        const QPointF centre = track->mapToScene(QPointF(track->width() / 2, track->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(vorlano_tarvel::instance()->mainvn()->activeKind(), QStringLiteral("ViewTrilha"));
        waitForView("ViewTrilha");
        checkPlain(item(QStringLiteral("lblTitulo")), "lblTitulo", marked("trilha"));
        QTRY_VERIFY(row("listaConteudosTrilha", 3));
        const QImage image = frame("track-contents");

        const QList<std::pair<QColor, QString>> kinds = {
            {LayoutUtils::colorTrackContentCourseColor(), QStringLiteral("CURSO")},
            {LayoutUtils::colorTrackContentVideoColor(), QStringLiteral("VÍDEO")},
            {LayoutUtils::colorTrackContentAssessmentColor(), QStringLiteral("AVALIAÇÃO")},
            {LayoutUtils::colorTrackContentOtherColor(), QStringLiteral("CONTEÚDO")},
        };
        for (int i = 0; i < kinds.size(); ++i) {
            QQuickItem *r = row("listaConteudosTrilha", i);
            QVERIFY(r);
            checkPlain(item(QStringLiteral("conteudoNome"), r), "conteudoNome", marked("nome"));
            checkPlain(item(QStringLiteral("conteudoDesc"), r), "conteudoDesc",
                       marked("descrição"));
            checkPlain(item(QStringLiteral("conteudoProgresso"), r), "conteudoProgresso",
                       marked("situação"));
            QCOMPARE(item(QStringLiteral("lblTipoConteudo"), r)->property("text").toString(),
                     kinds.at(i).second);
            // The kind's colour around its icon, just inside the badge's edge.
            QQuickItem *badge = item(QStringLiteral("imgTipoConteudo"), r);
            const QPoint inBadge =
                badge->mapToScene(QPointF(badge->width() / 2, badge->height() * 0.1)).toPoint();
            QVERIFY2(near(image.pixelColor(inBadge), kinds.at(i).first),
                     qPrintable(image.pixelColor(inBadge).name()));
        }
    }

    void backButtonLeavesTheTrackForTheList()
    {
        ScreenStack *stack = vorlano_tarvel::instance()->mainvn();
        const int depth = stack->depth();
        QQuickItem *back = item(QStringLiteral("btnVoltar"));
        QVERIFY(back);
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        QCOMPARE(stack->depth(), depth - 1);
        QCOMPARE(stack->activeKind(), QStringLiteral("ViewTrilhas"));
        waitForView("ViewTrilhas");
    }
};

QTEST_MAIN(tst_TracksLook)
#include "tst_tracks_look.moc"
