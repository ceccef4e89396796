/*
 * Builds the activity sheet's entry frame and later hands its parts to the row operations.
 * buildActivityEntryArea fills the row toolbar with three groups of buttons, sets five labels, and
 * makes two sets of five boxes that share the same places. The row boxes are bound to fields of
 * `rows` and start visible; the entry boxes are unbound and start hidden. activityRowControls
 * reads that area back: it takes the entry boxes as typed pointers by their index, and it numbers
 * the toolbar actions by their toolbar order.
 */
#include "sheets/ActivityEntryArea.h"

#include "platform/binding/FieldBinding.h"
#include "platform/window/DisabledBoxClicks.h"
#include "sheets/SheetFrame.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>

namespace sheets {

namespace kit = shell::kit;

ActivityEntryArea buildActivityEntryArea(QWidget* parent, SheetFrame& sheetFrame,
                                         platform::db::DataControl* rows)
{
    ActivityEntryArea area;
    area.frame = kit::frame(parent, QStringLiteral("Frame1"),
                            QStringLiteral("   Lançamento das atividades   "));
    area.toolbar = kit::named<QToolBar>(area.frame, QStringLiteral("Toolbar2"));
    area.toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    shell::setGeometryTwips(area.toolbar, 120, 240, 6600, 420);
    // The groups go on in this order, with a separator after the first and after the second.
    // activityRowControls relies on the groups holding one, four and one buttons.
    const ToolbarButton changing[] = {
        {"Alte&rar", "alterar", "Alera as anotações em exibição nas caixas de textos laterais",
         true}};
    const ToolbarButton rowButtons[] = {
        {"- Títu&lo", sheets::button::RemoveTitle, "Deleta a linha selecionada", true},
        {"- &Serviço", "excluirpr", "Deleta todos os serviços do item selecionado", true},
        {"+ Títul&o", sheets::button::AddTitle, "Acrecenta uma linha título à planilha", true},
        {"+ Ser&viço", "duplalinha", "Acrecenta 2 linhas de serviço à planilha (P e R)", true}};
    const ToolbarButton entering[] = {
        {"In&cluir", "incluir",
         "Ativa as caixas de texto para inserir títulos ou serviços na planilha", true}};
    sheetFrame.addToolbarButtons(*area.toolbar, changing);
    area.toolbar->addSeparator();
    sheetFrame.addToolbarButtons(*area.toolbar, rowButtons);
    area.toolbar->addSeparator();
    sheetFrame.addToolbarButtons(*area.toolbar, entering);
    // The "incluir" item exists only after addToolbarButtons has run, so it is looked up by name
    // here. It is the only button made checkable, so it works as a toggle.
    sheetFrame.item(QStringLiteral("incluir")).setCheckable(true);
    shell::keys::enableMnemonics(area.toolbar);

    // Each entry box lies on its bound row box, under the same label.
    struct Role {
        const char* label;
        int left;
        int width;
    };
    // Left edge and width of each role, in twips. Labels sit at top 700, and both box sets sit at
    // top 900 and are 330 high. The order here must match the order of rowBoxes and entryBoxes.
    const Role roles[] = {{"Item:", 120, 900},
                          {"Serviços:", 1080, 5400},
                          {"Un:", 6540, 900},
                          {"P / R:", 7500, 900},
                          {"S / N:", 8460, 700}};
    for (const Role& role : roles)
        kit::placedLabel(area.frame, QString(), role.left, 700, QString::fromUtf8(role.label));
    auto* item = kit::box(area.frame, QStringLiteral("Text1"));
    auto* service = kit::box(area.frame, QStringLiteral("Text6"));
    auto* unit = kit::box(area.frame, QStringLiteral("Text7"));
    // The bound kind list gets no items of its own, while its entry twin below offers "_", "P" and
    // "R".
    auto* kind = kit::typedList(area.frame, QStringLiteral("Combo1"));
    auto* flag = kit::checkBox(area.frame, QStringLiteral("SSCheck4"), QString());
    using platform::db::FieldBinding;
    // Only the row boxes are bound to `rows`: the unit box goes to "Um" and the kind list to "Un",
    // as named here.
    FieldBinding::bind(item, rows, QStringLiteral("Item"));
    FieldBinding::bind(service, rows, QStringLiteral("Serviços"));
    FieldBinding::bind(unit, rows, QStringLiteral("Um"));
    FieldBinding::bind(kind, rows, QStringLiteral("Un"));
    FieldBinding::bind(flag, rows, QStringLiteral("bolea"));
    auto* itemEntry = kit::box(area.frame, QStringLiteral("Text10"), {},
                               QStringLiteral("Item ativo da planilha"));
    auto* serviceEntry = kit::box(area.frame, QStringLiteral("Text9"), {},
                                  QStringLiteral("Serviço ativo da planilha"));
    auto* unitEntry =
        kit::box(area.frame, QStringLiteral("Text8"), {}, QStringLiteral("Un da planilha"));
    auto* kindEntry =
        kit::typedList(area.frame, QStringLiteral("Combo2"),
                       {QStringLiteral("_"), QStringLiteral("P"), QStringLiteral("R")});
    auto* flagEntry = kit::checkBox(area.frame, QStringLiteral("SSCheck5"), QString());
    // Both lists hold item, service, unit, kind and flag in that order. activityRowControls casts
    // by these indexes, and roles[] is indexed the same way.
    area.rowBoxes = {item, service, unit, kind, flag};
    area.entryBoxes = {itemEntry, serviceEntry, unitEntry, kindEntry, flagEntry};
    // Index i of each set takes roles[i], so every entry box covers its row box exactly. For
    // example, both service boxes span 1080 to 6480 twips.
    for (const QList<QWidget*>& set : {area.rowBoxes, area.entryBoxes})
        for (int role = 0; role < set.size(); ++role)
            shell::setGeometryTwips(set.at(role), roles[role].left, 900, roles[role].width, 330);
    // A click on a check box of either set while it is disabled leaves the keys in no other box,
    // as the kit's text boxes and lists do.
    for (QCheckBox* box : {flag, flagEntry})
        platform::clickWhileDisabledLeavesNoFocus(*box);
    // Both sets lie on the same places, so the area starts with only the bound boxes showing.
    for (QWidget* box : area.rowBoxes)
        box->setVisible(true);
    for (QWidget* box : area.entryBoxes)
        box->setVisible(false);
    return area;
}

ActivityRowControls activityRowControls(const ActivityEntryArea& area,
                                        platform::db::DataControl* rows,
                                        platform::db::DataControl* header,
                                        platform::grid::DataGrid* grid, QAbstractButton* modeButton)
{
    // The typed entry pointers and kindRowBox come from fixed indexes of the lists. A widget of
    // another type at that index gives a null pointer from qobject_cast.
    ActivityRowControls controls{.rows = rows,
                                 .header = header,
                                 .grid = grid,
                                 .modeButton = modeButton,
                                 .buttons = {},
                                 .rowBoxes = area.rowBoxes,
                                 .entryBoxes = area.entryBoxes,
                                 .itemEntry = qobject_cast<QLineEdit*>(area.entryBoxes.at(0)),
                                 .serviceEntry = qobject_cast<QLineEdit*>(area.entryBoxes.at(1)),
                                 .unitEntry = qobject_cast<QLineEdit*>(area.entryBoxes.at(2)),
                                 .kindEntry = qobject_cast<QComboBox*>(area.entryBoxes.at(3)),
                                 .flagEntry = qobject_cast<QCheckBox*>(area.entryBoxes.at(4)),
                                 .kindRowBox = qobject_cast<QComboBox*>(area.rowBoxes.at(3))};
    // Numbering starts at 1 and counts separators too. With one, four and one buttons, the
    // separators fall at 2 and 7, and the buttons keep 1, 3 to 6 and 8. Adding a button to either
    // of the first two groups moves the separators, and these numbers would have to follow.
    int position = 1;
    for (QAction* button : area.toolbar->actions())
        controls.buttons.insert(position++, button); // separators hold positions 2 and 7
    for (const int separator : {2, 7})
        controls.buttons.remove(separator);
    return controls;
}

} // namespace sheets
