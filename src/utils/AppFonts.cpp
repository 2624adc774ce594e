#include "AppFonts.h"

#include <QFont>
#include <QFontDatabase>

void registerAppFonts()
{
    static const char *files[] = {
        "Roboto-Regular.ttf",
        "Roboto-Bold.ttf",
        "LiberationSansNarrow-Regular.ttf",
        "LiberationSansNarrow-Bold.ttf",
        "LiberationSansNarrow-Italic.ttf",
        "LiberationSansNarrow-BoldItalic.ttf",
        "DejaVuSans.ttf",
        "DejaVuSans-Bold.ttf",
    };
    for (const char *file : files)
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file));
    // The layouts name the families the app was designed with.
    QFont::insertSubstitution(QStringLiteral("RobotoRegular"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("RobotoBold"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("ArialN"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("fKozGro"), QStringLiteral("DejaVu Sans"));
}
