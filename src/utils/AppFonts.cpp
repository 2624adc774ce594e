#include "AppFonts.h"

#include <QFont>
#include <QFontDatabase>

#include <mutex>
#include <thread>

namespace {

void addFonts(std::initializer_list<const char *> files)
{
    for (const char *file : files)
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file));
}

void addFirstFonts()
{
    addFonts({"Roboto-Regular.ttf", "Roboto-Bold.ttf"});
}

// The font database is thread-safe; no font is asked for before registerAppFonts() returns.
struct FontThread
{
    std::thread thread;
    ~FontThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread &firstFonts()
{
    static FontThread fonts;
    return fonts.thread;
}

} // namespace

void startRegisteringAppFonts()
{
    if (!firstFonts().joinable())
        firstFonts() = std::thread(addFirstFonts);
}

void registerAppFonts()
{
    // The first screens draw with Roboto; the other families are added once the
    // window shows, so they cost start-up nothing.
    static std::once_flag once;
    std::call_once(once, [] {
        if (firstFonts().joinable())
            firstFonts().join();
        else
            addFirstFonts();
    });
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
