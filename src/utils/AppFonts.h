#pragma once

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
// RobotoBold in bold) at each whole pixel size from `smallest` to `largest`, one a step,
// so the first screens' texts find them made instead of asking the system's font
// configuration for each one. For the time the thread would otherwise only wait; call it
// once appFontsReady().
class FontEngineWarmUp
{
public:
    FontEngineWarmUp(int smallest, int largest) : m_next(smallest), m_largest(largest) {}
    // False once every size is made.
    bool step();

private:
    int m_next;
    int m_largest;
    bool m_bold = false;
};
