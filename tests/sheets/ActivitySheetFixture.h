#pragma once

#include "SuiteFixture.h"
#include "sheets/ActivitySheetFrame.h"

#include <QStringList>

#include <memory>

// A test of an activity sheet: the sheet shown offscreen on a private copy of the program
// folder, and files made from its shipped template, in its folder, bound to it as opening one
// does. The test class derives from it and calls showSheet() in init() and closeSheet() in
// cleanup().
class ActivitySheetFixture {
  public:
    struct Setup {
        SuiteFixture::Registration registration; // the sheet's windows, beside the shell's
        QString kind;
        QString templateFile; // under the program folder
        QString boundFile;    // under the program folder: where bindFile() puts its copy
    };

  protected:
    explicit ActivitySheetFixture(Setup setup) : setup(std::move(setup)) {}

    // False when the sheet did not load or show.
    bool showSheet();
    // Closes every window and drops the fixture; returns the prompt's answers left unused.
    int closeSheet();

    // A copy of the template at `path`, shaped by the statements; empty on a failure.
    QString makeFile(const QString& path, const QStringList& statements = {}) const;
    // A copy of the template in the sheet's folder, bound to the sheet with the file-open state
    // and the file's settings; empty on a failure.
    QString bindFile(const QStringList& statements = {});
    void click(const QString& name) { sheet->item(name).trigger(); }
    // A new file at `path` made with the toolbar's "Nova", its periods typed into the count box
    // (Combo4), and activities added with "Incluir" and "+ Serviço", each a planned row followed
    // by its realized row; false when a step failed.
    bool newFileWithActivities(const QString& path, const QString& periods, int activities);
    template <typename Control> Control* control(const QString& name) const
    {
        return sheet->findChild<Control*>(name);
    }
    QString tipsText() const;

    std::unique_ptr<SuiteFixture> fixture;
    sheets::ActivitySheetFrame* sheet = nullptr;

  private:
    Setup setup;
};

// A control or programming sheet on a copy of its template, for a test that is not an activity
// sheet's own and reaches the sheet from outside.
class SheetOnAFile : public ActivitySheetFixture {
  public:
    explicit SheetOnAFile(Setup setup) : ActivitySheetFixture(std::move(setup)) {}
    using ActivitySheetFixture::bindFile;
    using ActivitySheetFixture::closeSheet;
    using ActivitySheetFixture::showSheet;
    QWidget& window() const { return *sheet; }
};
