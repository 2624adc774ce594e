#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough here because both engine types appear only as pointer
// parameters. The definition of create() calls into QQmlEngine, so the source file includes the
// full header.
class QQmlEngine;
class QJSEngine;

// The app's theme: every named colour and picture, fixed at build time. Colours
// are 24-bit RGB values in C++ and `color` properties in QML; pictures are
// resource URLs.
class LayoutUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Each entry of ThemeTable.inc is a constant QML property (moc expands the table).
#define VORLANO_COLOR(name, rgb) Q_PROPERTY(QColor name READ name##Color CONSTANT FINAL)
#define VORLANO_TINT(name, argb) Q_PROPERTY(QColor name READ name##Color CONSTANT FINAL)
#define VORLANO_PICTURE(name, path) Q_PROPERTY(QUrl name READ name##Url CONSTANT FINAL)
#include "ThemeTable.inc"
#undef VORLANO_COLOR
#undef VORLANO_TINT
#undef VORLANO_PICTURE
    Q_PROPERTY(QString getButtonVoltarLogo READ getButtonVoltarLogo CONSTANT FINAL)
    Q_PROPERTY(qreal minimumTouchSize READ minimumTouchSize CONSTANT FINAL)

public:
    // The object is made on the first call and kept until the process ends. That call also decides
    // which thread the object belongs to, as for any QObject. C++ code that only wants a colour or
    // a picture can call the static accessors and needs no instance.
    static LayoutUtils *instance();
    // The QML engine finds this factory by its exact name and its two pointer parameters, so
    // neither may change. Both arguments are ignored: whichever engine asks receives the same
    // object as instance() returns. Ownership is set to C++ on each call, because an engine that
    // owned the object would delete it on its own destruction and leave instance() with a dangling
    // pointer.
    static LayoutUtils *create(QQmlEngine *, QJSEngine *);

// Each colour entry yields two accessors: name() with the number, usable in constant expressions,
// and nameColor(), which the matching property reads. A property without a table entry fails to
// compile, and an entry without a property stays invisible to QML. fromRgb() ignores the top eight
// bits and gives an opaque colour: 0x336699 becomes red 51, green 102, blue 153, alpha 255. Tints
// need the second macro, whose fromRgba() keeps the alpha. Its number is unsigned because
// 0x80000000, half-transparent black, is 2147483648 and one too large for a 32-bit int.
#define VORLANO_COLOR(name, rgb)                                                                   \
    static constexpr int name()                                                                    \
    {                                                                                              \
        return rgb;                                                                                \
    }                                                                                              \
    static QColor name##Color()                                                                    \
    {                                                                                              \
        return QColor::fromRgb(QRgb(rgb));                                                         \
    }
// A colour seen through: 32-bit ARGB.
#define VORLANO_TINT(name, argb)                                                                   \
    static constexpr unsigned name()                                                               \
    {                                                                                              \
        return argb;                                                                               \
    }                                                                                              \
    static QColor name##Color()                                                                    \
    {                                                                                              \
        return QColor::fromRgba(QRgb(argb));                                                       \
    }
// The path has to be a string literal, not a variable or a function call, because the compiler
// joins it to the "qrc:/" literal in front of it. An entry with the path "images/a.png" gives
// name() as "images/a.png" and nameUrl() as "qrc:/images/a.png". Paths in the table therefore
// carry neither the scheme nor a leading slash. The macros are undefined right after the table, so
// they do not reach the files that include this header.
#define VORLANO_PICTURE(name, path)                                                                \
    static QString name()                                                                          \
    {                                                                                              \
        return QStringLiteral(path);                                                               \
    }                                                                                              \
    static QUrl name##Url()                                                                        \
    {                                                                                              \
        return QUrl(QStringLiteral("qrc:/" path));                                                 \
    }
#include "ThemeTable.inc"
#undef VORLANO_COLOR
#undef VORLANO_TINT
#undef VORLANO_PICTURE

    // The one picture handed out as a path: the icon of every back button.
    static QString getButtonVoltarLogo()
    {
        return QStringLiteral("images/icons/ICO_Back.png");
    }
    Q_INVOKABLE static QUrl getImageIr()
    {
        return QUrl(QStringLiteral("qrc:/images/icons/icon_ir.png"));
    }
    // The smallest area a finger can hit reliably (48 dp, Material's and Apple's minimum), in
    // logical pixels: the window's dpi fact is 160 per device pixel ratio, so one logical
    // pixel is one dp (and one 240-dpi layout unit is 2/3 dp).
    static constexpr qreal minimumTouchSize()
    {
        return 48.0;
    }
    // A resource path of the theme as a URL QML can load.
    Q_INVOKABLE static QUrl picture(const QString &path);

private:
    // Private: QML must take the one instance through create(), not make its own.
    explicit LayoutUtils(QObject *parent = nullptr) : QObject(parent) {}
};
