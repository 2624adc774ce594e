/*
 * Registers the login screen by a kind name that gives both its QML file,
 * qrc:/Vorlano/views/ViewLogin.qml, and the factory building it from data.
 */
#include "Screens.h"

#include "navigation/ScreenStack.h"
#include "views/ViewLogin.h"

namespace {

template <typename T> void add(const char *kind)
{
    const QString name = QString::fromLatin1(kind);
    ScreenStack::registerKind(name, QUrl(QStringLiteral("qrc:/Vorlano/views/%1.qml").arg(name)),
                              [](const QVariant &data) -> Screen * { return new T(data); });
}

} // namespace

void registerScreens()
{
    add<ViewLogin>("ViewLogin");
}
