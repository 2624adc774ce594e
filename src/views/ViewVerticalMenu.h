#pragma once

#include "records/MenuEntry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The side menu: builds the entry list for the session and dispatches a tap.
// It lives for the whole run inside the shell's slide-in panel.
class ViewVerticalMenu : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewVerticalMenuBehaviour)
    QML_UNCREATABLE("the shell owns the side menu")
    Q_PROPERTY(MenuListModel *appMainMenu READ appMainMenu CONSTANT FINAL)
    // The last tapped entry of the current list (-1: none), drawn selected when the menu opens.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)

public:
    explicit ViewVerticalMenu(QObject *parent = nullptr);

    MenuListModel *appMainMenu() { return &m_appMainMenu; }
    int selectedIndex() const { return m_selectedIndex; }

    // Rebuilds the list for the current session (at creation, sign-in, sign-out).
    Q_INVOKABLE void view1_creationCompleteHandler();
    // The entry renderer's tap.
    Q_INVOKABLE void rendererListVerticalMenu_clickHandler(const QString &viewKey);

    // The screen kind an entry opens; empty for "logout".
    static QString screenKindFor(const QString &viewKey);
    static QList<MenuEntry> listEhTarvel();
    static QList<MenuEntry> listVisitor();
    static QList<MenuEntry> listSignedIn();

signals:
    void selectedIndexChanged();

private:
    void setSelectedIndex(int index);

    MenuListModel m_appMainMenu;
    int m_selectedIndex = -1;
};
