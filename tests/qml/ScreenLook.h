#pragma once

#include "FakeAcademy.h"
#include "TestSession.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <memory>

class QQuickItem;
class QQuickWindow;

// The app's window drawn offscreen against a scripted site, signed in, for tests of what
// the screens draw. A test makes one per case (or per test case), scripts the site, then
// pushes the screen it looks at. Screenshots land in build/test-screens/.
class ScreenLook
{
public:
    ScreenLook();
    ~ScreenLook();

    FakeAcademy &server() { return *m_server; }
    // What its requests keep for a lost connection.
    LastKnownAnswers &lastKnown() { return m_session.lastKnown(); }
    QQuickWindow *window() const { return m_window; }

    // Loads the window and signs in as the shell does it; false when any step fails. The home
    // screen comes first: unless the test scripts them, its two requests are refused quietly.
    bool start();
    // Pushes a screen kind and waits until its view is the one drawn and its requests are
    // answered; false when it never gets there.
    bool push(const QString &kind, const QVariant &data = {});
    // Waits until no request is in flight and no view is sliding.
    bool settle();

    // The visible item of that name in the drawn tree, pop-ups included.
    QQuickItem *item(const QString &name, QQuickItem *under = nullptr) const;
    // Row `index` of the list named `list`, once the list has made it.
    QQuickItem *row(const QString &list, int index) const;
    QImage frame(const QString &name);
    // A click at the centre of the item, as a finger's tap.
    void tap(QQuickItem *target);

    // Text from outside the app, with markup in it: bold, an entity, a picture from the disk
    // (the file exists) and a picture from the site.
    QString markup() const;
    // A picture address that is a real picture on the disk.
    QString localPicture() const;

    // Every visible text item under `root` (the whole window when null) that would read its
    // text as markup: not plain text while its text looks like rich text. Each as
    // "objectName: text".
    QStringList richTexts(QQuickItem *root = nullptr) const;
    // The sources of every visible picture under `root` that come neither from the web nor
    // from the app's own resources (a file on the disk, say).
    QStringList picturesOffTheRule(QQuickItem *root = nullptr) const;

private:
    TestSession m_session;
    QTemporaryDir m_dir;
    std::unique_ptr<FakeAcademy> m_server;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};
