#pragma once

// Tells the screen stack which screen kinds exist, with their behaviour class and their QML
// view. The app's assembly calls it before the shell starts; the shell knows no screen kind.
void registerScreens();
