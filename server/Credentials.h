#pragma once

#include <QByteArray>
#include <QString>

// Password storage and the tokens handed to clients.
//
// Passwords: PBKDF2-HMAC-SHA256 with a random 16-byte salt, stored as
// "pbkdf2-sha256$<iterations>$<salt b64>$<key b64>" so the cost can be raised
// later without breaking stored rows.
// Tokens (the app's pwdHash, session cookies, reset codes): 32 random bytes as
// hex; only their SHA-256 is stored, so a copy of the database opens nothing.
namespace Credentials {

constexpr int kPasswordIterations = 600000;

QByteArray hashPassword(const QString &password, int iterations = kPasswordIterations);
bool verifyPassword(const QString &password, const QByteArray &stored);
// Spends the time of one verification, so an unknown user name answers as slowly as a known one.
void spendVerificationTime(const QString &password);

QByteArray newToken();
QByteArray tokenDigest(QByteArrayView token);
bool looksLikeToken(QStringView text);
// Equal lengths and bytes, in a time that does not depend on where they differ.
bool sameToken(QByteArrayView a, QByteArrayView b);
// A session's form token is kept masked with a pad only that session's token gives, so a copy
// of the database (which holds the session token's digest only) reveals no form token.
QByteArray maskedFormToken(QByteArrayView formToken, QByteArrayView sessionToken);

// Frees what the crypto library keeps per thread. Worker threads end when their pool
// decides, not when the library would be told, so each job calls this when it is done.
void releaseThreadState();

} // namespace Credentials
