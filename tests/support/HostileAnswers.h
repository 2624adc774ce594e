#pragma once

#include "FakeAcademy.h"

#include <QList>
#include <QString>

// What a hostile or broken academy site may answer. Each case is one reply that stands for
// every action (FakeAcademy::setFallback), so whatever a screen sends meets it, and each
// says how the app must take it.
class HostileAnswers
{
public:
    enum class Case {
        Empty,           // 200 with no body
        Huge,            // 20 MiB, no length announced
        Nested,          // a refusal with 100,000 nested elements after it
        TinyElements,    // a refusal with 3.9 million empty elements after it, under the size cap
        EntityExpansion, // a refusal whose message names an exponentially growing entity
        InvalidUtf8,     // a refusal whose message holds bytes that are no UTF-8
        NulBytes,        // NUL bytes inside the message
        CutMidElement,   // the document ends inside an element; the transfer itself is whole
        CutMidTransfer,  // the connection closes before the announced length
        Trickle,         // one byte at a time, slower than the request deadline
        ForeignRedirect, // 302 to another origin that would answer
        ServerError,     // 500 with a readable answer
        Pictures,        // success, every picture field a file:, javascript: or data: address
        Markup,          // success, markup in every field
        LongTexts,       // success, 100,000 characters in every field
    };

    // How the app must take a case.
    enum class Outcome {
        Unreadable,        // the action's code-1 text
        Empty,             // the action's code-2 text
        ConnectionFailure, // the connection-failure text
        Refusal,           // `success` is not 1: the message, or the screen's own handling
        Success,           // every field read, shown as it came
    };

    static QList<Case> cases();
    static const char *name(Case c);
    static Outcome outcome(Case c);

    // The reply of a case. `elsewhere` is the base URL of another origin, where the redirect
    // points.
    static FakeAcademy::Reply reply(Case c, const QString &elsewhere);
    // Whether the reply trickles: the test shortens the request deadline for it.
    static bool trickles(Case c) { return c == Case::Trickle; }

    // The message of a refusal case, as the app reads it.
    static QString refusalMessage(Case c);
    // The text of every field of a Markup or LongTexts answer.
    static QString fieldText(Case c);
    // The picture addresses of a Pictures answer, one per record in turn.
    static QStringList pictureAddresses();

    // A successful answer that every action can read: each action's own fields, and each
    // list with three records. `text` fills every text field, `picture(i)` the picture field
    // of record i.
    static QByteArray everyField(const QString &text, const QStringList &pictures);
};
