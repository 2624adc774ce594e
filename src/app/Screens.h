#pragma once

// Tells the screen stack which screen kinds exist, with their behaviour class
// and their QML view.
void registerScreens();
