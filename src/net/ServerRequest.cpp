#include "net/ServerRequest.h"

#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "utils/LastKnownAnswers.h"

#include <optional>

namespace {

RequestFeedback *s_feedback = nullptr;
LastKnownAnswers *s_lastKnown = nullptr;

// The learner's name and password hash, wherever an action carries them: they never select a
// kept answer (the learner's own slot does).
bool isCredential(const QByteArray &name)
{
    return name == "username" || name == "password" || name == "user" || name == "passw";
}

const QByteArray kFixedPrefix =
    QByteArrayLiteral("index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app"
                      "&appaction=");

// Read again after the handler took the answer: only a granted one is kept, and a refusal (an
// empty list, a course gone) makes the kept one stale.
enum class Verdict { Granted, Refused, Unreadable };
Verdict verdictOf(const AnswerReader &answer)
{
    try {
        return answer.success() ? Verdict::Granted : Verdict::Refused;
    } catch (const std::exception &) {
        return Verdict::Unreadable;
    }
}

} // namespace

QList<Param> credentials()
{
    return {{"username", JoomlaUtils::usernameJoomla()},
            {"password", JoomlaUtils::passwordJoomla()}};
}

QByteArray encodeValue(const QString &value)
{
    // Qt keeps exactly ALPHA / DIGIT / "-" / "." / "_" / "~" and writes upper-case hex.
    return value.toUtf8().toPercentEncoding();
}

void ServerRequest::setFeedback(RequestFeedback *feedback)
{
    s_feedback = feedback;
}

RequestFeedback *ServerRequest::feedback()
{
    return s_feedback;
}

void ServerRequest::setLastKnown(LastKnownAnswers *answers)
{
    s_lastKnown = answers;
}

LastKnownAnswers *ServerRequest::lastKnown()
{
    return s_lastKnown;
}

ServerRequest::ServerRequest(QString action, QObject *parent)
    : QObject(parent), m_action(std::move(action))
{}

ServerRequest::~ServerRequest()
{
    // The shell may be going away too: only the transfer is stopped here.
    ++m_cycle;
    delete m_call;
}

QByteArray ServerRequest::address(const QList<Param> &params) const
{
    QByteArray out = JoomlaUtils::joomlaUrlBase().toUtf8() + kFixedPrefix + m_action.toUtf8();
    for (const Param &p : params) {
        out += '&';
        out += p.name;
        out += '=';
        out += encodeValue(p.trimmed ? p.value.trimmed() : p.value);
    }
    return out;
}

bool ServerRequest::isRunning() const
{
    return m_call && m_call->isRunning();
}

bool ServerRequest::hidesOnAnswer() const
{
    return m_overlay == Overlay::ShowAndHide || m_overlay == Overlay::HideOnly;
}

void ServerRequest::send(const QList<Param> &params, Overlay overlay)
{
    if (isRunning()) {
        ++m_cycle;
        delete m_call;
    }
    m_overlay = overlay;
    ++m_cycle;
    m_lastKnownSlot = lastKnownSlot(params);
    if (overlay == Overlay::ShowAndHide || overlay == Overlay::ShowAndKeep)
        managePopupProcessandoVisibility(true);
    m_call = HttpTransport::instance()->get(address(params), this);
    connect(m_call, &HttpCall::finished, this, &ServerRequest::onCallFinished);
}

QByteArray ServerRequest::lastKnownSlot(const QList<Param> &params) const
{
    if (!m_keepsLastKnown || !s_lastKnown)
        return {};
    QByteArray request = m_action.toUtf8();
    for (const Param &p : params) {
        if (isCredential(p.name))
            continue;
        request += '&';
        request += p.name;
        request += '=';
        request += encodeValue(p.trimmed ? p.value.trimmed() : p.value);
    }
    return LastKnownAnswers::slot(request);
}

