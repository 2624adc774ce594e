// The floor for a returning learner's start: an empty Qt Quick Controls window plus a plain
// fetch and raw parse of each address given, one after the other, as the home screen's two
// answers come; it quits at the first frame after the last parse.
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <functional>

#include <pugixml.hpp>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList addresses = app.arguments().mid(1);
    QNetworkAccessManager nam;
    bool parsed = addresses.isEmpty();
    bool failed = false;
    QQuickWindow *window = nullptr;
    std::function<void()> next = [&] {
        QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(addresses.takeFirst())));
        QObject::connect(reply, &QNetworkReply::finished, &app, [&, reply] {
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            pugi::xml_document doc;
            failed = failed || reply->error() != QNetworkReply::NoError ||
                     !doc.load_buffer(body.constData(), std::size_t(body.size()));
            if (!addresses.isEmpty()) {
                next();
                return;
            }
            parsed = true;
            if (window)
                window->update();
        });
    };
    if (!parsed)
        next();

    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow { width: 400; height: 720; visible: true; Label { text: "Olá" } }
    )");
    window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (!parsed)
            return;
        std::fputs(failed ? "failed\n" : "home filled\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(failed ? 1 : 0);
    });
    return app.exec();
}
