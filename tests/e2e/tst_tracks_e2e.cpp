// Learning tracks in the real app against the reference server: the side menu's TRILHAS, a
// track, and each kind of content it opens, back to the track with one screen per back key.
#include "AppCase.h"

#include "app/Screens.h"
#include "navigation/ScreenStack.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

// Walks from the side menu to the list of tracks, into the first track, and from there into a
// course, a video and an assessment, checking the whole screen stack after each tap and each back
// key. The slots run in declaration order and share one app: the menu test records the track's
// stack and name, which the helpers open and backToTheTrack compare against. Each content test
// returns to the track, so the next one, and finally the back test, can start there.
class tst_tracks_e2e : public QObject, public AppCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuOpensTheTracksAndATrack();
    void courseOpensTheDetail();
    void videoOpensTheViewer();
    void assessmentOpensTheContentViewer();
    void backLeavesTheTrackForTheList();
    void cleanupTestCase();

private:
    // Hides the base method so that plain idle() calls in this class use the longer limit; the
    // qualified name is needed because of that hiding.
    bool idle() { return AppCase::idle(30000); }
    // The first row of the track's contents of that kind, -1 when there is none.
    int rowOfKind(int kind, QJsonObject *record = nullptr)
    {
        // The list is read afresh on each call, and the index found is the one clickItem takes.
        // With kinds 0, 0, 2, kind 2 gives row 2 and kind 1 gives -1, leaving the record
        // untouched.
        const QJsonArray items =
            call(u"list"_s, {{u"name"_s, u"listaConteudosTrilha"_s}}).value(u"items"_s).toArray();
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).toObject().value(u"kind"_s).toInt() == kind) {
                if (record)
                    *record = items.at(i).toObject();
                return i;
            }
        }
        return -1;
    }
    // Every control a learner can tap on the active screen says what it is.
    void everyControlIsNamed()
    {
        // A reply without controls gives an empty array, which the row count at the end turns into
        // a failure.
        const QJsonArray controls = call(u"a11y"_s).value(u"controls"_s).toArray();
        int rows = 0;
        for (const QJsonValue &value : controls) {
            const QJsonObject control = value.toObject();
            if (!control.value(u"interactive"_s).toBool())
                continue;
            // A failed check returns from this helper only: the failure is recorded, but the
            // calling test goes on. The same holds for open and backToTheTrack.
            QVERIFY2(!control.value(u"accessibleName"_s).toString().isEmpty(),
                     qPrintable(control.value(u"name"_s).toString()));
            // The word must be set before the call, since every string contains an empty one and
            // each named control would then count as a row.
            if (control.value(u"accessibleName"_s).toString().contains(m_rowWord))
                ++rows;
        }
        QVERIFY2(rows > 0, qPrintable(m_rowWord));
    }
    QJsonArray surfaces() { return call(u"web"_s).value(u"surfaces"_s).toArray(); }
    // Taps the row and checks that exactly the one screen of that kind went on the stack.
    void open(int row, const QString &kind)
    {
        QVERIFY(clickItem(u"listaConteudosTrilha"_s, row));
        QVERIFY(idle());
        QCOMPARE(stack(), m_trackStack + QStringList{kind});
    }
    // One back key pops that screen and no more: the track is active again.
    void backToTheTrack()
    {
        QVERIFY(ok(call(u"back"_s)));
        QVERIFY(idle());
        QCOMPARE(stack(), m_trackStack);
        QCOMPARE(text(u"lblTitulo"_s), m_trackName);
        // Polled, because the list may fill again only after the screen is active.
        QTRY_VERIFY(
            call(u"list"_s, {{u"name"_s, u"listaConteudosTrilha"_s}}).value(u"count"_s).toInt() >
            0);
    }
    // The real viewers are other screens of the app; without them the test says which.
    bool hasViewer(const QString &kind) { return ScreenStack::hasKind(kind); }

    QString m_rowWord; // what a row of the active list is announced with
    // Screen kinds from the login up to the open track; empty until the menu test gets that far,
    // which the later tests check first.
    QStringList m_trackStack;
    QString m_trackName;
};

