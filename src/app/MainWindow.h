#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

// Starts the shell and loads its window: fonts, session restore, the first screen,
// Main.qml, the keyboard warm-up, window facts and the back key. Null when QML fails to load.
QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine);
