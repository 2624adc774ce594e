#pragma once

#include <QList>

#include <utility>

// Registers the embedded free fonts under the family names the layouts use:
// RobotoRegular, RobotoBold, ArialN and fKozGro.
void registerAppFonts();
// Starts registering the faces on a thread of their own, so that parsing them overlaps the
// rest of the start; registerAppFonts() then waits for it. Call it once the application
// object exists.
void startRegisteringAppFonts();
// True once the faces are registered: registerAppFonts() then waits for nothing.
bool appFontsReady();

// One face of the layouts' texts: a whole pixel size, bold or not.
struct TextFace
{
    int pixelSize = 0;
    bool bold = false;
    bool operator==(const TextFace &) const = default;
};

// Makes this thread's font engines, one a step, each with its shaper: the application's default
// font first, then the layouts' two text families (RobotoRegular, and RobotoBold in bold) in the
// given faces, in their order. The first screens' texts then find them made instead of asking
// the system's font configuration for each one. For the time the thread would otherwise only
// wait; call it once appFontsReady().
class FontEngineWarmUp
{
public:
    explicit FontEngineWarmUp(QList<TextFace> faces) : m_faces(std::move(faces)) {}
    // False once every face is made.
    bool step();

private:
    QList<TextFace> m_faces;
    qsizetype m_next = -1; // the default font's
};
