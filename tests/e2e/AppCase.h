// The real app against the reference academy server, driven through its inspector, for an
// end-to-end test class to derive from. The server's database and the app's home live in one
// folder of the test's own, so each run starts as on a device that never ran the app.
#pragma once

#include "AcademyServerProcess.h"
#include "InspectorClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

class AppCase
{
protected:
    QString dbFile() const { return m_home.filePath(QStringLiteral("academy.db")); }

    // The server on the database in the test's folder.
    bool startServer()
    {
        return m_home.isValid() &&
               m_server.start(QStringLiteral(VORLANO_SERVER),
                              {QStringLiteral("--db"), dbFile(), QStringLiteral("--quiet")});
    }
    // A fresh app against the server, `extraArgs` after the site's address, idle on its first
    // screen; why it did not start goes to the log.
    bool startApp(const QStringList &extraArgs = {})
    {
        QProcessEnvironment env = InspectorClient::homeEnvironment(m_home);
        // Sanitizer build: no GL integration. Mesa's driver leaks a buffer and is unloaded
        // before the leak check, where no suppression can name it.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        m_app = std::make_unique<InspectorClient>();
        const QStringList args = QStringList{QStringLiteral("--base-url"), m_server.baseUrl()};
        if (!m_app->start(QStringLiteral(VORLANO_APP), args + extraArgs, env)) {
            qWarning().noquote() << "the app did not start:" << m_app->errorString();
            return false;
        }
        return idle();
    }
    // The demo learner typed into the login screen and signed in.
    bool signIn()
    {
        return setText(QStringLiteral("userName"), QStringLiteral("ana.souza")) &&
               setText(QStringLiteral("password"), QStringLiteral("academia2026")) &&
               click(QStringLiteral("btnEntrar")) && idle();
    }
    // Stops the app; when it does not end cleanly, what it said on its way out goes to the log.
    void stopApp()
    {
        if (!m_app)
            return;
        const bool stopped = m_app->stop();
        if (!stopped)
            std::fprintf(stderr, "%s\n", m_app->output().right(8000).constData());
        QVERIFY(stopped);
    }

    static bool ok(const QJsonObject &reply) { return InspectorClient::isOk(reply); }
    QJsonObject call(const QString &cmd, const QJsonObject &fields = {})
    {
        return m_app->call(cmd, fields);
    }
    bool idle(int timeoutMs = 20000)
    {
        return ok(call(QStringLiteral("waitIdle"), {{QStringLiteral("timeoutMs"), timeoutMs}}));
    }
    bool click(const QString &name) { return ok(call(QStringLiteral("click"), {{"name", name}})); }
    bool setText(const QString &name, const QString &text)
    {
        return ok(call(QStringLiteral("setText"), {{"name", name}, {"text", text}}));
    }
    QJsonObject find(const QString &name) { return call(QStringLiteral("find"), {{"name", name}}); }
    QString text(const QString &name) { return find(name).value(u"text").toString(); }
    // The kinds on the screen stack, the active one last.
    QStringList stack()
    {
        QStringList kinds;
        for (const QJsonValue &v : call(QStringLiteral("stack")).value(u"stack").toArray())
            kinds << v.toString();
        return kinds;
    }
    QString top()
    {
        const QStringList kinds = stack();
        return kinds.isEmpty() ? QString() : kinds.last();
    }
    bool menuOpen() { return call(QStringLiteral("state")).value(u"menuOpen").toBool(); }
    // The texts of the open alerts, oldest first.
    QStringList alerts()
    {
        QStringList texts;
        for (const QJsonValue &v : call(QStringLiteral("state")).value(u"alerts").toArray())
            texts << v.toObject().value(u"text").toString();
        return texts;
    }
    // The side menu's entries, in order.
    QJsonArray menuEntries()
    {
        return call(QStringLiteral("list"), {{"name", "appMainMenu"}}).value(u"items").toArray();
    }
    // The row of the side menu's entry whose `field` ("viewKey", "label") is `value`; -1 when
    // the menu has none.
    int menuIndex(const QString &value, const QString &field = QStringLiteral("viewKey"))
    {
        const QJsonArray entries = menuEntries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).toObject().value(field).toString() == value)
                return i;
        return -1;
    }
    bool clickItem(const QString &list, int index)
    {
        return ok(call(QStringLiteral("clickItem"), {{"name", list}, {"index", index}}));
    }
    // Opens the side menu with `button` and taps the entry whose `field` is `value`; false,
    // and the menu left open, when it has no such entry.
    bool openMenuEntry(const QString &value, const QString &button = QStringLiteral("btnMenu"),
                       const QString &field = QStringLiteral("viewKey"))
    {
        if (!click(button) || !idle() || !QTest::qWaitFor([this] { return menuOpen(); }))
            return false;
        const int index = menuIndex(value, field);
        if (index < 0) {
            qWarning("no menu entry %s", qPrintable(value));
            return false;
        }
        return clickItem(QStringLiteral("appMainMenu"), index) && idle();
    }

    QTemporaryDir m_home;
    AcademyServerProcess m_server;
    std::unique_ptr<InspectorClient> m_app;
};
