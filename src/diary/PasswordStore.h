#pragma once

#include <QString>
#include <optional>

namespace diary {

// The diary's password in the one row of table arq of the models file: a hash made by
// password::hashPassword, or empty for no password.
class PasswordStore {
  public:
    explicit PasswordStore(QString modelsPath);

    // The stored text; nothing when the file, the table or its row cannot be read.
    std::optional<QString> stored() const;
    bool store(const QString& hash) const;

  private:
    QString path;
};

} // namespace diary
