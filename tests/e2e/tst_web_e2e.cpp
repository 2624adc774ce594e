// Web pages in the real app, with the real web view under Xvfb, against the reference
// academy server: a course's content and its assessment opened signed in as the learner,
// and the page behind a QR picture read with --scan-image.
#include "AppCase.h"

#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QtTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPageTimeoutMs = 60000;
// The learner's course with a full site address (the preparatory page first) and an assessment.
const QString kCourse = u"59"_s;
const QString kCourseName = u"Liderança de Equipes Remotas"_s;
const QString kLearner = u"Ana Souza"_s;

QJsonArray rect(int x, int y, int w, int h)
{
    return {x, y, w, h};
}

} // namespace

class tst_web_e2e : public QObject, public AppCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void courseContentIsTheLearnersPage();
    void assessmentIsTheLearnersPage();
    void assessmentIsSubmittedThroughThePage();
    void qrPictureOpensItsPageBelowTheBand();
    void failedPageSaysSo_data();
    void failedPageSaysSo();
    void hangingPageEndsAtTheDeadline();
    void cleanupTestCase();

private:
    QString active() { return call(u"stack"_s).value(u"active"_s).toString(); }
    QJsonArray surfaces() { return call(u"web"_s).value(u"surfaces"_s).toArray(); }
    // The one attached surface once its page has loaded and shows; empty until then.
    QJsonObject shownPage()
    {
        QJsonObject page;
        for (const QJsonValue &s : surfaces()) {
            const QJsonObject surface = s.toObject();
            if (!surface.value(u"attached"_s).toBool())
                continue;
            if (!page.isEmpty())
                return {}; // more than one on the window
            page = surface;
        }
        if (page.value(u"loading"_s).toBool() || page.value(u"viewport"_s).toArray().isEmpty())
            return {};
        return page;
    }
    bool noneAttached()
    {
        for (const QJsonValue &s : surfaces())
            if (s.toObject().value(u"attached"_s).toBool())
                return false;
        return true;
    }
    QString pageText() { return call(u"webText"_s).value(u"text"_s).toString(); }
    QJsonValue runInPage(const QString &script)
    {
        const QJsonObject reply = call(u"webRun"_s, {{u"script"_s, script}});
        return ok(reply) ? reply.value(u"result"_s) : QJsonValue(QJsonValue::Undefined);
    }
    // The achievements screen's figures: coins, exercises, certificates.
    QStringList figures()
    {
        if (!openMenuEntry(u"conquistas"_s) || top() != u"ViewConquistas"_s)
            return {};
        return {text(u"lblTarvelCoins"_s), text(u"lblExercicios"_s), text(u"lblQtdCertificados"_s)};
    }
    bool openCourse(const QString &id);
    void shot(const QString &name)
    {
        const QString path = m_home.filePath(u"screen-"_s + name + u".png"_s);
        QVERIFY(ok(call(u"screenshot"_s, {{u"path"_s, path}})));
    }

    bool qrPictureOf(const QString &address, const QString &path);

    QString m_qrAddress;
    QString m_qrPicture;
};

// A real QR picture holding the address, made by qrencode.
bool tst_web_e2e::qrPictureOf(const QString &address, const QString &path)
{
    QProcess qrencode;
    qrencode.start(u"qrencode"_s, {u"-s"_s, u"6"_s, u"-o"_s, path, address});
    return qrencode.waitForFinished(20000) && qrencode.exitCode() == 0;
}

bool tst_web_e2e::openCourse(const QString &id)
{
    if (!openMenuEntry(u"meusCursos"_s))
        return false;
    const QJsonArray rows =
        call(u"list"_s, {{u"name"_s, u"listaMeusCursos"_s}}).value(u"items"_s).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(u"id"_s).toString() == id)
            return clickItem(u"listaMeusCursos"_s, i) && idle() && active() == u"ViewCurso"_s;
    }
    qWarning("course %s is not among the learner's", qPrintable(id));
    return false;
}

