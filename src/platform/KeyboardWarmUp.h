#pragma once

class QQmlEngine;
class QQuickWindow;

// Gets the text input machinery ready before the first frame: a hidden text field takes the
// focus once, without asking for the soft keyboard, and is dropped at once. The focus is
// where it was before.
void warmUpKeyboard(QQmlEngine &engine, QQuickWindow *window);
