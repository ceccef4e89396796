#pragma once

#include <QString>

// The diary's password is kept only as a salted, slow hash: PBKDF2 with HMAC-SHA-256 and a
// salt of its own for each password, written as "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in base 64). An empty text stands for no password.
namespace diary::password {

QString hashPassword(const QString& password);

// What a stored text is: no password (empty), such a hash, a hash damaged past reading (a text
// of the hash's form that does not read as one), or the password itself as typed, the form the
// diary's models file kept it in before it was hashed.
enum class Stored { None, Hash, Damaged, Plain };
Stored storedForm(const QString& stored);

enum class Check { Matches, DoesNotMatch, Unreadable };
// Compares in constant time with a hash or with a password kept as typed; no password and a
// damaged hash are Unreadable.
Check checkPassword(const QString& password, const QString& stored);

} // namespace diary::password
