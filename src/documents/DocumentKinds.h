#pragma once

#include <QString>
#include <QStringList>

// The windows of the document register and its tools by their given names; the register's
// home page is shell::kinds::DocumentsHome and its sheet shell::kinds::DocumentsSheet.
namespace documents::kinds {

inline const QString Styles = QStringLiteral("configura");
inline const QString WorkbookImport = QStringLiteral("Excel10");
inline const QString WorkbookExport = QStringLiteral("Excel2");
inline const QString DatabaseImport = QStringLiteral("Form100");
inline const QString FlowAnalysis = QStringLiteral("Form11");
inline const QString FileViewer = QStringLiteral("visualole");

// The windows that hold the register's file besides the home page, in the order a change of
// file closes them.
QStringList fileHolders();

} // namespace documents::kinds
