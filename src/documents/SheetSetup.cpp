/*
 * Opens the documents sheet for the current register: the home page's display options are saved
 * and read back, turned into the options the shape rules take, and the sheet is shaped by them
 * with the style stored in the file. The styles dialog is loaded during this so its own load
 * applies the stored style, and closed at the end.
 */
#include "documents/SheetSetup.h"

#include "documents/DocumentKinds.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "documents/SheetSetupRules.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Colours.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace documents {

namespace {

namespace file = files::documentDatabase;
namespace options = files::documentDatabase::options;
using platform::db::isYes;

// Reads one value per option field; the column and group flags keep the order of columnFields and
// groupFlagFields, which setupShape indexes by column and by group.
SetupOptions setupOptions(const platform::db::DataControl& chosen, bool styleStoredOn)
{
    SetupOptions setup;
    setup.headerChoice = chosen.value(options::headerChoice).toString();
    setup.headerText = chosen.value(options::headerText).toString();
    setup.styleStoredOn = styleStoredOn;
    for (const QString& field : options::columnFields())
        setup.columns.append(isYes(chosen.value(field)));
    for (const QString& field : options::groupFlagFields())
        setup.groupFlags.append(isYes(chosen.value(field)));
    for (int spare = 0; spare < 4; ++spare)
        setup.spareTexts.append(chosen.value(options::spareCaption(spare)).toString());
    setup.oneSection = isYes(chosen.value(options::oneSection));
    return setup;
}

// The file's sheet style: whether one of the three styles is stored on, and its text colours.
struct StoredStyle {
    bool on = false;
    QColor text;
    QColor heading;
};

StoredStyle storedStyle(const platform::db::Database& database)
{
    platform::db::DataControl style;
    StoredStyle stored;
    // A database or table that won't open, or a style table without a row, gives the default: off,
    // with invalid colours.
    if (!style.setDatabase(database) || !style.setTable(file::styleTable) || style.isEof())
        return stored;
    for (const QString& field :
         {QStringLiteral("estil"), QStringLiteral("estil2"), QStringLiteral("estil3")})
        stored.on = stored.on || isYes(style.value(field));
    // Colour text that gives no colour leaves an invalid QColor.
    stored.text = shell::colourFromNumberText(style.value(QStringLiteral("cor")).toString())
                      .value_or(QColor());
    stored.heading = shell::colourFromNumberText(style.value(QStringLiteral("cor2")).toString())
                         .value_or(QColor());
    return stored;
}

} // namespace

void manageRegister(shell::Suite& suite, DocumentsHome& home)
{
    platform::db::DataControl& chosen = home.displayOptions();
    // Written and read back, so the shape comes from the stored values; a failure shows the error
    // under the file kind's title and leaves the sheet unopened.
    if (!chosen.update() || !chosen.refresh()) {
        platform::showMessage(chosen.lastError(), home.fileSession().kind().messageTitle,
                              platform::PromptIcon::Exclamation);
        return;
    }
    suite.windows.show(shell::kinds::DocumentsSheet);
    auto* sheet = suite.windows.window<DocumentsSheet>(shell::kinds::DocumentsSheet);
    if (!sheet)
        return;
    // Its load applies the stored style to the sheet.
    if (suite.windows.knows(kinds::Styles))
        suite.windows.window(kinds::Styles);
    const StoredStyle style = storedStyle(home.fileSession().database());
    sheet->applyShape(setupShape(setupOptions(chosen, style.on)), style.text, style.heading);
    home.hide();
    suite.windows.close(kinds::Styles);
}

} // namespace documents
