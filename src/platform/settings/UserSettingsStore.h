#pragma once

#include <QString>

namespace platform {

// The per-user store of text values: application name as given, section "Settings".
class UserSettingsStore {
  public:
    explicit UserSettingsStore(QString applicationName);

    QString value(const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& key, const QString& value);

  private:
    QString applicationName;
};

} // namespace platform
