/*
 * Builds the menu list both activity sheets share and hands it to the frame in one call. The list
 * runs in order: Arquivo, Editar, Exibir with its "Por atividades" submenu. The sheet's own print
 * items, view items and last menus are spliced in at fixed points. Commands that need an open file
 * are then disabled by name.
 */
#include "sheets/ActivityMenus.h"

#include "sheets/SheetMenuNames.h"

#include <QAction>
#include <QMenuBar>

#include <vector>

namespace sheets {

void addActivityMenus(SheetFrame& frame, QMenuBar& bar, const ActivityMenus& own)
{
    using Kind = MenuEntry::Kind;
    std::vector<MenuEntry> menus = {
        {"", menu::File, "&Arquivo", Kind::Menu},
        {menu::File, menu::New, "&Novo", Kind::Item, QKeySequence::New},
        {menu::File, menu::Open, "&Abrir", Kind::Item, QKeySequence::Open},
        {menu::File, menu::SaveAs, "&Salvar como..."},
        {menu::File, menu::Print, "&Imprimir", Kind::Menu},
    };
    // Spliced right after the "&Imprimir" entry, ahead of the export and close items.
    menus.insert(menus.end(), own.printItems.begin(), own.printItems.end());
    menus.insert(menus.end(), {
                                  {menu::File, menu::QuickExport, "&Exportar para o Excel"},
                                  {menu::File, menu::Close, "&Fechar"},

                                  {"", menu::Edit, "&Editar", Kind::Menu},
                                  {menu::Edit, menu::Header, "&Cabeçalho da planilha"},

                                  {"", menu::View, "E&xibir", Kind::Menu},
                                  {menu::View, menu::Columns, "&Colunas..."},
                              });
    // Spliced after "&Colunas...", so the sheet's own view items come before "Por &atividades".
    menus.insert(menus.end(), own.viewItems.begin(), own.viewItems.end());
    menus.insert(menus.end(), {
                                  {menu::View, menu::Activities, "Por &atividades", Kind::Menu},
                                  {menu::Activities, menu::PlannedOnly, "Somente &previstas"},
                                  {menu::Activities, menu::RealizedOnly, "Somente &realizadas"},
                                  {menu::Activities, menu::AllActivities, "&Todas"},
                              });
    menus.insert(menus.end(), own.lastMenus.begin(), own.lastMenus.end());
    frame.addMenus(bar, menus);
    // This must follow addMenus, because item() finds entries by the names it created. Disabling
    // menu::View disables the whole Exibir menu, while Novo, Abrir and Fechar stay enabled.
    for (const char* name :
         {menu::SaveAs, menu::Print, menu::QuickExport, menu::Header, menu::View})
        frame.item(QLatin1String(name)).setEnabled(false);
}

} // namespace sheets
