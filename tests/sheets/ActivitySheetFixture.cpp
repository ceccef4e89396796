/*
 * Builds, drives and tears down one activity sheet per test. showSheet() makes a fresh
 * SuiteFixture with the shell's windows and the sheet's own registration, then waits until the
 * sheet is exposed; closeSheet() closes everything and drops that fixture. The file helpers copy
 * the template and shape it with SQL, and bindFile() also binds the copy to the sheet. Every other
 * method uses `fixture` and most use `sheet`, so showSheet() must have returned true first.
 */
#include "ActivitySheetFixture.h"

#include "SqlFixture.h"
#include "UserInput.h"
#include "shell/ShellWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

bool ActivitySheetFixture::showSheet()
{
    fixture = std::make_unique<SuiteFixture>([this](shell::Suite& suite) {
        shell::registerShellWindows(suite);
        setup.registration(suite);
    });
    if (!fixture->isValid())
        return false;
    fixture->windows().show(setup.kind);
    sheet = fixture->windows().loaded<sheets::ActivitySheetFrame>(setup.kind);
    return sheet && QTest::qWaitForWindowExposed(sheet);
}

int ActivitySheetFixture::closeSheet()
{
    fixture->windows().closeAll();
    // Read before the reset, since the prompt's queue goes with the fixture.
    const int unused = fixture->prompt().pending();
    fixture.reset();
    sheet = nullptr;
    return unused;
}

QString ActivitySheetFixture::makeFile(const QString& path, const QStringList& statements) const
{
    // Each step runs only when the one before it succeeded, and an empty statement list skips the
    // SQL. The owner's read and write bits let the statements and the sheet write the copy.
    if (!QFile::copy(fixture->folder().path(setup.templateFile), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
        (!statements.isEmpty() && !runSql(path, statements)))
        return {};
    return path;
}

QString ActivitySheetFixture::bindFile(const QStringList& statements)
{
    const QString path = makeFile(fixture->folder().path(setup.boundFile), statements);
    if (path.isEmpty() || !sheet->fileSession().bindFile(path))
        return {};
    sheet->enterFileOpenState();
    sheet->applyFileSettings();
    return path;
}

bool ActivitySheetFixture::newFileWithActivities(const QString& path, const QString& periods,
                                                 int activities)
{
    const auto press = [this](const char* toolbar, const char* key) {
        return clickToolbarButton(*control<QToolBar>(QLatin1String(toolbar)),
                                  sheet->item(QLatin1String(key)));
    };
    // Both answers are queued before "nova" is pressed: OK for its message and `path` for its file
    // dialog. The bound path then shows whether they were used.
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answerFile(path);
    if (!press("Toolbar1", "nova") || sheet->fileSession().path() != path)
        return false;
    auto* count = control<QComboBox>(QStringLiteral("Combo4"));
    QTest::mouseClick(count->lineEdit(), Qt::LeftButton);
    if (QApplication::focusWidget() != count)
        return false;
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(periods);
    if (count->currentText() != periods || !press("Toolbar2", "incluir"))
        return false;
    for (int activity = 0; activity < activities; ++activity)
        if (!press("Toolbar2", "duplalinha"))
            return false;
    return true;
}

QString ActivitySheetFixture::tipsText() const
{
    return sheet->tipsBox().toPlainText();
}