void tst_web_e2e::initTestCase()
{
    QVERIFY(startServer());

    // A real QR picture holding a page of the site.
    m_qrAddress = m_server.baseUrl() + u"index.php"_s;
    m_qrPicture = m_home.filePath(u"qr.png"_s);
    QVERIFY2(qrPictureOf(m_qrAddress, m_qrPicture),
             "qrencode is not installed (./dev installs it)");

    QVERIFY(startApp({u"--scan-image"_s, m_qrPicture}));
    QVERIFY(signIn());
    QCOMPARE(active(), u"ViewHomeUser"_s);
}

void tst_web_e2e::courseContentIsTheLearnersPage()
{
    QVERIFY(openCourse(kCourse));
    QVERIFY(click(u"btnAcessarCurso"_s));
    QCOMPARE(active(), u"ViewCursoConteudo"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!shownPage().isEmpty(), kPageTimeoutMs);
    const QJsonObject page = shownPage();
    // The address itself, after the preparatory page; the window turned to 720x400.
    QCOMPARE(page.value(u"url"_s).toString(),
             m_server.baseUrl() + u"index.php/cursos/"_s + kCourse);
    QCOMPARE(page.value(u"title"_s).toString(), kCourseName + u" - Academia Vorlano"_s);
    QCOMPARE(page.value(u"viewport"_s).toArray(), rect(0, 43, 720, 357));
    // Opened for the learner: the web session came from the preparatory page.
    const QString text = pageText();
    QVERIFY2(text.contains(kLearner), qPrintable(text.left(300)));
    QVERIFY(!call(u"state"_s).value(u"busy"_s).toBool());
    shot(u"curso"_s);

    QVERIFY(ok(call(u"back"_s)));
    QCOMPARE(active(), u"ViewCurso"_s);
    QTRY_VERIFY(noneAttached());
    QVERIFY(idle());
}

void tst_web_e2e::assessmentIsTheLearnersPage()
{
    QCOMPARE(active(), u"ViewCurso"_s);
    QVERIFY(click(u"btnAcessarAvaliação"_s));
    QCOMPARE(active(), u"ViewCursoConteudo"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!shownPage().isEmpty(), kPageTimeoutMs);
    const QJsonObject page = shownPage();
    QVERIFY2(
        page.value(u"url"_s).toString().startsWith(
            m_server.baseUrl() + u"index.php?option=com_academia&view=avaliacao&id="_s + kCourse),
        qPrintable(page.value(u"url"_s).toString()));
    QCOMPARE(page.value(u"title"_s).toString(), kCourseName + u" - Academia Vorlano"_s);
    // Upright: an assessment does not turn the window.
    QCOMPARE(page.value(u"viewport"_s).toArray(), rect(0, 43, 400, 677));
    const QString text = pageText();
    QVERIFY2(text.contains(u"Avaliação: "_s + kCourseName) && text.contains(kLearner),
             qPrintable(text.left(300)));

    QVERIFY(ok(call(u"back"_s)));
    QCOMPARE(active(), u"ViewCurso"_s);
    QTRY_VERIFY(noneAttached());
    QVERIFY(idle());
}

