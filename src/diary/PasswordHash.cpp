#include "diary/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace diary::password {

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 600000;
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;
// Stored counts outside this range are taken for damage rather than spent on.
constexpr int fewestIterations = 1000;
constexpr int mostIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int rounds, int length)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(length, '\0');
    const int done = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()),
                                       static_cast<int>(salt.size()), rounds, EVP_sha256(), length,
                                       reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

} // namespace

QString hashPassword(const QString& password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(saltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1)
        return {};
    const QByteArray key = derive(password, salt, iterations, hashBytes);
    if (key.isEmpty())
        return {};
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

Check checkPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != scheme)
        return Check::Unreadable;
    bool counted = false;
    const int rounds = parts[1].toInt(&counted);
    const auto decode = [](const QString& text) {
        const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        return result ? *result : QByteArray();
    };
    const QByteArray salt = decode(parts[2]);
    const QByteArray expected = decode(parts[3]);
    if (!counted || rounds < fewestIterations || rounds > mostIterations || salt.isEmpty() ||
        expected.size() < 16)
        return Check::Unreadable;
    const QByteArray key = derive(password, salt, rounds, static_cast<int>(expected.size()));
    if (key.size() != expected.size())
        return Check::Unreadable;
    return CRYPTO_memcmp(key.constData(), expected.constData(), static_cast<size_t>(key.size())) ==
                   0
               ? Check::Matches
               : Check::DoesNotMatch;
}

} // namespace diary::password
