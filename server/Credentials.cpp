/*
 * Derives password keys with OpenSSL and makes, digests, compares and masks tokens. hashPassword
 * stores the iteration count and salt beside the key, and verifyPassword reads them back to derive
 * the key again. newToken returns hex text, and tokenDigest hashes exactly the bytes it is given,
 * so digests match only if the same text form is passed each time.
 */
#include "Credentials.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Credentials {

namespace {

QByteArray randomBytes(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    // The generator fills whole 32-bit words, so n is rounded down to a multiple of 4: for n = 10
    // it fills 8 bytes, and the loop adds the other 2.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(out.data()),
                                         reinterpret_cast<quint32 *>(out.data() + (n & ~3)));
    for (int i = n & ~3; i < n; ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray key(32, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), int(key.size()),
                                     reinterpret_cast<unsigned char *>(key.data()));
    // An empty array marks failure; verifyPassword tests for it before comparing.
    return ok == 1 ? key : QByteArray();
}

} // namespace

QByteArray hashPassword(const QString &password, int iterations)
{
    const QByteArray salt = randomBytes(16);
    const QByteArray key = pbkdf2(password.toUtf8(), salt, iterations);
    return "pbkdf2-sha256$" + QByteArray::number(iterations) + '$' + salt.toBase64() + '$' +
           key.toBase64();
}

bool verifyPassword(const QString &password, const QByteArray &stored)
{
    // Base64 never contains '$', so a well-formed row splits into exactly four parts.
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The range bounds the work a damaged row can ask for.
    if (!ok || iterations < 1000 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    const QByteArray expected = QByteArray::fromBase64(parts[3]);
    const QByteArray key = pbkdf2(password.toUtf8(), salt, iterations);
    return !key.isEmpty() && key.size() == expected.size() &&
           CRYPTO_memcmp(key.constData(), expected.constData(), size_t(key.size())) == 0;
}

void spendVerificationTime(const QString &password)
{
    // Made once, so later calls spend their time on the derivation alone.
    static const QByteArray salt = randomBytes(16);
    pbkdf2(password.toUtf8(), salt, kPasswordIterations);
}

QByteArray newToken()
{
    return randomBytes(32).toHex();
}

QByteArray tokenDigest(QByteArrayView token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

bool looksLikeToken(QStringView text)
{
    if (text.size() != 64)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Upper case is rejected because toHex writes lower case.
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

bool sameToken(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && !a.isEmpty() &&
           CRYPTO_memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

QByteArray maskedFormToken(QByteArrayView formToken, QByteArrayView sessionToken)
{
    const QByteArray pad = QCryptographicHash::hash(
        QByteArray("academia-form|").append(sessionToken), QCryptographicHash::Sha256);
    // XOR is its own inverse: masking the result again with the same session token restores the
    // form token.
    QByteArray out(formToken.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < formToken.size(); ++i)
        out[i] = char(formToken[i] ^ pad[i % pad.size()]);
    return out;
}

void releaseThreadState()
{
    OPENSSL_thread_stop();
}

} // namespace Credentials
