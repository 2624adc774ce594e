#include "StandInScreen.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "vorlano_tarvel.h"

#include <QHash>

namespace {
QHash<QString, QVariant> &handed()
{
    static QHash<QString, QVariant> data;
    return data;
}
} // namespace

StandInScreen::StandInScreen(const QString &kind, const QVariant &data) : Screen(kind, data)
{
    handed().insert(kind, data);
}

void StandInScreen::replace(const QString &kind)
{
    ScreenStack::registerKind(
        kind, QUrl(), [kind](const QVariant &data) { return new StandInScreen(kind, data); });
}

void StandInScreen::ensure(const QString &kind)
{
    if (!ScreenStack::hasKind(kind))
        replace(kind);
}

QVariant StandInScreen::lastData(const QString &kind)
{
    return handed().value(kind);
}

void StandInScreen::forget()
{
    handed().clear();
}

CourseRef StandInScreen::openedCourse()
{
    return lastData(QStringLiteral("ViewCurso")).value<CourseRef>();
}

QStringList openAlertTexts()
{
    QStringList texts;
    for (const Alert *alert : vorlano_tarvel::instance()->openAlerts())
        texts << alert->message();
    return texts;
}
