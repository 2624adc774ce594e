// Achievements, messages and support drawn offscreen against a scripted site with markup in
// every field: each field shows it as its plain characters and no picture comes off the web;
// a message opens in place with its body, one at a time; the sender's picture is drawn
// round; questions unfold one at a time.
#include "Pixels.h"
#include "ScreenLook.h"

#include "navigation/ScreenStack.h"
#include "views/ViewSuporte.h"
#include "vorlano_tarvel.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The QML module's plugin is linked statically; without this import the linker may leave it out
// and the window's types would not be found.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

using namespace Qt::StringLiterals;

namespace {

// Red 46, green 125, blue 50, opaque: the colour the served picture is filled with and the pixel
// checks look for.
const QColor kPicture(0x2E7D32);

// Each channel may be off by up to 24, so a red between 22 and 70 still matches the 46 of
// kPicture.
const ColourNear near{24};

} // namespace

// Each case scripts the site through look->server() as needed, starts the window, pushes one
// screen and checks its items by object name. Answers are set before start() because the home
// screen asks for data as soon as the sign-in is done, and conquistasTarvel is one of its requests
// too.
class tst_EngageLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenLook> look;

    // A missing item reads as an empty string, so comparing it with a non-empty expected text
    // fails instead of crashing.
    QString text(QQuickItem *item) const
    {
        return item ? item->property("text").toString() : QString();
    }
    // Every text drawn as it is, and no picture off the web, anywhere in the window.
    void verifyWindow(const QString &frame)
    {
        // The frame is saved before the checks, so a failing check still leaves its screenshot.
        // QCOMPARE returns only from this helper: a caller that goes on has to ask
        // QTest::currentTestFailed() itself.
        look->frame(frame);
        QCOMPARE(look->richTexts(), QStringList());
        QCOMPARE(look->picturesOffTheRule(), QStringList());
    }
    // Every text field gets the same markup with its own last word, so a label that shows the
    // wrong field fails too. `imagem` goes in as given, since the picture's address is what
    // differs between the two messages.
    QByteArray message(const QString &id, const QString &imagem) const
    {
        return FakeAcademy::record("mensagem", {{"id", id},
                                                {"imagem", imagem},
                                                {"nome", look->markup() + u" nome"_s},
                                                {"titulo", look->markup() + u" título"_s},
                                                {"mensagem", look->markup() + u" corpo"_s},
                                                {"dt_inclusao", look->markup() + u" data"_s}});
    }
    // Two messages: one with the site's picture, one with a picture on the disk.
    bool openMessages()
    {
        const FakeAcademy::Reply picture = pictureReply(QSize(192, 192), kPicture);
        look->server().setReply(u"/images/remetentes/rh.png"_s, picture);
        look->server().setAnswer(
            u"mensagens"_s,
            FakeAcademy::answer(u"1"_s, u"ok"_s,
                                "<mensagens>" + message(u"1"_s, u"images/remetentes/rh.png"_s) +
                                    message(u"2"_s, look->localPicture()) + "</mensagens>"));
        // Index 1 is the second and last message. The wait allows 10 seconds, as rows are made
        // only after the answer has come and the list has laid them out.
        return look->start() && look->push(u"ViewMensagens"_s) &&
               QTest::qWaitFor([&] { return look->row(u"listaMensagens"_s, 1); }, 10000);
    }

