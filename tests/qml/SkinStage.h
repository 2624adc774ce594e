// A window that shows one skinned control built from a QML snippet, for the
// skin tests: build it, press it, grab what it draws.
#pragma once

#include "platform/WindowFacts.h"
#include "utils/AppFonts.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// Keeps one engine and one window alive for a whole test object and swaps a single control in and
// out of them. show() compiles a snippet, builds its root item and hangs it in the window; the
// caller then sends mouse events to `window`, and frame() grabs the result. The pointer show()
// returns belongs to the stage and dies at the next show().
class SkinStage
{
public:
    SkinStage()
    {
        registerAppFonts();
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(480, 320);
        window.setColor(Qt::white);
        window.show();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&window); }

    // The control of `qml` (a component body after the imports), placed at (20, 20).
    QQuickItem *show(const QByteArray &qml)
    {
        // The old control goes first, so a snippet that fails to build leaves an empty window.
        control.reset();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Vorlano\n" + qml,
                          QUrl(QStringLiteral("qrc:/skin-test.qml")));
        if (component.isError()) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        control.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!control)
            return nullptr;
        control->setParentItem(window.contentItem());
        control->setPosition(QPointF(20, 20));
        return control.get();
    }

    QImage frame()
    {
        // The spy is connected before update() so that the swap cannot be missed.
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        swapped.wait(2000);
        return window.grabWindow();
    }

    QPoint centre(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    static qreal unit() { return WindowFacts::instance()->unit(); }

    // The visible, non-empty texts drawn under `root`.
    static QStringList shownTexts(QQuickItem *root)
    {
        QStringList texts;
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children) {
            // A hidden child hides its whole subtree, so nothing below it is visited.
            if (!child->isVisible() || child->opacity() == 0)
                continue;
            const QString text = child->property("text").toString();
            if (child->inherits("QQuickText") && !text.isEmpty())
                texts << text;
            texts << shownTexts(child);
        }
        return texts;
    }

    // Members are destroyed bottom up: the control goes before its window and its engine.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> control;
};
