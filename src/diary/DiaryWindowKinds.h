#pragma once

#include <QString>

// The window kinds of the diary's own windows, by their given names: the registry keeps one
// window per kind, and the main window's menus show them by kind.
namespace diary::kinds {

inline const QString Search = QStringLiteral("frmFind");
inline const QString About = QStringLiteral("frmAbout");
inline const QString SupplierBook = QStringLiteral("agen");
inline const QString ReadMe = QStringLiteral("frmReadMe");
inline const QString PasswordChange = QStringLiteral("frmPasswordChange");

} // namespace diary::kinds
