#include "sheets/TitleEditMode.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "sheets/ActivityRowOperations.h"

#include <QAbstractButton>

namespace sheets {

QString directModeMessage()
{
    return QStringLiteral(" As edições poderão ser feitas diretamente na planilha. Lembre-se "
                          "entretanto que os Itens, Serviços e Unidades para permanecerem "
                          "mesclados deverão ser lançados em duplicidade, nas linhas 'P' e 'R'.");
}

void switchTitleEditMode(const TitleEditModeControls& controls)
{
    platform::db::DataControl& header = *controls.header;
    if (!header.database().isOpen() || header.position() < 0)
        return;
    QAbstractButton& button = *controls.modeButton;
    if (button.text() == boxEntryCaption) {
        platform::showMessage(directModeMessage(), controls.messageTitle,
                              platform::PromptIcon::Information);
        for (const int column :
             {controls.titles.item, controls.titles.services, controls.titles.unit})
            controls.grid->setColumnLocked(column, false);
        // The row toolbar reads the mode from the caption.
        button.setText(directModeCaption);
        controls.rowOperations->entryModeSwitched(EntryMode::Direct);
        return;
    }
    if (button.text() == directModeCaption) {
        button.setText(boxEntryCaption);
        controls.rowOperations->entryModeSwitched(EntryMode::Boxes);
    }
    // A refused write is said by the header row's control.
    header.setValue(controls.modeField, button.text());
    header.update();
}

} // namespace sheets
