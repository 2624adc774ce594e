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

// Makes this thread's font engines for the layouts' two text families (RobotoRegular, and
// RobotoBold in bold) at the given whole pixel sizes, in their order, one engine a step, each
// with its shaper, so the first screens' texts find them made instead of asking the system's
// font configuration for each one. For the time the thread would otherwise only wait; call it once
// appFontsReady().
class FontEngineWarmUp
{
public:
    explicit FontEngineWarmUp(QList<int> pixelSizes) : m_sizes(std::move(pixelSizes)) {}
    // False once every size is made.
    bool step();

private:
    QList<int> m_sizes;
    qsizetype m_next = 0;
    bool m_bold = false;
};
