#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What makes the slides change by themselves: a repeating tick. The app uses a
// QTimer; tests drive a clock of their own.
class SlideTicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int periodMs) = 0;

signals:
    void tick();
};

class TimerSlideTicker final : public SlideTicker
{
    Q_OBJECT
public:
    explicit TimerSlideTicker(QObject *parent = nullptr);
    void start(int periodMs) override;
    const QTimer &timer() const { return m_timer; }

private:
    QTimer m_timer;
};

// The featured slideshow: three slides ("firstImage", "secondImage",
// "thirdImage"), forward and backward steps, a tick every 4 seconds that manual
// steps leave on its rhythm, and a button per slide that opens its built-in course.
class slideshow : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(SlideshowBehaviour)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)

public:
    static constexpr int kPeriodMs = 4000;

    // With the app's timer, a child of the slideshow.
    explicit slideshow(QObject *parent = nullptr);
    // With another tick source, which stays its owner's.
    explicit slideshow(SlideTicker *ticker, QObject *parent = nullptr);

    QString state() const { return m_state; }
    SlideTicker *ticker() const { return m_ticker; }

    // Starts the ticks (once): when QML has made the component, or by hand in C++.
    void creationComplete();
    void classBegin() override {}
    void componentComplete() override { creationComplete(); }

    Q_INVOKABLE void mudaFrente();
    Q_INVOKABLE void mudaAtras();
    // The tick: the same step as mudaFrente.
    Q_INVOKABLE void changeImage();
    // Open-course button of slide `slide` (1 to 3): the course detail with a new record of that
    // row.
    Q_INVOKABLE void btnConheca_clickHandler(int slide);

signals:
    void stateChanged();

private:
    void setState(const QString &state);

    SlideTicker *m_ticker;
    QString m_state;
    bool m_started = false;
};
