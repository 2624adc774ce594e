#pragma once

#include "FakeAcademy.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// True when no channel of the two colours differs by more than `tolerance` (each test
// sets its own: scaling and antialiasing blur some drawings more than others).
inline bool colourNear(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// The tolerance a test sets once for its colour checks (`const ColourNear near{12};`), with
// another one for a single check where a drawing blurs more.
struct ColourNear
{
    int tolerance;
    bool operator()(QColor a, QColor b) const { return colourNear(a, b, tolerance); }
    bool operator()(QColor a, QColor b, int other) const { return colourNear(a, b, other); }
};

// A picture of one colour as PNG bytes, for the scripted site to serve.
inline QByteArray solidPng(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A picture of one colour as the site serves it.
inline FakeAcademy::Reply pictureReply(QSize size, QColor colour)
{
    FakeAcademy::Reply reply{solidPng(size, colour)};
    reply.headers = {{"Content-Type", "image/png"}};
    return reply;
}
