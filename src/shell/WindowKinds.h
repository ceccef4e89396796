#pragma once

#include <QString>

// The window kinds of the suite, by the windows' given names: the registry keeps one window
// per kind, and the main window's commands show them by kind without knowing their modules.
namespace shell::kinds {

// The shell's own windows.
inline const QString About = QStringLiteral("spc1");
inline const QString DatePicker = QStringLiteral("Calenda");
inline const QString Settings = QStringLiteral("dadoscomuns");
inline const QString MainHelp = QStringLiteral("Ajubd");
inline const QString ModulesHelp = QStringLiteral("Ajudagd");
inline const QString Notes = QStringLiteral("FormRtf1");

// The module windows the main window shows or closes; each module registers its own.
inline const QString DocumentsHome = QStringLiteral("config");
inline const QString DocumentsSheet = QStringLiteral("Velmor");
inline const QString Contracts = QStringLiteral("Demonstrat");
inline const QString Register = QStringLiteral("Cadastro");
inline const QString QuantitySheet = QStringLiteral("medicao");
inline const QString PercentageSheet = QStringLiteral("medicaoperc");
inline const QString Exchange = QStringLiteral("ExcelInsum");
inline const QString MeasurementControl = QStringLiteral("medic");
inline const QString ChartGenerator = QStringLiteral("formgrafmed");
inline const QString Programming = QStringLiteral("programacao");

} // namespace shell::kinds