bool ServerRequest::showLastKnown(const QList<Param> &params)
{
    bool shown = false;
    readLastKnown(lastKnownSlot(params), &shown);
    return shown;
}

bool ServerRequest::readLastKnown(const QByteArray &slot, bool *shown)
{
    if (slot.isEmpty() || !s_lastKnown)
        return true;
    LastKnownAnswers *const answers = s_lastKnown;
    std::optional<LastKnownAnswers::Answer> kept = answers->find(slot);
    if (!kept)
        return true;
    const quint64 cycle = m_cycle;
    const QPointer<ServerRequest> self(this);
    const auto live = [&] { return self && m_cycle == cycle; };
    bool read = false;
    try {
        const AnswerReader reader(std::move(kept->body));
        if (const auto handler = onResult)
            handler(reader);
        read = true;
    } catch (const std::exception &) {
        // Read whole when it was kept: this build reads it no longer, so it is not offered again.
        if (s_lastKnown == answers)
            answers->forget(slot);
    }
    if (shown)
        *shown = read;
    if (!live())
        return false;
    if (read && onLastKnown) {
        const auto copy = onLastKnown;
        copy(kept->time);
    }
    return live();
}

void ServerRequest::abort()
{
    // Also from inside a handler, where the transfer is over but the cycle is not.
    ++m_cycle;
    if (!isRunning())
        return;
    delete m_call;
    if (m_overlay != Overlay::None)
        managePopupProcessandoVisibility(false);
}

void ServerRequest::onCallFinished()
{
    HttpCall *call = m_call;
    if (!call)
        return;
    const HttpCall::Outcome outcome = call->outcome();
    QByteArray body = call->takeBody();
    const QByteArray slot = m_lastKnownSlot;
    m_call = nullptr;
    call->deleteLater();

    const quint64 cycle = m_cycle;
    const QPointer<ServerRequest> self(this);
    // A handler may delete the screen, abort, or send again: then this cycle is over.
    const auto live = [&] { return self && m_cycle == cycle; };
    // Handlers run from a copy: one may delete this request (and itself with it).
    const auto run = [&](const std::function<void()> &handler) {
        if (handler && live()) {
            const std::function<void()> copy = handler;
            copy();
        }
        return live();
    };

    if (outcome == HttpCall::Outcome::Failed) {
        // Whatever the mode: a failed chain never reaches the request that would hide it.
        managePopupProcessandoVisibility(false);
        showAlertMessageToUser(kConnectionFailureText);
        if (!slot.isEmpty() && !readLastKnown(slot))
            return;
        if (run(onFault))
            run(onFinished);
        return;
    }

    if (hidesOnAnswer())
        managePopupProcessandoVisibility(false);

    if (outcome == HttpCall::Outcome::Answered && body.isEmpty()) {
        showAlertMessageToUser(actionErrorText(m_action, 2));
        if (run(onEmpty))
            run(onFinished);
        return;
    }

    bool unreadable =
        outcome == HttpCall::Outcome::Oversize || outcome == HttpCall::Outcome::Unreadable;
    if (!unreadable) {
        // The bytes as they came: the reader parses its copy in place.
        QByteArray kept = slot.isEmpty() ? QByteArray() : body;
        try {
            const AnswerReader reader(std::move(body));
            if (const auto handler = onResult)
                handler(reader);
            if (!kept.isEmpty() && s_lastKnown) {
                const Verdict verdict = verdictOf(reader);
                if (verdict == Verdict::Granted)
                    s_lastKnown->store(slot, std::move(kept));
                else if (verdict == Verdict::Refused)
                    s_lastKnown->forget(slot);
            }
        } catch (const std::exception &) {
            // Unreadable, or the screen's own processing of the answer failing.
            unreadable = true;
        }
        if (!live())
            return;
    }
    if (unreadable) {
        showAlertMessageToUser(actionErrorText(m_action, 1));
        if (!run(onUnreadable))
            return;
    }
    run(onFinished);
}
