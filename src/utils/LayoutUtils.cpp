/*
 * Holds the one theme object that C++ and QML share, and turns resource paths into URLs that QML
 * can load.
 */
#include "LayoutUtils.h"

#include <QQmlEngine>

LayoutUtils *LayoutUtils::instance()
{
    static auto *self = new LayoutUtils;
    return self;
}

LayoutUtils *LayoutUtils::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QUrl LayoutUtils::picture(const QString &path)
{
    return QUrl(QStringLiteral("qrc:/") + path);
}
