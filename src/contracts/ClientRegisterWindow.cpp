/*
 * Edits the register's entries in the default contracts file. A yellow frame holds boxes and lists
 * bound to the fields of a DataNavigator's DataControl, with a grid of the same records below it
 * and a bar of commands. The constructor builds the boxes, the grid and the commands, and then
 * load() fills the lists and opens the file. Only a file that opens with its table gets its boxes
 * bound, so without it the window shows no entries and its commands return early. The postcode,
 * telephone and fax boxes carry input masks: bindMasked decides per stored value whether the mask
 * applies, and eventFilter marks a partly filled box and steers clicks. Writes the file refuses
 * come back through DataControl::failed to reportRefusedWrite.
 */
#include "contracts/ClientRegisterWindow.h"

#include "contracts/ContractSheetRules.h"
#include "contracts/RegisterRules.h"
#include "contracts/TabControls.h"
#include "files/ContractDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/longtext/PlainTextBox.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusToRetype.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ControlKit.h"
#include "shell/ErrorReport.h"
#include "shell/HeaderSort.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <type_traits>

namespace contracts {

namespace {

namespace kit = shell::kit;
using platform::toTwips;
using platform::twips;
using platform::db::DataControl;
using platform::grid::GridColumn;

// The light yellow of the boxes and of the frame their labels stand on (&H00C0FFFF&), which
// the colour theme leaves alone.
const QColor entryColour(255, 255, 192);

// A masked box left with only some of its digits shows them in red until it is shown again.
void markIncomplete(QLineEdit* box, bool incomplete)
{
    // Only the Text role of a copy of the palette changes, so the box keeps its other colours.
    // Clearing the mark takes the application's text colour for this box, which undoes an earlier
    // red.
    QPalette colours = box->palette();
    colours.setColor(QPalette::Text, incomplete ? QColor(Qt::red)
                                                : QApplication::palette(box).color(QPalette::Text));
    box->setPalette(colours);
}

void bindMasked(QLineEdit* box, DataControl* control, const QString& field, const QString& mask)
{
    platform::db::FieldBinding::bind(
        box, control, field,
        [box, mask](const QString& stored) {
            // A value the mask cannot show unchanged is shown, and kept, as it is stored.
            const QString inputMask =
                entries::fitsMask(mask, stored) ? entries::inputMaskOf(mask) : QString();
            // The mask is set before setText, so the text is read under the mask now in force. A
            // value just shown is never a partial entry, so the red mark is cleared.
            if (box->inputMask() != inputMask)
                box->setInputMask(inputMask);
            box->setText(stored);
            markIncomplete(box, false);
        },
        [box, mask] {
            // Without a mask, the text is written as typed. With one, maskedValue turns the
            // displayed text, blanks and literals included, into the stored value.
            return box->inputMask().isEmpty() ? box->text()
                                              : entries::maskedValue(mask, box->displayText());
        });
}

// The list is editable but never adds typed text to its items. A value outside the items can then
// be written while the items themselves stay as given.
QComboBox* listWithFreeText(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* list = kit::named<QComboBox>(parent, name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    return list;
}

// Captions are matched to entries::fields() by position, so the two lists must keep the same order
// and length. Only the date field's column holds dates.
std::vector<GridColumn> entryColumns()
{
    const QStringList captions = {
        QStringLiteral("Código"),    QStringLiteral("Nome"),   QStringLiteral("Data"),
        QStringLiteral("Endereço"),  QStringLiteral("Bairro"), QStringLiteral("Cidade"),
        QStringLiteral("UF"),        QStringLiteral("CEP"),    QStringLiteral("CNPJ / CGC"),
        QStringLiteral("Telefone"),  QStringLiteral("Fax"),    QStringLiteral("Contato"),
        QStringLiteral("Tipo"),      QStringLiteral("E-Mail"), QStringLiteral("URL"),
        QStringLiteral("Endereço2"), QStringLiteral("UF2"),    QStringLiteral("CEP2"),
        QStringLiteral("Obs")};
    const QStringList fields = entries::fields();
    std::vector<GridColumn> columns;
    for (int column = 0; column < fields.size(); ++column)
        columns.emplace_back(captions[column], fields[column], QString(),
                             fields[column] == entries::dateField ? GridColumn::Holds::Date
                                                                  : GridColumn::Holds::Anything);
    return columns;
}

} // namespace

ClientRegisterWindow::ClientRegisterWindow(shell::Suite& suite, QWidget* parent)
    : QWidget(parent), suite(suite)
{
    setObjectName(shell::kinds::Register);
    setWindowTitle(QStringLiteral("  Cadastro"));
    // The navigator must exist before buildGrid, which binds the grid to its control, and before
    // buildCommands, which lines it up in the bar.
    entries = new platform::db::DataNavigator(QStringLiteral("Data1"), this);
    buildEntryBoxes();
    buildGrid();
    buildCommands();
    // Holds the sort state between header clicks; sortByHeader reads and updates it, starting from
    // "1".
    sortState = kit::hiddenBox(this, QStringLiteral("Text1"), QStringLiteral("1"));
    reloadPathBox = kit::hiddenBox(this, QStringLiteral("Text2"), QStringLiteral("Text2"));
    reloadPageBox = kit::hiddenBox(this, QStringLiteral("Text3"), QStringLiteral("Text3"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(entryFrame);
    layout->addWidget(entriesGrid, 0, Qt::AlignLeft);
    layout->addWidget(commandBar);
    layout->addStretch();

    DataControl* control = entries->control();
    // Connected before load() opens the file, so every refused write from then on reaches
    // reportRefusedWrite.
    connect(control, &DataControl::failed, this, &ClientRegisterWindow::reportRefusedWrite);
    control->writePendingOnClose(this);
    // load() comes last, once the frame, grid, bar and hidden boxes exist.
    load();
}

ClientRegisterWindow::~ClientRegisterWindow() = default;

void ClientRegisterWindow::buildEntryBoxes()
{
    entryFrame = kit::named<QFrame>(this, QStringLiteral("entryFrame"));
    // The #entryFrame selector matches the object name. Only the frame gets the rounded border,
    // not the boxes inside it.
    entryFrame->setStyleSheet(QStringLiteral("#entryFrame { background-color: %1; "
                                             "border: 1px solid gray; border-radius: 10px; }")
                                  .arg(entryColour.name()));
    // The names C1 to C19 double as field names: bindEntryBoxes binds each box by its objectName.
    const auto box = [this](const QString& name) { return kit::box(entryFrame, name); };
    codeBox = box(QStringLiteral("C1"));
    nameBox = box(QStringLiteral("C2"));
    dateBox = box(QStringLiteral("C3"));
    addressBox = box(QStringLiteral("C4"));
    districtBox = box(QStringLiteral("C5"));
    cityBox = box(QStringLiteral("C6"));
    stateList = listWithFreeText(entryFrame, QStringLiteral("C7"), {});
    postcodeBox = box(QStringLiteral("C8"));
    cnpjBox = box(QStringLiteral("C9"));
    telephoneBox = box(QStringLiteral("C10"));
    faxBox = box(QStringLiteral("C11"));
    contactBox = box(QStringLiteral("C12"));
    kindList = listWithFreeText(entryFrame, QStringLiteral("C13"), {});
    emailBox = box(QStringLiteral("C14"));
    urlBox = box(QStringLiteral("C15"));
    secondAddressBox = box(QStringLiteral("C16"));
    secondStateList = listWithFreeText(entryFrame, QStringLiteral("C17"), {});
    secondPostcodeBox = box(QStringLiteral("C18"));
    notesBox = kit::named<platform::text::PlainTextBox>(entryFrame, QStringLiteral("C19"));
    notesBox->setTabChangesFocus(true);
    for (QLineEdit* centred : {codeBox, cnpjBox})
        centred->setAlignment(Qt::AlignCenter);
    // This map drives three things: the room each box keeps, the mask chosen when binding, and
    // which boxes eventFilter handles.
    masks = {{postcodeBox, entries::postcodeMask},
             {telephoneBox, entries::telephoneMask},
             {faxBox, entries::telephoneMask},
             {secondPostcodeBox, entries::postcodeMask}};
    for (auto masked = masks.cbegin(); masked != masks.cend(); ++masked) {
        kit::keepRoomFor(masked.key(), masked.value());
        // With this window as their filter, the masked boxes' focus and click events pass through
        // eventFilter.
        masked.key()->installEventFilter(this);
    }
    kit::keepRoomFor(dateBox, longestDate());
    kit::keepRoomFor(cnpjBox, longestCnpj);

    // Each box under its label, four boxes to a row.
    auto* rows = new QGridLayout(entryFrame);
    rows->setContentsMargins(twips(120), twips(60), twips(120), twips(120));
    rows->setHorizontalSpacing(twips(90));
    rows->setVerticalSpacing(0);
    int at = 0;
    // Each label sits on grid row 2*row and its box on 2*row + 1. For example, cityBox at (1, 3)
    // puts its label on grid row 2 and the box on row 3, column 3. Labels are numbered Label1,
    // Label2 and so on, in call order.
    const auto place = [&](QWidget* control, const QString& caption, int row, int column,
                           int span = 1) {
        auto* label = kit::label(entryFrame, QStringLiteral("Label%1").arg(++at), caption);
        rows->addWidget(label, 2 * row, column, 1, span);
        rows->addWidget(control, 2 * row + 1, column, 1, span);
    };
    place(codeBox, QStringLiteral("Código"), 0, 0);
    place(nameBox, QStringLiteral("Nome / Razão Social"), 0, 1, 2);
    place(dateBox, QStringLiteral("Data"), 0, 3);
    place(addressBox, QStringLiteral("1º Endereço"), 1, 0, 2);
    place(districtBox, QStringLiteral("Bairro"), 1, 2);
    place(cityBox, QStringLiteral("Cidade"), 1, 3);
    place(stateList, QStringLiteral("U.F."), 2, 0);
    place(postcodeBox, QStringLiteral("Cep"), 2, 1);
    place(cnpjBox, QStringLiteral("CNPJ / CPF"), 2, 2);
    place(kindList, QStringLiteral("Classificação"), 2, 3);
    place(telephoneBox, QStringLiteral("Telefone"), 3, 0);
    place(faxBox, QStringLiteral("Fax"), 3, 1);
    place(contactBox, QStringLiteral("Contato(s)"), 3, 2, 2);
    place(emailBox, QStringLiteral("E-mails"), 4, 0, 2);
    place(urlBox, QStringLiteral("URL"), 4, 2, 2);
    place(secondAddressBox, QStringLiteral("2º Endereço"), 5, 0, 2);
    place(secondStateList, QStringLiteral("U.F."), 5, 2);
    place(secondPostcodeBox, QStringLiteral("Cep"), 5, 3);
    place(notesBox, QStringLiteral("Observações"), 6, 0, 4);
    notesBox->setFixedHeight(twips(900));
    // Equal stretch gives each column a quarter of the frame's width, and a box spanning 2 gets
    // half.
    for (int column = 0; column < 4; ++column)
        rows->setColumnStretch(column, 1);
    // This runs after every box exists. findChildren searches recursively, so the widgets inside
    // the lists are coloured too; labels keep the frame's colour showing behind them.
    for (QWidget* entryBox : entryFrame->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(entryBox))
            shell::setBackColour(*entryBox, entryColour);
    }
}

void ClientRegisterWindow::buildGrid()
{
    entriesGrid = kit::dataGrid(this, QStringLiteral("TDBGrid1"), entries->control());
    entriesGrid->setColumns(entryColumns());
}

void ClientRegisterWindow::buildCommands()
{
    commandBar = kit::buttonBar(this, QStringLiteral("commandBar"), 495);
    newButton = kit::button(commandBar, QStringLiteral("Command7"), QStringLiteral("&Novo"),
                            QStringLiteral("Cria novo cadastro"));
    deleteButton = kit::button(commandBar, QStringLiteral("Command4"), QStringLiteral("A&paga"),
                               QStringLiteral("Deleta o fornecedor do banco de dados"));
    refreshButton =
        kit::button(commandBar, QStringLiteral("Command1"), QStringLiteral("&Atualiza"));
    closeButton = kit::button(commandBar, QStringLiteral("Command6"), QStringLiteral("&Fecha"),
                              QStringLiteral("Fecha o formulário"));
    kit::lineUp(commandBar, {entries, newButton, deleteButton, refreshButton, closeButton});
    connect(newButton, &QPushButton::clicked, this, &ClientRegisterWindow::onNewClicked);
    connect(deleteButton, &QPushButton::clicked, this, &ClientRegisterWindow::onDeleteClicked);
    connect(refreshButton, &QPushButton::clicked, this, &ClientRegisterWindow::onRefreshClicked);
    connect(closeButton, &QPushButton::clicked, this, &ClientRegisterWindow::onCloseClicked);
    shell::keys::escapeClicks(this, closeButton);
    connect(entriesGrid, &platform::grid::DataGrid::headerClicked, this,
            &ClientRegisterWindow::onHeaderClicked);
}

void ClientRegisterWindow::bindEntryBoxes()
{
    using platform::db::FieldBinding;
    DataControl* control = entries->control();
    // Only the frame's own line edits are bound here. The line edits inside the editable lists are
    // children of the lists, not of the frame, so they are not bound as fields.
    for (QLineEdit* box : entryFrame->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (masks.contains(box))
            bindMasked(box, control, box->objectName(), masks.value(box));
        else
            FieldBinding::bind(box, control, box->objectName());
    }
    for (QComboBox* list : {stateList, kindList, secondStateList})
        FieldBinding::bind(list, control, list->objectName());
    FieldBinding::bind(notesBox, control, notesBox->objectName());
    // Set after the bindings are made.
    control->setFieldHolds(entries::dateField, platform::ValueKind::Date);
}

void ClientRegisterWindow::load()
{
    const platform::BusyPointer busy;
    // The form is centred twice. The second call, after resizing, the move to the top and the
    // theme, centres it at its final size.
    shell::CentreForm(*this);
    kindList->addItems(entries::kinds());
    stateList->addItems(entries::stateCodes());
    secondStateList->addItems(entries::stateCodes());
    // Without the file or its table, the boxes stay unbound and the grid stays empty.
    if (openDefaultFile())
        bindEntryBoxes();
    resize(twips(7770), twips(8355));
    move(x(), 0);
    shell::Theme& theme = suite.theme;
    theme.ApplyGridTheme(*this, 1);
    theme.ApplyControlTheme(*this, {.text = 1, .data = 1});
    theme.ApplyFormTheme(*this);
    shell::CentreForm(*this);
}

// The register always works on the default contracts file. Without it, or without its table,
// the window says why and shows no entries; its commands then do nothing.
bool ClientRegisterWindow::openDefaultFile()
{
    // Three failures are possible: a failed open is reported with its reason, a refused
    // setDatabase ends silently, and a missing table is shown as a read error.
    const QString path = platform::programPath(files::contractDatabase::defaultFile);
    platform::db::OpenError error;
    database = platform::db::Database::open(path, {entries::requirements(), false}, &error);
    if (!database.isOpen()) {
        platform::showMessage(QStringLiteral("O arquivo de contratos não pôde ser aberto:\r\n") +
                                  shell::errorInfoOf(error, path).description,
                              {}, platform::PromptIcon::Exclamation);
        return false;
    }
    DataControl* control = entries->control();
    // An edit the old file refuses is reported by reportRefusedWrite(); the entries stay there.
    if (!control->setDatabase(database))
        return false;
    if (!control->setTable(entries::table)) {
        showReadError(*control);
        return false;
    }
    return true;
}

void ClientRegisterWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitGrid();
}

void ClientRegisterWindow::fitGrid()
{
    // Sizes are worked in twips. A maximized window leaves 6660 twips for the frame and the bar;
    // otherwise the grid is 1695 twips tall. Width is the window's less 315, so a 7770-twip window
    // gives a 7455-twip grid. std::max keeps a small window from giving a negative size.
    const int height = isMaximized() ? toTwips(this->height()) - 6660 : 1695;
    entriesGrid->setFixedSize(std::max(0, twips(toTwips(width()) - 315)),
                              std::max(0, twips(height)));
}

// "&Novo": a new entry with the day's date, written at once; it stays current, wherever the
// record source's order puts it, the focus in its name, the first box the user fills.
void ClientRegisterWindow::onNewClicked()
{
    if (!database.isOpen() || !confirmed(QStringLiteral(" Criar nova anotação?")))
        return;
    DataControl* control = entries->control();
    control->addNew();
    // If addNew does not leave the control adding a row, nothing is written.
    if (!control->isAddingNew())
        return;
    for (const auto& [field, value] : entries::newEntryValues(suite.clock.today()))
        control->setValue(field, value);
    // A failed write leaves the new entry unsaved, and the method ends here.
    if (!control->update())
        return;
    // The rowid is read before refresh, because the reread source may put the entry at another
    // row; rowOf finds that row afterwards.
    const qint64 entry = control->rowidAt(control->position());
    if (!control->refresh()) {
        showReadError(*control);
        return;
    }
    entriesGrid->refresh();
    control->moveTo(control->rowOf(entry));
    platform::focusToRetype(*nameBox);
}

// "A&paga": the current entry goes; the next one, or the new last one, becomes current.
void ClientRegisterWindow::onDeleteClicked()
{
    DataControl* control = entries->control();
    if (control->recordCount() == 0 ||
        !confirmed(QStringLiteral(" Excluir a anotação?"), platform::keepsDataOnEnter))
        return;
    // A refused delete keeps the current entry and shows the read error.
    if (!control->deleteCurrent()) {
        showReadError(*control);
        return;
    }
    // Deleting the last row leaves the control past the end, so moveLast makes the new last entry
    // current.
    if (control->isEof())
        control->moveLast();
}

// "&Atualiza": the record source read again, a sort included.
void ClientRegisterWindow::onRefreshClicked()
{
    DataControl* control = entries->control();
    if (database.isOpen() && !control->refresh())
        showReadError(*control);
}

void ClientRegisterWindow::onCloseClicked()
{
    close();
}

void ClientRegisterWindow::onHeaderClicked(int column)
{
    DataControl* control = entries->control();
    // With no file open, a header click does nothing. A failed sort shows the read error.
    if (database.isOpen() &&
        !shell::sortByHeader(*entriesGrid, column, *control, *sortState, entries::table, {}))
        showReadError(*control);
}

// A write the file refused keeps the edit; the user is told why and can put it right.
void ClientRegisterWindow::reportRefusedWrite()
{
    const DataControl* control = entries->control();
    // Failures with no edit pending are not reported here.
    if (!control->isEditing())
        return;
    platform::showMessage(QStringLiteral("O registro não foi gravado:\r\n") + control->lastError(),
                          {}, platform::PromptIcon::Exclamation);
}

// A masked box left with some of its digits marks its text; typing goes on where it stopped.
bool ClientRegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only masked boxes with their mask in force are handled. A box showing a value its mask could
    // not fit has no mask, and its events pass through untouched.
    if (box && masks.contains(box) && !box->inputMask().isEmpty()) {
        const QString& mask = masks.value(box);
        if (event->type() == QEvent::FocusOut) {
            // The box turns red when only some of its blanks are filled; an empty or full box goes
            // back to the normal colour.
            markIncomplete(box, entries::maskFill(mask, box->displayText()) ==
                                    entries::MaskFill::Partial);
        } else if (event->type() == QEvent::MouseButtonRelease && !box->hasSelectedText()) {
            const int blank = entries::firstBlank(mask, box->displayText());
            if (box->cursorPosition() > blank)
                box->setCursorPosition(blank);
        }
    }
    // No event is consumed; each one still goes to its box.
    return QWidget::eventFilter(watched, event);
}

void registerRegisterWindow(shell::Suite& suite)
{
    // The factory captures the suite by reference, so the suite must outlive every window the
    // registry makes with it.
    suite.windows.add(shell::kinds::Register, [&suite] { return new ClientRegisterWindow(suite); });
}

} // namespace contracts

#include "moc_ClientRegisterWindow.cpp"
