// The addresses the site's answer hands the content viewer, over real sockets: the course
// detail answered by a scripted site, the viewer's pages fetched by a surface that plays the
// web view, and other listeners on the machine that must never receive the learner's token.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "platform/WebSurface.h"
#include "records/CourseRecord.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewCurso.h"
#include "views/ViewCursoConteudo.h"
#include "vorlano_tarvel.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kUser = QStringLiteral("ana.souza");
const QString kHash = QStringLiteral("tok3n-secreto-9f2c");

// Plays the web view: every load is a real GET, reported as the view reports it.
class FetchingSurface : public WebSurface
{
public:
    using WebSurface::WebSurface;
    void load(const QUrl &url) override
    {
        WebSurface::load(url);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = m_network.get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
            reply->deleteLater();
            if (reply->error() == QNetworkReply::NoError)
                reportLoadSucceeded(url);
            else
                reportLoadFailed(url, reply->errorString());
        });
    }

private:
    QNetworkAccessManager m_network;
};

// Any other host on the machine: records each request's first line and answers a page.
class Listener : public QTcpServer
{
public:
    explicit Listener(const QHostAddress &address)
    {
        if (!listen(address))
            qWarning("cannot listen on %s", qPrintable(address.toString()));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray head = socket->readAll();
                    lines.append(head.left(head.indexOf("\r\n")));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                  "7\r\nConnection: close\r\n\r\n<p>x</p");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString origin() const
    {
        return QStringLiteral("http://%1:%2").arg(serverAddress().toString()).arg(serverPort());
    }
    QList<QByteArray> lines;
};

} // namespace

class tst_WebAddresses : public QObject, public ShellCase
{
    Q_OBJECT

private slots:
    void init()
    {
        startShell();
        signInShellAs(kUser, kHash);
        // Every page of the site loads; the site's actions are scripted per case.
        server->setFallback(FakeAcademy::Reply{"<p>site</p>", 200});
        WebSurface::setFactory([](QObject *parent) { return new FetchingSurface(parent); });
    }
    void cleanup()
    {
        endCase();
        WebSurface::setFactory({});
    }

    // %site is the site's origin; %other a listener on another loopback host, %port one on the
    // site's host at another port. Each row: the address, whether the site gets the token.
    void tokenOnlyReachesTheSite_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("siteGetsToken");
        QTest::addColumn<int>("othersReached"); // requests the other listeners receive
        QTest::addRow("the site's own assessment")
            << "acessar_avaliacao"
            << "%site/index.php?view=avaliacao&id=16" << true << 0;
        QTest::addRow("relative assessment") << "acessar_avaliacao"
                                             << "index.php?view=avaliacao&id=16" << true << 0;
        QTest::addRow("another host naming the site") << "acessar_avaliacao"
                                                      << "%other/steal?h=127.0.0.1" << false << 1;
        QTest::addRow("another host naming the site's origin")
            << "acessar_avaliacao"
            << "%other/steal?h=%site/" << false << 1;
        QTest::addRow("the site's host, another port") << "acessar_avaliacao"
                                                       << "%port/steal" << false << 1;
        QTest::addRow("the site under another name") << "acessar_avaliacao"
                                                     << "%localhost/index.php" << false << 0;
        QTest::addRow("protocol-relative") << "acessar_avaliacao"
                                           << "//127.0.0.2/steal" << true << 0;
        QTest::addRow("a user before another host")
            << "acessar_avaliacao"
            << "http://127.0.0.1@%hostport/steal" << false << 0;
        QTest::addRow("a script sending the page away")
            << "acessar_avaliacao"
            << "javascript:location='%other/?'+location.search//127.0.0.1" << false << 0;
        QTest::addRow("course page on another host") << "acessar_curso_url"
                                                     << "%other/curso?h=127.0.0.1" << false << 1;
    }
    void tokenOnlyReachesTheSite()
    {
        QFETCH(QString, field);
        QFETCH(QString, address);
        QFETCH(bool, siteGetsToken);
        QFETCH(int, othersReached);
        Listener other{QHostAddress(QStringLiteral("127.0.0.2"))};
        Listener port{QHostAddress::LocalHost};
        QVERIFY(other.isListening() && port.isListening());
        const QString site = server->baseUrl().chopped(1);
        address.replace(QLatin1String("%site"), site)
            .replace(QLatin1String("%other"), other.origin())
            .replace(QLatin1String("%port"), port.origin())
            .replace(QLatin1String("%localhost"), QString(site).replace("127.0.0.1", "localhost"))
            .replace(QLatin1String("%hostport"),
                     QStringLiteral("127.0.0.2:%1").arg(other.serverPort()));

        server->setAnswer(
            QStringLiteral("curso"),
            FakeAcademy::document(
                {{"success", QStringLiteral("1")},
                 {"message", QStringLiteral("curso disponível.")},
                 {"descricao", QStringLiteral("O curso.")},
                 {"acessar_curso", QStringLiteral("index.php?view=curso&id=16")},
                 {"acessar_curso_url", field == u"acessar_curso_url" ? address : QString()},
                 {"acessar_avaliacao", field == u"acessar_avaliacao" ? address : QString()},
                 {"possui_curso", QStringLiteral("1")}},
                {}));
        auto course = CourseRef::create();
        course->id = QStringLiteral("16");
        auto *detail = open<ViewCurso>(QStringLiteral("ViewCurso"), QVariant::fromValue(course));
        QVERIFY(detail);
        server->clearReceived();
        if (field == u"acessar_avaliacao")
            detail->btnAcessarAvaliacao_clickHandler();
        else
            detail->btnAcessarCurso_clickHandler();
        auto *viewer = current<ViewCursoConteudo>();
        QVERIFY(viewer);
        using Stage = ViewCursoConteudo::Stage;
        QTRY_VERIFY_WITH_TIMEOUT(
            viewer->stage() == Stage::Shown || viewer->stage() == Stage::Failed, 10000);
        QTRY_COMPARE(other.lines.size() + port.lines.size(), othersReached);

        for (const QList<QByteArray> &lines : {other.lines, port.lines}) {
            for (const QByteArray &line : lines)
                QVERIFY2(!line.contains(kHash.toLatin1()), line.constData());
        }
        bool siteGotToken = false;
        for (const QByteArray &target : server->targets())
            siteGotToken = siteGotToken || target.contains(kHash.toLatin1());
        QCOMPARE(siteGotToken, siteGetsToken);
    }
};

QTEST_GUILESS_MAIN(tst_WebAddresses)
#include "tst_web_addresses.moc"
