#include "AppFonts.h"

#include <QFont>
#include <QFontDatabase>

namespace {

void addFonts(std::initializer_list<const char *> files)
{
    for (const char *file : files)
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file));
}

} // namespace

void registerAppFonts()
{
    // The first screens draw with Roboto; the other families are added once the
    // window shows, so they cost start-up nothing.
    addFonts({"Roboto-Regular.ttf", "Roboto-Bold.ttf"});
    QFont::insertSubstitution(QStringLiteral("RobotoRegular"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("RobotoBold"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("ArialN"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("fKozGro"), QStringLiteral("DejaVu Sans"));
}

void registerLaterAppFonts()
{
    addFonts({"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf",
              "LiberationSansNarrow-Italic.ttf", "LiberationSansNarrow-BoldItalic.ttf",
              "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"});
}
