// The track screens drawn offscreen against a scripted site: every text the server sends is
// drawn as it is, markup included, nothing is read as HTML, and the kinds of content read
// apart by their colour and caption.
#include "Pixels.h"
#include "ScreenLook.h"

#include "navigation/ScreenStack.h"
#include "utils/LayoutUtils.h"
#include "vorlano_tarvel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

using namespace Qt::StringLiterals;

namespace {

// The badge colours are read back from rendered pixels, so they are compared within this tolerance
// and not for equality.
const ColourNear near{14};

} // namespace

// The tests depend on their order, which is the order of declaration: the first opens the track
// list, the second taps its first row, and the third goes back from there. They share one
// ScreenLook and whatever screen the previous test left open.
class tst_TracksLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenLook> look;

    // The scripted answers and the expected texts both come from this call, so a comparison holds
    // only if the markup reaches the screen unchanged. The leading word tells the fields apart
    // when one is shown in another's place.
    QString marked(const char *what) const
    {
        return QString::fromUtf8(what) + u' ' + look->markup();
    }
    QByteArray content(const char *type, const char *id) const
    {
        // These fields go into every record; the type then decides what is added. Type "3" matches
        // no branch below and is sent with these alone.
        QList<std::pair<QByteArray, QString>> fields = {{"content_id", QString::fromLatin1(id)},
                                                        {"content_type", QString::fromLatin1(type)},
                                                        {"description", marked("descrição")},
                                                        {"name", marked("nome")},
                                                        {"status", marked("situação")}};
        const QByteArray kind(type);
        if (kind == "0")
            fields += {{"id_curso", u"59"_s},
                       {"nome_curso", marked("curso")},
                       {"desc_curso", marked("sobre")},
                       {"img_curso", look->localPicture()}};
        else if (kind == "1")
            fields += {{"url", u"https://videos.example/v/1"_s}};
        else if (kind == "2")
            fields += {{"id_curso", u"59"_s}, {"nome_curso", marked("curso")}};
        return FakeAcademy::record("conteudoTrilha", fields);
    }
    QString text(QQuickItem *item) const
    {
        // A null item gives a null string, so an item that was not found fails the comparison
        // instead of crashing the test.
        return item ? item->property("text").toString() : QString();
    }
    void click(QQuickItem *target)
    {
        // A row or button that was not found is reported as a failure here and is not tapped.
        QVERIFY(target);
        look->tap(target);
    }
    // Every text drawn as it is, and no picture off the web, anywhere in the window.
    void verifyWindow(const QString &frame)
    {
        // The frame is drawn first so that the two scans see the window in its final state.
        // Comparing with empty lists makes a failure print the offending entries.
        look->frame(frame);
        QCOMPARE(look->richTexts(), QStringList());
        QCOMPARE(look->picturesOffTheRule(), QStringList());
    }

