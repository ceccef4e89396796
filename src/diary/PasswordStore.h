#pragma once

#include <QString>
#include <optional>

namespace platform::db {
struct OpenError;
}

namespace diary {

// The diary's password in the one row of table arq of the models file: a hash made by
// password::hashPassword, empty for no password, or, in a file kept from before passwords were
// hashed, the password as typed (password::storedForm).
class PasswordStore {
  public:
    explicit PasswordStore(QString modelsPath);

    // The stored text; nothing when the file, the table or its row cannot be read. Why the
    // file itself could not be opened goes to `fileError` when one is given. The file is only
    // read: one that cannot be written (a copied disc, a shared folder) still lets the user in.
    std::optional<QString> stored(platform::db::OpenError* fileError = nullptr) const;
    // False when the hash was not stored; why the file cannot be written, when that is the
    // reason, goes to `readOnlyReason`.
    bool store(const QString& hash, QString* readOnlyReason = nullptr) const;
    const QString& filePath() const { return path; }

  private:
    QString path;
};

} // namespace diary
