#pragma once

#include "document_tools/TransferColumns.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QWidget;

namespace platform::db {
class DataControl;
class DataNavigator;
} // namespace platform::db
namespace platform::grid {
class DataGrid;
}
namespace platform::workbook {
class SheetNavigator;
class SheetSource;
} // namespace platform::workbook
namespace shell {
class FileSession;
}

namespace document_tools {

// One side of a record transfer window: a data control and its grid, on a file the user opens
// into it. Rows are read from the source side's current row and appended to the target side.
class TransferSide {
  public:
    virtual ~TransferSide() = default;

    virtual platform::grid::DataGrid& grid() const = 0;
    virtual QWidget& dataControl() const = 0; // the navigator with its caption
    virtual void setCaption(const QString& caption) = 0;
    virtual bool isLoaded() const = 0;
    // Asks for a file and shows it, the pending edit of the file shown before written first;
    // when it cannot (Cancel included) the side stays as it was and the message was shown.
    virtual bool open() = 0;
    virtual bool hasField(const QString& field) const = 0;
    // The current row's values under `fields`, invalid where the file has no such field.
    virtual QVariantList currentValues(const QStringList& fields) const = 0;
    // The current row's cells under `fields` that hold no value the side can read, each named
    // on a line of its own; empty when there is none.
    virtual QString unreadValues(const QStringList& fields) const
    {
        Q_UNUSED(fields)
        return {};
    }
    // One row appended at the end with the values under `fields`, then made current; false with
    // the reason, nothing written.
    virtual bool append(const QStringList& fields, const QVariantList& values, QString* why) = 0;
};

// The texts every open step of the transfer windows shares.
struct SideOpening {
    QString title;  // of the open dialog
    QString filter; // Qt filter text
};

// A documents register on table Docs.
class RegisterSide : public TransferSide {
  public:
    RegisterSide(QWidget& window, const QString& gridName, const QString& dataName,
                 GridLayout layout, const SideOpening& opening);
    ~RegisterSide() override;
    // The controls belong to the window: a copy would only share them.
    RegisterSide(const RegisterSide&) = delete;
    RegisterSide& operator=(const RegisterSide&) = delete;

    platform::grid::DataGrid& grid() const override { return *rowsGrid; }
    QWidget& dataControl() const override;
    void setCaption(const QString& caption) override;
    bool isLoaded() const override;
    bool open() override;
    bool hasField(const QString& field) const override;
    QVariantList currentValues(const QStringList& fields) const override;
    bool append(const QStringList& fields, const QVariantList& values, QString* why) override;

    platform::db::DataControl& control() const;
    shell::FileSession& session() const { return *fileSession; }

  private:
    platform::db::DataNavigator* navigator;
    platform::grid::DataGrid* rowsGrid;
    std::unique_ptr<shell::FileSession> fileSession;
};

// One sheet, by name, of an .xlsx workbook.
class WorkbookSide : public TransferSide {
  public:
    WorkbookSide(QWidget& window, const QString& gridName, const QString& dataName,
                 const QString& sheetName, const SideOpening& opening);
    WorkbookSide(const WorkbookSide&) = delete;
    WorkbookSide& operator=(const WorkbookSide&) = delete;

    platform::grid::DataGrid& grid() const override { return *rowsGrid; }
    QWidget& dataControl() const override;
    void setCaption(const QString& caption) override;
    bool isLoaded() const override;
    bool open() override;
    bool hasField(const QString& field) const override;
    QVariantList currentValues(const QStringList& fields) const override;
    QString unreadValues(const QStringList& fields) const override;
    bool append(const QStringList& fields, const QVariantList& values, QString* why) override;

    platform::workbook::SheetSource& sheet() const { return *source; }

  private:
    QString sheetName;
    SideOpening opening;
    platform::workbook::SheetSource* source;
    platform::workbook::SheetNavigator* navigator;
    platform::grid::DataGrid* rowsGrid;
};

} // namespace document_tools