private slots:
    void initTestCase()
    {
        look = std::make_unique<ScreenLook>();
        // The answers are in place before start(), so they are ready for the first request the
        // screens make.
        look->server().setAnswer(
            u"trilhas"_s,
            FakeAcademy::answer(
                u"1"_s, u"ok"_s,
                "<trilhas>" +
                    FakeAcademy::record("trilha", {{"trail_id", u"1"_s},
                                                   {"trail_name", marked("trilha")},
                                                   {"trail_desc", marked("descrição")},
                                                   {"num_cursos", marked("cursos")},
                                                   {"status", marked("situação")}}) +
                    "</trilhas>"));
        // The types go from "0" to "3" in row order; the table of kinds in the contents test
        // relies on row i holding type i.
        look->server().setAnswer(u"conteudosTrilha"_s,
                                 FakeAcademy::answer(u"1"_s, u"ok"_s,
                                                     "<conteudosTrilha>" + content("0", "c") +
                                                         content("1", "v") + content("2", "a") +
                                                         content("3", "x") + "</conteudosTrilha>"));
        QVERIFY(look->start());
    }
    void cleanupTestCase() { look.reset(); }

    void trackListDrawsTheServerTextsAsTheyAre()
    {
        QVERIFY(look->push(u"ViewTrilhas"_s));
        // The list is filled from the server's answer, so its first row may appear some time after
        // the screen was pushed.
        QTRY_VERIFY(look->row(u"listaTrilhas"_s, 0));
        QQuickItem *track = look->row(u"listaTrilhas"_s, 0);
        QCOMPARE(text(look->item(u"trilhaNome"_s, track)), marked("trilha"));
        QCOMPARE(text(look->item(u"trilhaDesc"_s, track)), marked("descrição"));
        // The caption in front comes from the screen and only the rest from the server, so the
        // expected text joins the two.
        QCOMPARE(text(look->item(u"numCursos"_s, track)), u"Cursos: "_s + marked("cursos"));
        QCOMPARE(text(look->item(u"statusTrilha"_s, track)), u"Situação: "_s + marked("situação"));
        // The notice for an empty list must be absent once there is a row.
        QVERIFY(!look->item(u"lblListaDeTrilhasVazia"_s));
        QCOMPARE(text(look->item(u"tituloView"_s)), u"Trilhas"_s);
        verifyWindow(u"plain-tracks"_s);
    }

    void contentsDrawTheServerTextsAsTheyAreAndTheirKind()
    {
        // Taps the list that the previous test left open.
        click(look->row(u"listaTrilhas"_s, 0));
        // The stack names the new screen right after the tap, while its items may still be on
        // their way; hence the settling and the retries that follow.
        QCOMPARE(vorlano_tarvel::instance()->mainvn()->activeKind(), u"ViewTrilha"_s);
        QVERIFY(look->settle());
        QTRY_VERIFY(look->item(u"ViewTrilha"_s));
        QCOMPARE(text(look->item(u"lblTitulo"_s)), marked("trilha"));
        // Row 3 is the last of the four contents, so once it exists the whole answer has been laid
        // out.
        QTRY_VERIFY(look->row(u"listaConteudosTrilha"_s, 3));
        verifyWindow(u"plain-track-contents"_s);
        QQuickItem *list = look->item(u"listaConteudosTrilha"_s);

        // Indexed by row: course, video and assessment stand for types "0", "1" and "2", and the
        // last entry is what any other type falls back to, tried here with "3".
        const QList<std::pair<QColor, QString>> kinds = {
            {LayoutUtils::colorTrackContentCourseColor(), u"CURSO"_s},
            {LayoutUtils::colorTrackContentVideoColor(), u"VÍDEO"_s},
            {LayoutUtils::colorTrackContentAssessmentColor(), u"AVALIAÇÃO"_s},
            {LayoutUtils::colorTrackContentOtherColor(), u"CONTEÚDO"_s},
        };
        for (int i = 0; i < kinds.size(); ++i) {
            QQuickItem *r = look->row(u"listaConteudosTrilha"_s, i);
            QVERIFY(r);
            QCOMPARE(text(look->item(u"conteudoNome"_s, r)), marked("nome"));
            QCOMPARE(text(look->item(u"conteudoDesc"_s, r)), marked("descrição"));
            QCOMPARE(text(look->item(u"conteudoProgresso"_s, r)), marked("situação"));
            QCOMPARE(text(look->item(u"lblTipoConteudo"_s, r)), kinds.at(i).second);
            // The kind's colour around its icon, just inside the badge's edge.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i),
                                      Q_ARG(int, 4)); // ListView.Contain
            // Grabbed after the list has scrolled, since a row outside the view would have no
            // pixels to sample.
            const QImage image = look->frame(u"track-contents-"_s + QString::number(i));
            QQuickItem *badge = look->item(u"imgTipoConteudo"_s, r);
            QVERIFY(badge);
            // Halfway across and a tenth of the way down: in a badge 40 high this is 4 below its
            // top edge, above the icon.
            const QPoint inBadge =
                badge->mapToScene(QPointF(badge->width() / 2, badge->height() * 0.1)).toPoint();
            QVERIFY2(near(image.pixelColor(inBadge), kinds.at(i).first),
                     qPrintable(image.pixelColor(inBadge).name()));
        }
    }

    void backButtonLeavesTheTrackForTheList()
    {
        ScreenStack *stack = vorlano_tarvel::instance()->mainvn();
        // Taken before the tap, so the check below shows that one screen was removed and not that
        // a second list was pushed on top.
        const int depth = stack->depth();
        click(look->item(u"btnVoltar"_s));
        QCOMPARE(stack->depth(), depth - 1);
        QCOMPARE(stack->activeKind(), u"ViewTrilhas"_s);
        QVERIFY(look->settle());
        // The list must still have its rows after the return, not just be named as the active
        // screen.
        QTRY_VERIFY(look->row(u"listaTrilhas"_s, 0));
    }
};

QTEST_MAIN(tst_TracksLook)
#include "tst_tracks_look.moc"
