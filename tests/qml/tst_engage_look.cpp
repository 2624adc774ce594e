// Achievements, messages and support drawn offscreen against a scripted site whose every
// text carries markup: each field shows that markup as its plain characters (nothing
// styled, no picture of an <img> fetched), a message opens in place with its body, one at a
// time, the sender's picture is drawn round, and questions unfold one at a time.
#include "FakeAcademy.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "platform/MainWindow.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewMensagens.h"
#include "views/ViewSuporte.h"
#include "vorlano_tarvel.h"

#include <QBuffer>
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

const QColor kPicture(0x2E7D32);
constexpr int kPlainText = 0; // Text.PlainText

QByteArray picturePng()
{
    QImage image(192, 192, QImage::Format_RGB32);
    image.fill(kPicture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool near(QColor a, QColor b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class tst_EngageLook : public QObject
{
    Q_OBJECT

    TestSession session;
    std::unique_ptr<FakeAcademy> server;
    QQmlApplicationEngine *engine = nullptr;
    QQuickWindow *window = nullptr;

    // Text that any styled reading would turn into something else, and a picture it would
    // fetch.
    QString markup(const char *what) const
    {
        return QStringLiteral("<b>%1</b> &amp; <i>x</i><img src=\"%2evil.png\"><br>")
            .arg(QLatin1String(what), server->baseUrl());
    }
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
    QQuickItem *row(const QString &list, int index) const
    {
        QQuickItem *view = item(list);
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
    void click(QQuickItem *target, QPointF at = {-1, -1})
    {
        if (at.x() < 0)
            at = QPointF(target->width() / 2, target->height() / 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, target->mapToScene(at).toPoint());
    }
    // Pushes a screen and waits until its view is drawn and its load is over.
    bool open(const QString &kind)
    {
        auto *app = vorlano_tarvel::instance();
        if (!app->mainvn()->push(kind))
            return false;
        QObject *stack =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
        return QTest::qWaitFor(
            [&] {
                return !app->alreadyWaiting() && !stack->property("busy").toBool() && item(kind);
            },
            10000);
    }
    // The label shows the text as its characters, not styled.
    void plain(QQuickItem *label, const QString &text)
    {
        QVERIFY(label);
        QCOMPARE(label->property("textFormat").toInt(), kPlainText);
        QCOMPARE(label->property("text").toString(), text);
    }

private slots:
    void initTestCase()
    {
        session.wipe();
        server = std::make_unique<FakeAcademy>();
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(server->baseUrl()));
        QByteArray figures;
        for (const char *name :
             {"qtdCertificados", "tarvelCoins", "nivel", "qtdExercicios", "qtdCursosIniciados",
              "qtdAulasFinalizadas", "qtdCursosConcluidos", "pontosProxNivel", "proxNivelName"})
            figures += FakeAcademy::field(name, markup(name));
        server->setAnswer(QStringLiteral("conquistasTarvel"),
                          FakeAcademy::answer("1", "ok", figures));
        QByteArray rows;
        for (const char *n : {"1", "2"})
            rows += FakeAcademy::record("mensagem",
                                        {{"id", QLatin1String(n)},
                                         {"imagem", QStringLiteral("images/remetentes/rh.png")},
                                         {"nome", markup("nome")},
                                         {"titulo", markup("titulo")},
                                         {"mensagem", markup("corpo")},
                                         {"dt_inclusao", markup("data")}});
        server->setAnswer(QStringLiteral("mensagens"),
                          FakeAcademy::answer("1", "ok", "<mensagens>" + rows + "</mensagens>"));
        server->setAnswer(QStringLiteral("enviarContato"),
                          FakeAcademy::answer("1", markup("resposta")));
        FakeAcademy::Reply picture{picturePng()};
        picture.headers = {{"Content-Type", "image/png"}};
        server->setReply(QStringLiteral("/images/remetentes/rh.png"), picture);
        server->setReply(QStringLiteral("/evil.png"), picture);

        engine = new QQmlApplicationEngine(this);
        window = loadMainWindow(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *splash =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("splash"));
        QTRY_VERIFY(!splash->property("visible").toBool());
        auto *app = vorlano_tarvel::instance();
        app->mainvn()->setTransitionsEnabled(false);
        // The home screen's own load is not looked at here.
        server->setAnswer(QStringLiteral("cursosLancamento"), FakeAcademy::answer("0", "nenhum"));
        app->doLogin({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                      QStringLiteral("ana.souza"), QStringLiteral("h4sh")});
        QTRY_VERIFY(!app->alreadyWaiting());
    }
    void cleanupTestCase()
    {
        // No field was read as markup: the <img> of any of them was never fetched.
        for (const QByteArray &target : server->targets())
            QVERIFY2(!target.contains("evil.png"), target.constData());
        delete engine;
        vorlano_tarvel::reset();
        server.reset();
    }

    void conquistasFiguresArePlain()
    {
        QVERIFY(open(QStringLiteral("ViewConquistas")));
        const QList<std::pair<const char *, QString>> labels = {
            {"lblQtdCertificados", markup("qtdCertificados")},
            {"lblTarvelCoins", markup("tarvelCoins")},
            {"lblNivel", QStringLiteral("Nível ") + markup("nivel")},
            {"lblExercicios", markup("qtdExercicios") + QStringLiteral(" Exercícios")},
            {"lblCursosIniciados",
             markup("qtdCursosIniciados") + QStringLiteral(" Cursos iniciados")},
            {"lblAulasFinalizadas",
             markup("qtdAulasFinalizadas") + QStringLiteral(" Aulas finalizadas")},
            {"lblCursosCompletos",
             markup("qtdCursosConcluidos") + QStringLiteral(" Cursos completos")},
            {"lblCertificados", markup("qtdCertificados") + QStringLiteral(" Certificados")},
            {"lblFaltam012", markup("pontosProxNivel")},
            {"lblFaltam032", markup("proxNivelName")},
        };
        for (const auto &[name, text] : labels)
            plain(item(QLatin1String(name)), text);
        QCOMPARE(item(QStringLiteral("tituloView"))->property("text").toString(),
                 QStringLiteral("Conquistas"));
        frame("conquistas");

        QQuickItem *scroller = item(QStringLiteral("scrllr"));
        const qreal bottom = scroller->property("contentHeight").toReal() - scroller->height();
        QVERIFY(bottom > 0);
        scroller->setProperty("contentY", bottom);
        click(item(QStringLiteral("btnVoltarTopo")));
        QTRY_COMPARE(scroller->property("contentY").toReal(), 0.0);
    }

    void messagesArePlainAndOpenOneAtATime()
    {
        QVERIFY(open(QStringLiteral("ViewMensagens")));
        QTRY_VERIFY(row(QStringLiteral("listaMensagens"), 0) &&
                    row(QStringLiteral("listaMensagens"), 1));
        QQuickItem *first = row(QStringLiteral("listaMensagens"), 0);
        QQuickItem *second = row(QStringLiteral("listaMensagens"), 1);
        plain(item(QStringLiteral("lblNomeContato"), first), markup("nome"));
        plain(item(QStringLiteral("lblTitulo"), first), markup("titulo"));
        plain(item(QStringLiteral("lblData"), first), markup("data"));
        QCOMPARE(first->property("state").toString(), QStringLiteral("normal"));
        QVERIFY(!item(QStringLiteral("lblCorpoMsg"), first));
        QVERIFY(!item(QStringLiteral("separator"), first));

        click(item(QStringLiteral("lblTitulo"), first));
        QTRY_COMPARE(first->property("state").toString(), QStringLiteral("selected"));
        QVERIFY(item(QStringLiteral("separator"), first));
        plain(item(QStringLiteral("lblCorpoMsg"), first), markup("corpo"));
        // The body comes after the date.
        QTRY_VERIFY(item(QStringLiteral("lblCorpoMsg"), first)->y() >
                    item(QStringLiteral("lblData"), first)->y());

        click(item(QStringLiteral("lblTitulo"), second));
        QTRY_COMPARE(second->property("state").toString(), QStringLiteral("selected"));
        QCOMPARE(first->property("state").toString(), QStringLiteral("normal"));
        QVERIFY(!item(QStringLiteral("lblCorpoMsg"), first));
        QVERIFY(item(QStringLiteral("lblCorpoMsg"), second));
        // No delete on the way.
        QCOMPARE(
            vorlano_tarvel::instance()->mainvn()->kinds().count(QStringLiteral("ViewMensagens")),
            1);
    }

    void senderPictureIsRound()
    {
        QQuickItem *pic = item(QStringLiteral("userPic"), row(QStringLiteral("listaMensagens"), 0));
        QVERIFY(pic);
        QImage image;
        const auto at = [&](qreal x, qreal y) {
            return image.pixelColor(pic->mapToScene(QPointF(x, y)).toPoint());
        };
        // Drawn once the picture arrived: green in the middle, not in the corners.
        QTRY_VERIFY_WITH_TIMEOUT(
            (image = frame("mensagens"), near(at(pic->width() / 2, pic->height() / 2), kPicture)),
            10000);
        QVERIFY2(!near(at(2, 2), kPicture), qPrintable(at(2, 2).name()));
        QVERIFY2(!near(at(pic->width() - 3, pic->height() - 3), kPicture),
                 qPrintable(at(pic->width() - 3, pic->height() - 3).name()));
        QVERIFY(near(at(pic->width() / 2, 3), kPicture));
    }

    void questionsUnfoldOneAtATimeAndTheReplyIsPlain()
    {
        QVERIFY(open(QStringLiteral("ViewSuporte")));
        QTRY_VERIFY(row(QStringLiteral("listaPerguntas"), 6));
        QQuickItem *list = item(QStringLiteral("listaPerguntas"));
        QVERIFY(!list->property("highlight").value<QObject *>());
        QQuickItem *third = row(QStringLiteral("listaPerguntas"), 2);
        QQuickItem *fifth = row(QStringLiteral("listaPerguntas"), 4);
        // Plain opaque items.
        QCOMPARE(third->property("color").value<QColor>().alpha(), 255);
        QVERIFY(!item(QStringLiteral("lblDesc"), third));
        // Drawn once, so the rows stand where they are tapped.
        frame("suporte");
        click(third);
        QTRY_VERIFY(item(QStringLiteral("lblDesc"), third));
        QCOMPARE(third->property("state").toString(), QStringLiteral("selected"));
        fifth = row(QStringLiteral("listaPerguntas"), 4);
        click(fifth);
        QTRY_VERIFY(item(QStringLiteral("lblDesc"), fifth));
        QVERIFY(!item(QStringLiteral("lblDesc"), third));
        QCOMPARE(item(QStringLiteral("lblTitle"), fifth)->property("textFormat").toInt(),
                 kPlainText);
        frame("suporte-open");

        // What the learner types is shown as typed.
        QQuickItem *body = item(QStringLiteral("msgBody"));
        QCOMPARE(body->property("textFormat").toInt(), kPlainText);
        body->setProperty("text", QStringLiteral("<b>negrito</b>"));
        item(QStringLiteral("msgAssunto"))->setProperty("text", QStringLiteral("<i>a</i>"));
        auto *screen = qobject_cast<ViewSuporte *>(vorlano_tarvel::instance()->mainvn()->current());
        QCOMPARE(screen->msgBody(), QStringLiteral("<b>negrito</b>"));
        QCOMPARE(screen->msgAssunto(), QStringLiteral("<i>a</i>"));
        QCOMPARE(body->property("text").toString(), QStringLiteral("<b>negrito</b>"));
    }
};

QTEST_MAIN(tst_EngageLook)
#include "tst_engage_look.moc"
