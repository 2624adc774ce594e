#pragma once

#include <QString>

// What a sign-in hands to doLogin. A null idUser means the caller has none.
struct userObj
{
    QString idUser;
    QString nomeCompleto;
    QString usernameJoomla;
    QString passwordJoomla; // the hash from the server, never the typed password
};

// The session as a whole: fills, clears and restores the server context and the store
// together, so no caller writes one without the other.
class Session
{
public:
    // The context from the record, then the store entries of the session.
    static void signIn(const userObj &user);
    // Context and store back to nobody signed in; the edition mode to 0.
    static void signOut();
    // The context from the store at start, when the stored user name is a real one.
    static void restore();
    // What the store's signed-in flag says (a boolean, or its text "true").
    static bool storeSaysSignedIn();
};
