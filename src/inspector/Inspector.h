#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QQuickItem;
class QQuickWindow;
class QTcpServer;

// The automation interface: a line-based JSON server on 127.0.0.1 through which
// the end-to-end tests and `./dev run` drive the real app. Each request is one
// JSON object on a line; each reply is one line with "ok" (and "error" when not ok).
// Taps, swipes and the back key are real input events sent to the window.
class Inspector : public QObject
{
    Q_OBJECT
public:
    using Reply = std::function<void(QJsonObject)>;

    explicit Inspector(QQuickWindow *window, QObject *parent = nullptr);
    ~Inspector() override;

    // Loopback only; port 0 picks a free one (see port()).
    bool listen(quint16 port);
    quint16 port() const;

    // Runs one request; done is called exactly once, possibly later (waitIdle, clickItem).
    void handle(const QJsonObject &request, Reply done);

    // By default the app's own web surfaces; this puts others in.
    // Web surfaces: [{"url", "viewport": [x,y,w,h], "loading", "attached", "title"}].
    static void setWebSurfaceSource(std::function<QJsonArray()> source);

    // The control named `name`: active screen first, then the shell, then open pop-ups.
    QQuickItem *findControl(const QString &name) const;

private:
    struct Command;
    static const QList<Command> &commands();
    void acceptConnections();

    QJsonObject stack() const;
    QJsonObject state() const;
    QJsonObject find(const QString &name) const;
    QJsonObject click(const QString &name);
    QJsonObject setText(const QString &name, const QString &text);
    QJsonObject list(const QString &name) const;
    void clickItem(const QString &name, int index, const QString &part, Reply done);
    QJsonObject closeAlert(int index, bool commit);
    QJsonObject back();
    QJsonObject swipe(const QString &name, const QString &direction);
    QJsonObject keyboard();
    QJsonObject web() const;
    QJsonObject a11y() const;
    void waitIdle(int timeoutMs, Reply done);
    QJsonObject screenshot(const QString &path);

    bool isIdle() const;
    // What keeps the app from being idle, or empty when it is.
    QString busyWith() const;
    QQuickItem *stackView() const;
    QQuickItem *overlay() const;
    // Why a tap on the item cannot land, or empty when it can; pos gets the window point.
    QString tapTarget(QQuickItem *item, QPointF *pos) const;
    // The named control when a tap can land on it (pos gets the window point); otherwise null,
    // and failure says why.
    QQuickItem *touchableControl(const QString &name, QPointF *pos, QString *failure) const;
    void tap(const QPointF &pos);
    void sendMouse(int type, const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                   int advanceMs = 1);

    QPointer<QQuickWindow> m_window;
    QTcpServer *m_server;
    quint64 m_timestamp = 0;
};
