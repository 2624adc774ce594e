#include "AppFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <atomic>

#include <mutex>
#include <thread>

namespace {
std::atomic<bool> s_fontsReady = false;

// Every embedded face and the layouts' family names, before any text is laid out: a face added
// later makes the toolkit drop its font caches, and every text on screen then looks its fonts
// up again.
void addAllFonts()
{
    for (const char *file :
         {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "LiberationSansNarrow-Regular.ttf",
          "LiberationSansNarrow-Bold.ttf", "LiberationSansNarrow-Italic.ttf",
          "LiberationSansNarrow-BoldItalic.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file));
    QFont::insertSubstitution(QStringLiteral("RobotoRegular"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("RobotoBold"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("ArialN"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("fKozGro"), QStringLiteral("DejaVu Sans"));
    // The system's font list and each family's fallback list are shared by every thread: made
    // here, the first texts on the GUI thread no longer wait for them. (The font engines
    // themselves are per thread.)
    for (const char *family : {"RobotoRegular", "RobotoBold"})
        QFontMetricsF(QFont(QString::fromLatin1(family))).height();
    // The default font: the toolkit measures with it while the first controls are made.
    QFontMetricsF(QFont()).height();
    s_fontsReady = true;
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

std::thread &fontThread()
{
    static FontThread fonts;
    return fonts.thread;
}

} // namespace

void startRegisteringAppFonts()
{
    if (!fontThread().joinable())
        fontThread() = std::thread(addAllFonts);
}

void registerAppFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (fontThread().joinable())
            fontThread().join();
        else
            addAllFonts();
    });
}

bool appFontsReady()
{
    return s_fontsReady;
}

bool FontEngineWarmUp::step()
{
    if (m_next >= m_faces.size())
        return false;
    // As a text item asks: the application's font, with the family, size and weight set.
    QFont font = QGuiApplication::font();
    if (m_next >= 0) {
        const TextFace face = m_faces.at(m_next);
        font.setFamilies(
            {face.bold ? QStringLiteral("RobotoBold") : QStringLiteral("RobotoRegular")});
        font.setPixelSize(face.pixelSize);
        font.setBold(face.bold);
    }
    // Shaping a word also makes the engine's shaper and its plan for the texts' script.
    QFontMetricsF(font).horizontalAdvance(QStringLiteral("Início"));
    return ++m_next < m_faces.size();
}
