/*
 * Steps a state string round a ring of three slides and opens the course behind a slide. Ticks and
 * manual steps both end in setState(), which signals only a real change. Ticks begin with
 * creationComplete(); before that only manual steps move the slides.
 */
#include "slideshow.h"

#include "FeaturedCourses.h"
#include "navigation/AppShell.h"
#include "navigation/ScreenStack.h"

namespace {
const QString kFirst = QStringLiteral("firstImage");
const QString kSecond = QStringLiteral("secondImage");
const QString kThird = QStringLiteral("thirdImage");
} // namespace

TimerSlideTicker::TimerSlideTicker(QObject *parent) : SlideTicker(parent)
{
    // A coarse timer may stray by about 5%, here 200 ms of 4000, which lets the system group
    // wake-ups.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SlideTicker::tick);
}

void TimerSlideTicker::start(int periodMs)
{
    m_timer.setSingleShot(false);
    m_timer.start(periodMs);
}

slideshow::slideshow(QObject *parent) : slideshow(new TimerSlideTicker, parent)
{
    // Only the ticker made here is adopted; one passed in by a caller keeps its own parent.
    m_ticker->setParent(this);
}

slideshow::slideshow(SlideTicker *ticker, QObject *parent)
    : QObject(parent), m_ticker(ticker), m_state(kFirst)
{
    // The connection goes with the slideshow: a destroyed one gets no more ticks.
    connect(m_ticker, &SlideTicker::tick, this, &slideshow::changeImage);
}

void slideshow::creationComplete()
{
    // Starting a running QTimer again would begin its period anew and delay the next slide.
    if (m_started)
        return;
    m_started = true;
    m_ticker->start(kPeriodMs);
}

void slideshow::setState(const QString &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

// Manual steps only change the slide: the ticker keeps its rhythm.
void slideshow::mudaFrente()
{
    if (m_state == kFirst)
        setState(kSecond);
    else if (m_state == kSecond)
        setState(kThird);
    else
        setState(kFirst);
}

void slideshow::mudaAtras()
{
    if (m_state == kFirst)
        setState(kThird);
    else if (m_state == kSecond)
        setState(kFirst);
    else
        setState(kSecond);
}

void slideshow::changeImage()
{
    mudaFrente();
}

void slideshow::btnConheca_clickHandler(int slide)
{
    // Slides count from 1 and rows from 0: slide 1 opens row 0, while slide 0 asks for row -1,
    // gets null and opens nothing.
    const CourseRef course = FeaturedCourses::course(slide - 1);
    if (!course)
        return;
    AppShell::instance()->mainvn()->push(QStringLiteral("ViewCurso"), QVariant::fromValue(course));
}
