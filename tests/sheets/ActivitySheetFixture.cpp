#include "ActivitySheetFixture.h"

#include "SqlFixture.h"
#include "shell/ShellWindows.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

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
    const int unused = fixture->prompt().pending();
    fixture.reset();
    sheet = nullptr;
    return unused;
}

QString ActivitySheetFixture::makeFile(const QString& path, const QStringList& statements) const
{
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

QString ActivitySheetFixture::tipsText() const
{
    return sheet->tipsBox().toPlainText();
}