// Answered and sent from inside the page, as the learner would: the result page follows and
// the achievements count the assessment once.
void tst_web_e2e::assessmentIsSubmittedThroughThePage()
{
    const QStringList before = figures();
    QCOMPARE(before.size(), 3);
    QVERIFY(openCourse(kCourse));
    QVERIFY(click(u"btnAcessarAvaliação"_s));
    QCOMPARE(active(), u"ViewCursoConteudo"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!shownPage().isEmpty(), kPageTimeoutMs);
    // In the demo data the second option of each of this course's questions is the right one.
    QCOMPARE(
        runInPage(u"(function () {"
                  "  const picked = document.querySelectorAll('input[type=radio][value=\"1\"]');"
                  "  picked.forEach(function (r) { r.click(); });"
                  "  return picked.length; })()"_s),
        QJsonValue(3));
    QCOMPARE(runInPage(u"document.querySelectorAll('input[type=radio]:checked').length"_s),
             QJsonValue(3));
    QCOMPARE(runInPage(u"(function () {"
                       "  const send = document.querySelector('button[type=submit]');"
                       "  if (!send) return false;"
                       "  send.click(); return true; })()"_s),
             QJsonValue(true));
    QTRY_VERIFY_WITH_TIMEOUT(pageText().contains(u"Você acertou 3 de 3 questões (100%)."_s),
                             kPageTimeoutMs);
    const QString text = pageText();
    QVERIFY2(text.contains(u"Parabéns, você foi aprovado(a)!"_s), qPrintable(text.left(400)));
    QVERIFY(!text.contains(u"Envio não permitido"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!shownPage().isEmpty(), kPageTimeoutMs);
    shot(u"avaliacao-resultado"_s);

    QVERIFY(ok(call(u"back"_s)));
    QCOMPARE(active(), u"ViewCurso"_s);
    QTRY_VERIFY(noneAttached());
    QVERIFY(idle());
    // With no page on the window, or no script, there is nothing to run.
    QCOMPARE(call(u"webRun"_s, {{u"script"_s, u"1"_s}}).value(u"error"_s).toString(),
             u"no web surface"_s);
    QCOMPARE(call(u"webRun"_s).value(u"error"_s).toString(), u"missing \"script\""_s);
    // A pass: 50 coins, one exercise, one certificate more.
    const QStringList after = figures();
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.at(0).toInt(), before.at(0).toInt() + 50);
    QCOMPARE(after.at(1).section(u' ', 0, 0).toInt(), before.at(1).section(u' ', 0, 0).toInt() + 1);
    QCOMPARE(after.at(2).toInt(), before.at(2).toInt() + 1);
}

void tst_web_e2e::qrPictureOpensItsPageBelowTheBand()
{
    for (int round = 0; round < 2; ++round) {
        QVERIFY(openMenuEntry(u"QR"_s));
        QCOMPARE(active(), u"viewQrCode"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!shownPage().isEmpty(), kPageTimeoutMs);
        const QJsonObject page = shownPage();
        QCOMPARE(page.value(u"url"_s).toString(), m_qrAddress);
        QCOMPARE(page.value(u"title"_s).toString(), u"Início - Academia Vorlano"_s);
        // Below the app's bar: 65 units of 2/3 pixel.
        QCOMPARE(page.value(u"viewport"_s).toArray(), rect(0, 43, 400, 677));
        QVERIFY(pageText().contains(u"Catálogo de cursos"_s));
        if (round == 0)
            shot(u"qr"_s);

        // The back key closes the screen once and takes the page with it.
        const int depth = int(call(u"stack"_s).value(u"stack"_s).toArray().size());
        QVERIFY(ok(call(u"back"_s)));
        QCOMPARE(int(call(u"stack"_s).value(u"stack"_s).toArray().size()), depth - 1);
        QTRY_VERIFY(noneAttached());
        QVERIFY(idle());
    }
}

// A page that fails leaves no blank screen: the page's area says so (with the site's own
// words when it sent a page), trying again is offered, and the way back stays usable.
void tst_web_e2e::failedPageSaysSo_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::addRow("the site's not-found page")
        << u"index.php/cursos/99999"_s << u"Curso não encontrado"_s;
    // Nobody listens on port 1: the web view's own error page has no words of the site.
    QTest::addRow("nobody listening") << u"http://127.0.0.1:1/"_s << QString();
}

void tst_web_e2e::failedPageSaysSo()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const QString address = path.startsWith(u"http"_s) ? path : m_server.baseUrl() + path;
    // The scanner reads the picture at each scan.
    QVERIFY(qrPictureOf(address, m_qrPicture));
    const int depth = int(call(u"stack"_s).value(u"stack"_s).toArray().size());
    QVERIFY(openMenuEntry(u"QR"_s));
    QCOMPARE(active(), u"viewQrCode"_s);
    QTRY_VERIFY_WITH_TIMEOUT(find(u"failedPageMessage"_s).value(u"visible"_s).toBool(),
                             kPageTimeoutMs);
    QCOMPARE(text(u"lblPaginaNaoAberta"_s), u"Não foi possível abrir a página."_s);
    if (reason.isEmpty()) {
        QVERIFY(!find(u"lblMotivoFalha"_s).value(u"visible"_s).toBool());
    } else {
        QTRY_VERIFY(text(u"lblMotivoFalha"_s).contains(reason));
    }
    // The page itself is out of sight, not over the message.
    QJsonArray viewport;
    for (const QJsonValue &s : surfaces())
        if (s.toObject().value(u"attached"_s).toBool())
            viewport = s.toObject().value(u"viewport"_s).toArray();
    QVERIFY(viewport.size() == 4 && viewport.at(0).toInt() >= 400);
    QVERIFY(find(u"btnTentarNovamente"_s).value(u"visible"_s).toBool());
    shot(u"falha-"_s + QString::number(QTest::currentDataTag()[0] == 't' ? 1 : 2));

    // Trying again fails again, and says so again.
    QVERIFY(click(u"btnTentarNovamente"_s));
    QTRY_VERIFY_WITH_TIMEOUT(find(u"failedPageMessage"_s).value(u"visible"_s).toBool(),
                             kPageTimeoutMs);
    // The screen's own back button closes it.
    QVERIFY(find(u"btnVoltarFace"_s).value(u"visible"_s).toBool());
    QVERIFY(click(u"btnVoltarFace"_s));
    QTRY_COMPARE(int(call(u"stack"_s).value(u"stack"_s).toArray().size()), depth);
    QTRY_VERIFY(noneAttached());
    QVERIFY(qrPictureOf(m_qrAddress, m_qrPicture));
}

