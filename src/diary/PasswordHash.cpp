#include "diary/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>
#include <optional>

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

namespace {

struct StoredHash {
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

std::optional<StoredHash> parse(const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != scheme)
        return std::nullopt;
    const auto decode = [](const QString& text) {
        const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        return result ? *result : QByteArray();
    };
    bool counted = false;
    StoredHash parsed{parts[1].toInt(&counted), decode(parts[2]), decode(parts[3])};
    // A salt or a hash longer than hashPassword() writes is damage: deriving a longer key costs
    // the rounds again for every 32 bytes.
    if (!counted || parsed.rounds < fewestIterations || parsed.rounds > mostIterations ||
        parsed.salt.isEmpty() || parsed.salt.size() > saltBytes || parsed.hash.size() < saltBytes ||
        parsed.hash.size() > hashBytes)
        return std::nullopt;
    return parsed;
}

} // namespace

Stored storedForm(const QString& stored)
{
    if (stored.isEmpty())
        return Stored::None;
    if (parse(stored))
        return Stored::Hash;
    return stored.startsWith(scheme + u'$') ? Stored::Damaged : Stored::Plain;
}

namespace {

// Digests of equal length compared whole, so that the time taken tells nothing of where the two
// texts differ or of the stored one's length.
Check checkPlain(const QString& password, const QString& stored)
{
    const QByteArray typed =
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray kept = QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256);
    return CRYPTO_memcmp(typed.constData(), kept.constData(), static_cast<size_t>(kept.size())) == 0
               ? Check::Matches
               : Check::DoesNotMatch;
}

} // namespace

Check checkPassword(const QString& password, const QString& stored)
{
    if (storedForm(stored) == Stored::Plain)
        return checkPlain(password, stored);
    const std::optional<StoredHash> parsed = parse(stored);
    if (!parsed)
        return Check::Unreadable;
    const QByteArray key =
        derive(password, parsed->salt, parsed->rounds, static_cast<int>(parsed->hash.size()));
    if (key.size() != parsed->hash.size())
        return Check::Unreadable;
    return CRYPTO_memcmp(key.constData(), parsed->hash.constData(),
                         static_cast<size_t>(key.size())) == 0
               ? Check::Matches
               : Check::DoesNotMatch;
}

} // namespace diary::password