void tst_tracks_e2e::initTestCase()
{
    // Registered in the test process too, because hasViewer asks ScreenStack here and not the
    // running app.
    registerScreens();
    QVERIFY(startServer());
    QVERIFY(startApp());
    QVERIFY(signIn());
    QCOMPARE(stack().last(), u"ViewHomeUser"_s);
}

void tst_tracks_e2e::menuOpensTheTracksAndATrack()
{
    QVERIFY(click(u"btnMenu"_s));
    QVERIFY(idle());
    const int trilhas = menuIndex(u"trilhas"_s);
    // Guards the at() below, which needs a valid index.
    QVERIFY(trilhas >= 0);
    QCOMPARE(menuEntries().at(trilhas).toObject().value(u"label"_s).toString(), u"TRILHAS"_s);
    QVERIFY(clickItem(u"appMainMenu"_s, trilhas));
    QVERIFY(idle());
    QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewHomeUser"_s, u"ViewTrilhas"_s}));
    QCOMPARE(
        call(u"find"_s, {{u"name"_s, u"lblListaDeTrilhasVazia"_s}}).value(u"visible"_s).toBool(),
        false);

    const QJsonObject tracks = call(u"list"_s, {{u"name"_s, u"listaTrilhas"_s}});
    QVERIFY(ok(tracks));
    const QJsonArray items = tracks.value(u"items"_s).toArray();
    // Also makes the at(0) below valid.
    QVERIFY2(items.size() >= 2, "the demo academy offers several tracks");
    const QJsonObject first = items.at(0).toObject();
    QVERIFY(!first.value(u"trail_id"_s).toString().isEmpty());
    QVERIFY(first.value(u"numCursosText"_s).toString().endsWith(u" cursos"_s));
    QVERIFY(first.value(u"statusText"_s).toString().startsWith(u"Situação: "_s));
    m_trackName = first.value(u"trail_name"_s).toString();
    // An empty name would weaken both the row word built from it and the later title comparisons.
    QVERIFY(!m_trackName.isEmpty());
    // Holds the track's own name, so the check passes only if this very row is announced.
    m_rowWord = u"abrir trilha "_s + m_trackName;
    everyControlIsNamed();

    QVERIFY(clickItem(u"listaTrilhas"_s, 0));
    QVERIFY(idle());
    // Stored before it is compared, so the later tests still have a stack to work with if the
    // comparison fails.
    m_trackStack = stack();
    QCOMPARE(m_trackStack,
             (QStringList{u"ViewLogin"_s, u"ViewHomeUser"_s, u"ViewTrilhas"_s, u"ViewTrilha"_s}));
    QCOMPARE(text(u"lblTitulo"_s), m_trackName);
    // Only the common beginning this time, so a row of any course in the track will do.
    m_rowWord = u"abrir curso "_s;
    everyControlIsNamed();
    // The demo tracks mix the three kinds.
    QVERIFY(rowOfKind(0) >= 0);
    QVERIFY(rowOfKind(1) >= 0);
    QVERIFY(rowOfKind(2) >= 0);
}

void tst_tracks_e2e::courseOpensTheDetail()
{
    QVERIFY(!m_trackStack.isEmpty());
    QJsonObject course;
    // The record is taken before the tap, as the detail screen is then compared with what the list
    // showed.
    const int row = rowOfKind(0, &course);
    QVERIFY(row >= 0);
    open(row, u"ViewCurso"_s);
    QCOMPARE(text(u"tituloCurso"_s), course.value(u"titulo"_s).toString());
    QVERIFY(!text(u"lblDescricao"_s).isEmpty());
    backToTheTrack();
}