private slots:
    // cleanup() has to drop the old window before the next init(). Assigning over it would build
    // the new ScreenLook first, and the old one's destructor would then reset the app object they
    // share.
    void init() { look = std::make_unique<ScreenLook>(); }
    void cleanup() { look.reset(); }

    void conquistasFiguresArePlain()
    {
        QByteArray figures;
        // Each figure ends in its own field name, so a label bound to the wrong field shows up as
        // a mismatch.
        for (const char *name :
             {"qtdCertificados", "tarvelCoins", "nivel", "qtdExercicios", "qtdCursosIniciados",
              "qtdAulasFinalizadas", "qtdCursosConcluidos", "pontosProxNivel", "proxNivelName"})
            figures += FakeAcademy::field(name, look->markup() + u' ' + QLatin1String(name));
        look->server().setAnswer(u"conquistasTarvel"_s,
                                 FakeAcademy::answer(u"1"_s, u"ok"_s, figures));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewConquistas"_s));
        const QString m = look->markup() + u' ';
        // Some labels add words of their own around the figure: qtdExercicios arrives as the
        // markup plus " qtdExercicios" and is shown with " Exercícios" after it. qtdCertificados
        // feeds two labels.
        const QList<std::pair<QString, QString>> labels = {
            {u"lblQtdCertificados"_s, m + u"qtdCertificados"_s},
            {u"lblTarvelCoins"_s, m + u"tarvelCoins"_s},
            {u"lblNivel"_s, u"Nível "_s + m + u"nivel"_s},
            {u"lblExercicios"_s, m + u"qtdExercicios Exercícios"_s},
            {u"lblCursosIniciados"_s, m + u"qtdCursosIniciados Cursos iniciados"_s},
            {u"lblAulasFinalizadas"_s, m + u"qtdAulasFinalizadas Aulas finalizadas"_s},
            {u"lblCursosCompletos"_s, m + u"qtdCursosConcluidos Cursos completos"_s},
            {u"lblCertificados"_s, m + u"qtdCertificados Certificados"_s},
            {u"lblFaltam012"_s, m + u"pontosProxNivel"_s},
            {u"lblFaltam032"_s, m + u"proxNivelName"_s},
        };
        for (const auto &[name, shown] : labels)
            QCOMPARE(text(look->item(name)), shown);
        QCOMPARE(text(look->item(u"tituloView"_s)), u"Conquistas"_s);
        verifyWindow(u"plain-conquistas"_s);
        // A failure inside verifyWindow() does not leave this slot by itself.
        if (QTest::currentTestFailed())
            return;

        QQuickItem *scroller = look->item(u"scrllr"_s);
        // The furthest the page can scroll: content 1000 high in a view of 600 gives 400. It must
        // be above zero, or the return to the top checked below would prove nothing.
        const qreal bottom = scroller->property("contentHeight").toReal() - scroller->height();
        QVERIFY(bottom > 0);
        scroller->setProperty("contentY", bottom);
        QQuickItem *button = look->item(u"btnVoltarTopo"_s);
        look->tap(button);
        QTRY_COMPARE(scroller->property("contentY").toReal(), 0.0);
    }

    // Figures far longer than the demo's stay inside the window and off each other: they
    // wrap to a new line or end in an ellipsis.
    void conquistasLongFiguresKeepApart()
    {
        const QString longValue = u"1234567890 pontos de experiência acumulados"_s;
        QByteArray figures;
        for (const char *name :
             {"qtdCertificados", "tarvelCoins", "nivel", "qtdExercicios", "qtdCursosIniciados",
              "qtdAulasFinalizadas", "qtdCursosConcluidos", "pontosProxNivel", "proxNivelName"})
            figures += FakeAcademy::field(name, longValue);
        look->server().setAnswer(u"conquistasTarvel"_s,
                                 FakeAcademy::answer(u"1"_s, u"ok"_s, figures));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewConquistas"_s));
        // This label shows its figure with no words added, so the full value here tells that the
        // answer has reached the screen before positions are measured.
        QTRY_COMPARE(text(look->item(u"lblFaltam032"_s)), longValue);
        look->frame(u"long-conquistas"_s);

        const QStringList names = {
            u"lblNivel"_s,           u"lblTarvelCoins"_s,      u"lblQtdCertificados"_s,
            u"lblFaltam011"_s,       u"lblFaltam012"_s,        u"lblFaltam013"_s,
            u"lblFaltam02"_s,        u"lblFaltam031"_s,        u"lblFaltam032"_s,
            u"lblExercicios"_s,      u"lblAulasFinalizadas"_s, u"lblCertificados"_s,
            u"lblCursosIniciados"_s, u"lblCursosCompletos"_s,
        };
        const qreal width = look->window()->width();
        QList<std::pair<QString, QRectF>> rects;
        for (const QString &name : names) {
            QQuickItem *label = look->item(name);
            QVERIFY2(label, qPrintable(name));
            // The label's whole box in window coordinates, not just the part its letters cover, so
            // that labels with different parents can be compared.
            const QRectF r = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            // Half a pixel of slack absorbs fractional layout: in a window 400 wide a right edge
            // at 400.5 passes and one at 401 fails.
            QVERIFY2(r.left() >= -0.5 && r.right() <= width + 0.5,
                     qPrintable(u"%1 runs past the window: %2..%3 of %4"_s.arg(name)
                                    .arg(r.left())
                                    .arg(r.right())
                                    .arg(width)));
            rects.append({name, r});
        }
        // Starting at i + 1 compares each pair once and never a label with itself: 14 labels make
        // 91 pairs.
        for (qsizetype i = 0; i < rects.size(); ++i)
            for (qsizetype j = i + 1; j < rects.size(); ++j) {
                // Two boxes overlap only when they share more than half a pixel both across and
                // down. Labels that merely touch, or sit side by side on one line, pass.
                const QRectF common = rects[i].second.intersected(rects[j].second);
                QVERIFY2(common.width() <= 0.5 || common.height() <= 0.5,
                         qPrintable(u"%1 and %2 overlap"_s.arg(rects[i].first, rects[j].first)));
            }
    }

    void messagesArePlainAndOpenOneAtATime()
    {
        QVERIFY(openMessages());
        QQuickItem *first = look->row(u"listaMensagens"_s, 0);
        QQuickItem *second = look->row(u"listaMensagens"_s, 1);
        QCOMPARE(text(look->item(u"lblNomeContato"_s, first)), look->markup() + u" nome"_s);
        QCOMPARE(text(look->item(u"lblTitulo"_s, first)), look->markup() + u" título"_s);
        QCOMPARE(text(look->item(u"lblData"_s, first)), look->markup() + u" data"_s);
        QCOMPARE(first->property("state").toString(), u"normal"_s);
        // item() finds visible items only, so null here means the body is hidden or not made yet;
        // either way it is not drawn.
        QVERIFY(!look->item(u"lblCorpoMsg"_s, first));
        QVERIFY(!look->item(u"separator"_s, first));

        // The point is worked out at each tap from where the title stands then, because opening
        // one message can move the rows below it.
        const auto tap = [&](QQuickItem *row) {
            QQuickItem *title = look->item(u"lblTitulo"_s, row);
            QTest::mouseClick(look->window(), Qt::LeftButton, {},
                              title->mapToScene(QPointF(8, title->height() / 2)).toPoint());
        };
        tap(first);
        QTRY_COMPARE(first->property("state").toString(), u"selected"_s);
        QVERIFY(look->item(u"separator"_s, first));
        QCOMPARE(text(look->item(u"lblCorpoMsg"_s, first)), look->markup() + u" corpo"_s);
        // The body comes after the date.
        QTRY_VERIFY(look->item(u"lblCorpoMsg"_s, first)->y() >
                    look->item(u"lblData"_s, first)->y());
        verifyWindow(u"plain-mensagens"_s);
        if (QTest::currentTestFailed())
            return;

        tap(second);
        QTRY_COMPARE(second->property("state").toString(), u"selected"_s);
        // Checked without waiting: the first row has to be closed by the time the second one reads
        // as selected.
        QCOMPARE(first->property("state").toString(), u"normal"_s);
        QVERIFY(!look->item(u"lblCorpoMsg"_s, first));
        QVERIFY(look->item(u"lblCorpoMsg"_s, second));
        // No delete on the way.
        QCOMPARE(vorlano_tarvel::instance()->mainvn()->kinds().count(u"ViewMensagens"_s), 1);
    }

    void senderPictureIsRound()
    {
        QVERIFY(openMessages());
        QQuickItem *pic = look->item(u"userPic"_s, look->row(u"listaMensagens"_s, 0));
        QVERIFY(pic);
        QImage image;
        // Reads `image` by reference, so it samples the latest frame taken. The wait below takes a
        // new frame at each try, since the picture may arrive after the row does. Scene positions
        // serve directly as pixel positions, which needs a frame with one pixel per scene unit.
        const auto at = [&](qreal x, qreal y) {
            return image.pixelColor(pic->mapToScene(QPointF(x, y)).toPoint());
        };
        // Green in the middle and at the top edge's middle, not in the corners.
        QTRY_VERIFY_WITH_TIMEOUT((image = look->frame(u"mensagens-picture"_s),
                                  near(at(pic->width() / 2, pic->height() / 2), kPicture)),
                                 10000);
        QVERIFY(near(at(pic->width() / 2, 3), kPicture));
        // The corner lies outside the circle: in a picture 48 wide the radius is 24, while (2, 2)
        // is about 31 from the centre.
        QVERIFY2(!near(at(2, 2), kPicture), qPrintable(at(2, 2).name()));
        QVERIFY2(!near(at(pic->width() - 3, pic->height() - 3), kPicture),
                 qPrintable(at(pic->width() - 3, pic->height() - 3).name()));
        // The picture on the disk is not loaded: the placeholder stands in.
        QQuickItem *local = look->item(u"userPic"_s, look->row(u"listaMensagens"_s, 1));
        QCOMPARE(local->property("source").toUrl(),
                 QUrl(u"qrc:/images/misc/avatar_placeholder.png"_s));
    }

    void questionsUnfoldOneAtATimeAndTypedTextIsPlain()
    {
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewSuporte"_s));
        // Index 6 is the seventh question; the rows tapped below come before it.
        QTRY_VERIFY(look->row(u"listaPerguntas"_s, 6));
        QQuickItem *list = look->item(u"listaPerguntas"_s);
        QVERIFY(!list->property("highlight").value<QObject *>());
        QQuickItem *third = look->row(u"listaPerguntas"_s, 2);
        QQuickItem *fifth = look->row(u"listaPerguntas"_s, 4);
        // Plain opaque items.
        QCOMPARE(third->property("color").value<QColor>().alpha(), 255);
        QVERIFY(!look->item(u"lblDesc"_s, third));
        // Drawn once, so the rows stand where they are tapped.
        look->frame(u"suporte"_s);
        // Taps 12 below the row's top rather than at its centre, which shifts as the row's height
        // changes. The position is mapped at each tap, because an unfolded question can push the
        // later ones down.
        const auto tap = [&](QQuickItem *row) {
            QTest::mouseClick(look->window(), Qt::LeftButton, {},
                              row->mapToScene(QPointF(row->width() / 2, 12)).toPoint());
        };
        tap(third);
        QTRY_VERIFY(look->item(u"lblDesc"_s, third));
        QCOMPARE(third->property("state").toString(), u"selected"_s);
        tap(fifth);
        QTRY_VERIFY(look->item(u"lblDesc"_s, fifth));
        QVERIFY(!look->item(u"lblDesc"_s, third));

        // A drag that starts on a question scrolls the page.
        QQuickItem *scroller = look->item(u"scrllr"_s);
        // The page must still be at the top, so that any offset found after the drag comes from
        // the drag.
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        const QPoint from = third->mapToScene(QPointF(third->width() / 2, 10)).toPoint();
        QTest::mousePress(look->window(), Qt::LeftButton, {}, from);
        // Ten moves of 20 pixels, 16 ms apart, add up to 200 upwards. A single jump would not look
        // like a drag, and the page starts to follow only past a threshold, so the check asks for
        // just over 50 rather than the full 200.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(look->window(), from - QPoint(0, 20 * step), 16);
        QTest::mouseRelease(look->window(), Qt::LeftButton, {}, from - QPoint(0, 200), 16);
        QTRY_VERIFY(scroller->property("contentY").toReal() > 50);
        QVERIFY(look->item(u"lblDesc"_s, fifth)); // and taps nothing

        // What the learner types is shown as typed.
        look->item(u"msgBody"_s)->setProperty("text", look->markup());
        look->item(u"msgAssunto"_s)->setProperty("text", look->markup());
        // The text was set on the drawn fields; reading it back from the screen object shows that
        // it crosses the binding unchanged.
        auto *screen = qobject_cast<ViewSuporte *>(vorlano_tarvel::instance()->mainvn()->current());
        QCOMPARE(screen->msgBody(), look->markup());
        QCOMPARE(screen->msgAssunto(), look->markup());
        verifyWindow(u"plain-suporte"_s);
    }

    // The message box wears the input skin, as the subject line does: the same fill, the same
    // frame, and the frame takes the focus colour when it has the focus.
    void messageBoxWearsTheInputSkin()
    {
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewSuporte"_s));
        QQuickItem *subject = look->item(u"msgAssunto"_s);
        QQuickItem *body = look->item(u"msgBody"_s);
        QVERIFY(subject && body);
        auto *subjectFrame = subject->property("frame").value<QQuickItem *>();
        auto *bodyFrame = body->property("frame").value<QQuickItem *>();
        QVERIFY2(bodyFrame, "the message box has no skin frame");
        QVERIFY(subjectFrame);
        // The border is an object held in a property of the frame, so its colour takes two reads
        // by name. Both frames must be non-null, as checked above.
        const auto border = [](QQuickItem *frame) {
            return frame->property("border").value<QObject *>()->property("color").value<QColor>();
        };
        QCOMPARE(border(bodyFrame), border(subjectFrame));
        QCOMPARE(body->property("contentBackgroundColor").value<QColor>(),
                 subject->property("contentBackgroundColor").value<QColor>());
        QCOMPARE(body->property("contentBackgroundAlpha").toReal(),
                 subject->property("contentBackgroundAlpha").toReal());
        body->forceActiveFocus();
        QTRY_VERIFY(body->hasActiveFocus());
        // The subject line does not have the focus now, so its border still shows the resting
        // colour and serves as the reference.
        QVERIFY(border(bodyFrame) != border(subjectFrame));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(tst_EngageLook)
#include "tst_engage_look.moc"
