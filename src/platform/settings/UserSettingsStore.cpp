/*
 * Each call opens its own QSettings on the per-user INI file, so nothing is cached between calls,
 * and QSettings writes a change when it is destroyed at the end of setValue. Keys are grouped
 * under the section, so "volume" is stored as "Settings/volume".
 */
#include "platform/settings/UserSettingsStore.h"

#include <QSettings>
#include <utility>

namespace platform {

namespace {

const QString organisation = QStringLiteral("Quintara");
const QString section = QStringLiteral("Settings");

QString keyInSection(const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

UserSettingsStore::UserSettingsStore(QString applicationName)
    : applicationName(std::move(applicationName))
{
}

QString UserSettingsStore::value(const QString& key, const QString& fallback) const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation,
                             applicationName);
    // A missing key gives the fallback.
    return settings.value(keyInSection(key), fallback).toString();
}

void UserSettingsStore::setValue(const QString& key, const QString& value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organisation, applicationName);
    settings.setValue(keyInSection(key), value);
}

} // namespace platform