void tst_tracks_e2e::videoOpensTheViewer()
{
    QVERIFY(!m_trackStack.isEmpty());
    // QSKIP ends the test as skipped, not failed, and before anything is tapped, so the track
    // stays active for the next test.
    if (!hasViewer(u"ViewConteudoTrilhaVideo"_s))
        QSKIP("the track video viewer (screen kind ViewConteudoTrilhaVideo) is not in the app");
    QJsonObject video;
    const int row = rowOfKind(1, &video);
    QVERIFY(row >= 0);
    const QString url = video.value(u"url"_s).toString();
    QVERIFY(url.startsWith(m_server.baseUrl()));
    open(row, u"ViewConteudoTrilhaVideo"_s);
    const QJsonArray web = surfaces();
    // Exactly one surface, which also makes at(0) valid for the checks that follow.
    QCOMPARE(web.size(), 1);
    QCOMPARE(web.at(0).toObject().value(u"url"_s).toString(), url);
    QVERIFY(web.at(0).toObject().value(u"attached"_s).toBool());
    // The site's video page, titled after the video.
    const QString title = web.at(0).toObject().value(u"title"_s).toString();
    // Only the beginning is compared, so the site may add its own words after the name.
    QVERIFY2(title.startsWith(video.value(u"name"_s).toString()), qPrintable(title));
    backToTheTrack();
    // Surfaces may remain listed after the back key, but none may still be attached; an empty list
    // passes too.
    for (const QJsonValue &surface : surfaces())
        QVERIFY(!surface.toObject().value(u"attached"_s).toBool());
}

void tst_tracks_e2e::assessmentOpensTheContentViewer()
{
    QVERIFY(!m_trackStack.isEmpty());
    if (!hasViewer(u"ViewCursoConteudo"_s))
        QSKIP("the course content viewer (screen kind ViewCursoConteudo) is not in the app");
    QJsonObject assessment;
    const int row = rowOfKind(2, &assessment);
    QVERIFY(row >= 0);
    open(row, u"ViewCursoConteudo"_s);
    const QJsonArray web = surfaces();
    QCOMPARE(web.size(), 1);
    const QString page = web.at(0).toObject().value(u"url"_s).toString();
    // Compared as a prefix that ends where the last parameter's value starts. The "&user="
    // straight after the id keeps id 7 from matching a page for id 71.
    QVERIFY2(page.startsWith(m_server.baseUrl() +
                             u"index.php?option=com_academia&view=avaliacao&id="_s +
                             assessment.value(u"id"_s).toString() + u"&user=ana.souza&passw="_s),
             qPrintable(page));
    QVERIFY(web.at(0).toObject().value(u"attached"_s).toBool());
    // The site's assessment page, titled after its course.
    const QString title = web.at(0).toObject().value(u"title"_s).toString();
    QVERIFY2(title.startsWith(assessment.value(u"titulo"_s).toString()), qPrintable(title));
    backToTheTrack();
    for (const QJsonValue &surface : surfaces())
        QVERIFY(!surface.toObject().value(u"attached"_s).toBool());
}

void tst_tracks_e2e::backLeavesTheTrackForTheList()
{
    // Needs the track on top of the stack, where backToTheTrack leaves it after each kind of
    // content.
    QVERIFY(!m_trackStack.isEmpty());
    QVERIFY(ok(call(u"back"_s)));
    QVERIFY(idle());
    QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewHomeUser"_s, u"ViewTrilhas"_s}));
    QTRY_VERIFY(call(u"list"_s, {{u"name"_s, u"listaTrilhas"_s}}).value(u"count"_s).toInt() >= 2);
}

void tst_tracks_e2e::cleanupTestCase()
{
    stopApp();
}

// The test process needs no GUI of its own: the screens belong to the app that startApp launches.
QTEST_GUILESS_MAIN(tst_tracks_e2e)
#include "tst_tracks_e2e.moc"
