/*
 * Runs measurement sheets in a suite fixture that registers the shell and measurement windows. It
 * makes measurement files by copying the shipped template, making the copy owner-writable and
 * running optional SQL on it. Tests open a sheet by mode, then open a file through the sheet's
 * 'mnuabr' action, with the scripted prompt answering the file dialog.
 */
#include "MeasurementSheetFixture.h"

#include "SqlFixture.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "sheets/ColumnChooser.h"

#include <QAction>
#include <QFile>
#include <QTest>

using measurement::SheetMode;

MeasurementSheetFixture::MeasurementSheetFixture()
    : fixture([](shell::Suite& suite) {
          shell::registerShellWindows(suite);
          measurement::registerMeasurementWindows(suite);
      })
{
}

MeasurementSheetFixture::~MeasurementSheetFixture()
{
    // Closes every window while the fixture member still exists; members are destroyed only after
    // this body.
    fixture.windows().closeAll();
}

QString MeasurementSheetFixture::makeFile(const QString& name, const QStringList& statements)
{
    const QString path = fixture.folder().path(QStringLiteral("Medições/") + name);
    // QFile::copy fails when the target exists, so each name can be made once per fixture; any
    // failed step returns an empty path.
    if (!QFile::copy(fixture.folder().path(QStringLiteral("sistema/medicao.kvt")), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
        (!statements.isEmpty() && !runSql(path, statements)))
        return {};
    return path;
}

measurement::MeasurementSheet* MeasurementSheetFixture::open(SheetMode mode)
{
    windows().show(measurement::sheetKind(mode));
    auto* shown = sheet(mode);
    // A sheet that is not loaded gives null, and so does one that is not exposed in time.
    if (shown && !QTest::qWaitForWindowExposed(shown))
        return nullptr;
    return shown;
}

measurement::MeasurementSheet* MeasurementSheetFixture::sheet(SheetMode mode) const
{
    return fixture.windows().loaded<measurement::MeasurementSheet>(measurement::sheetKind(mode));
}

sheets::ColumnChooser* MeasurementSheetFixture::chooser(SheetMode mode) const
{
    return fixture.windows().loaded<sheets::ColumnChooser>(measurement::chooserKind(mode));
}

void MeasurementSheetFixture::openFile(measurement::MeasurementSheet& sheet, const QString& path)
{
    // The answer is queued before the action fires, because the action asks the prompt for the
    // path.
    prompt().answerFile(path);
    trigger(sheet, QStringLiteral("mnuabr"));
}

void MeasurementSheetFixture::trigger(QWidget& window, const QString& action)
{
    auto* item = window.findChild<QAction*>(action);
    // QVERIFY2 returns from this function on failure, naming the action, and skips the trigger.
    QVERIFY2(item, qPrintable(action));
    item->trigger();
}
