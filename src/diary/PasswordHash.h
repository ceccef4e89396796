#pragma once

#include <QString>

// The diary's password is kept only as a salted, slow hash: PBKDF2 with HMAC-SHA-256 and a
// salt of its own for each password, written as "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in base 64). An empty text stands for no password.
namespace diary::password {

QString hashPassword(const QString& password);

enum class Check { Matches, DoesNotMatch, Unreadable };
// Whether a stored text is such a hash (an empty text is not).
bool isHash(const QString& stored);

// Compares in constant time; a stored text that is not such a hash is Unreadable.
Check checkPassword(const QString& password, const QString& stored);

} // namespace diary::password