// A server that takes the connection and never answers: at the deadline the page is stopped
// and the screen says so, as for any failed page, instead of waiting as long as the engine
// would. The app again, with a short deadline.
void tst_web_e2e::hangingPageEndsAtTheDeadline()
{
    constexpr int kDeadlineMs = 4000;
    QTcpServer hanging;
    QVERIFY(hanging.listen(QHostAddress::LocalHost));
    const QString address = u"http://127.0.0.1:%1/pagina"_s.arg(hanging.serverPort());
    QVERIFY(qrPictureOf(address, m_qrPicture));
    stopApp();
    QVERIFY(startApp(
        {u"--scan-image"_s, m_qrPicture, u"--deadline-ms"_s, QString::number(kDeadlineMs)}));
    if (active() == u"ViewLogin"_s)
        QVERIFY(signIn());
    QCOMPARE(active(), u"ViewHomeUser"_s);
    const int depth = int(call(u"stack"_s).value(u"stack"_s).toArray().size());

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 0) {
            QVERIFY(openMenuEntry(u"QR"_s));
            QCOMPARE(active(), u"viewQrCode"_s);
        } else {
            // Trying again waits no longer than the first time.
            QVERIFY(click(u"btnTentarNovamente"_s));
        }
        QTRY_VERIFY_WITH_TIMEOUT(find(u"failedPageMessage"_s).value(u"visible"_s).toBool(),
                                 8 * kDeadlineMs);
        // The page was asked for, and the server never answered.
        QVERIFY(hanging.hasPendingConnections());
        QCOMPARE(text(u"lblPaginaNaoAberta"_s), u"Não foi possível abrir a página."_s);
        QVERIFY(!find(u"lblMotivoFalha"_s).value(u"visible"_s).toBool());
        QVERIFY(find(u"btnTentarNovamente"_s).value(u"visible"_s).toBool());
        int attached = 0;
        for (const QJsonValue &s : surfaces()) {
            const QJsonObject surface = s.toObject();
            if (!surface.value(u"attached"_s).toBool())
                continue;
            ++attached;
            QVERIFY(!surface.value(u"loading"_s).toBool());
            const QJsonArray viewport = surface.value(u"viewport"_s).toArray();
            QVERIFY(viewport.size() == 4 && viewport.at(0).toInt() >= 400);
        }
        QCOMPARE(attached, 1);
        QVERIFY(!call(u"state"_s).value(u"busy"_s).toBool());
        QVERIFY(idle());
    }

    // Every way out works: the screen's own back button.
    QVERIFY(find(u"btnVoltarFace"_s).value(u"visible"_s).toBool());
    QVERIFY(click(u"btnVoltarFace"_s));
    QTRY_COMPARE(int(call(u"stack"_s).value(u"stack"_s).toArray().size()), depth);
    QTRY_VERIFY(noneAttached());
    QVERIFY(idle());
}

void tst_web_e2e::cleanupTestCase()
{
    stopApp();
}

QTEST_GUILESS_MAIN(tst_web_e2e)
#include "tst_web_e2e.moc"
