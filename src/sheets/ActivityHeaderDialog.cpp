/*
 * Describes the header dialog shared by the two activity sheets as a HeaderDialogSetup. The fixed
 * parts are built here: three frames, thirteen boxes bound to header fields, labels, four date
 * buttons, an update panel and a close panel, and the box names carried into the sheet. The parts
 * that differ between the sheets come from ActivityHeaderDialogParameters and its layout:
 * captions, the picker codes, whether tips are shown, colours and some places. The date picker and
 * sheet lookup callbacks are only stored in the setup for its user.
 */
#include "sheets/ActivityHeaderDialog.h"

#include "files/ActivityFile.h"
#include "sheets/ContractValue.h"

namespace sheets {

namespace {

using Font = HeaderDialogBox::Font;

// Used as the frame index of boxes, labels and buttons. The order follows setup.frames below:
// Frame3 "Empresas", then Frame1 "Contrato", then Frame2 with the parameters' title.
enum Frame { Companies, Contract, Own };

// Shared by the work, client and period boxes.
const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
// Shared by the value, name and number boxes.
const QString valueTip = QStringLiteral("Lançar o valor total do empreendimento / projeto");
const QString dateTip = QStringLiteral("Data da elaboração ou aprovação da matriz");

// A label stands 240 twips over its box.
HeaderDialogLabel labelOver(int frame, const QString& text, const QRect& box)
{
    // For example, a box at (240, 1320) gets its label at (240, 1080), the spot the fixed "
    // Período" label takes over its own box.
    return {frame, text, box.x(), box.y() - 240};
}

// Only the name, number and Em boxes take their places from the layout; every other place is fixed
// in twips. Text4 in the contract frame and Text3 in the own frame are both bound to fields::date.
QList<HeaderDialogBox> boundBoxes(const ActivityHeaderDialogLayout& layout)
{
    namespace fields = files::activityFile::header;
    return {
        {.frame = Companies,
         .name = QStringLiteral("Text2"),
         .field = fields::company,
         .place = {240, 1560, 3615, 330},
         .font = Font::Bold},
        {.frame = Companies,
         .name = QStringLiteral("Text42(4)"),
         .field = fields::work,
         .place = {240, 2280, 3615, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Bold},
        {.frame = Companies,
         .name = QStringLiteral("Text42(0)"),
         .field = fields::client,
         .place = {240, 3000, 3615, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Bold},
        {.frame = Contract,
         .name = QStringLiteral("Text5"),
         .field = fields::contract,
         .place = {240, 600, 1935, 330},
         .font = Font::Normal},
        {.frame = Contract,
         .name = QStringLiteral("Text41(1)"),
         .field = fields::contractValue,
         .place = {2520, 600, 1575, 315},
         .tip = valueTip,
         .maxLength = 95,
         .centred = true},
        {.frame = Contract,
         .name = QStringLiteral("Text4"),
         .field = fields::date,
         .place = {240, 1320, 1095, 315},
         .tip = dateTip,
         .centred = true},
        {.frame = Contract,
         .name = QStringLiteral("Text7"),
         .field = fields::start,
         .place = {240, 2160, 1095, 315},
         .tip = QStringLiteral("Data de início do empreendimento / projeto"),
         .centred = true},
        {.frame = Contract,
         .name = QStringLiteral("Text6"),
         .field = fields::end,
         .place = {2520, 2160, 1095, 315},
         .tip = QStringLiteral("Data final do empreendimento / projeto"),
         .centred = true},
        {.frame = Own,
         .name = QStringLiteral("Text41(0)"),
         .field = fields::name,
         .place = layout.nameBox,
         .tip = valueTip,
         .maxLength = 95,
         .centred = true},
        {.frame = Own,
         .name = QStringLiteral("Text41(3)"),
         .field = fields::number,
         .place = layout.numberBox,
         .tip = valueTip,
         .maxLength = 95,
         .centred = true},
        {.frame = Own,
         .name = QStringLiteral("Text42(2)"),
         .field = fields::period,
         .place = {240, 1320, 3855, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Normal},
        {.frame = Own,
         .name = QStringLiteral("Text41(4)"),
         .field = fields::madeBy,
         .place = {240, 2280, 2055, 315},
         .tip = QStringLiteral("Responsável pela elaboração da matriz de responsabilidade"),
         .maxLength = 95},
        {.frame = Own,
         .name = QStringLiteral("Text3"),
         .field = fields::date,
         .place = layout.madeOnBox,
         .tip = dateTip,
         .centred = true},
    };
}

} // namespace

HeaderDialogSetup
activityHeaderDialogSetup(const ActivityHeaderDialogParameters& parameters,
                          std::function<void(const QString& code, QRect button)> showDatePicker,
                          std::function<SheetView*()> loadedSheet)
{
    const ActivityHeaderDialogLayout& layout = parameters.layout;
    // Applies only to the date buttons and the two panels; the box tips above are set whether or
    // not parameters.tips is true.
    const auto tip = [&parameters](const char* text) {
        return parameters.tips ? QString::fromUtf8(text) : QString();
    };
    HeaderDialogSetup setup;
    setup.kind = parameters.kind;
    setup.caption = parameters.caption;
    setup.size = layout.size;
    namespace fields = files::activityFile::header;
    setup.table = files::activityFile::headerTable;
    setup.logoField = fields::logo;
    // These three header fields are marked as dates; each has a contract box and a picker button
    // below.
    setup.dateFields = {fields::date, fields::start, fields::end};
    // Only the companies frame takes its place from the layout; the contract and own frames stay
    // fixed for both sheets.
    setup.frames = {
        {QStringLiteral("Frame3"), QStringLiteral("   Empresas   "), layout.companiesFrame},
        {QStringLiteral("Frame1"), QStringLiteral("   Contrato"), {4440, 240, 4335, 2775}},
        {QStringLiteral("Frame2"), parameters.thirdFrameTitle, {4440, 3120, 4335, 2895}}};
    setup.boxes = boundBoxes(layout);
    // The labels with fixed coordinates belong over fixed boxes. Those over the number, name and
    // Em boxes follow the layout through labelOver, so they move with their boxes.
    setup.labels = {{Companies, QStringLiteral("Empresa"), 240, 1320},
                    {Companies, QStringLiteral(" Empreendimento"), 240, 2040},
                    {Companies, QStringLiteral(" Cliente"), 240, 2760},
                    {Contract, QStringLiteral("Contrato nº"), 240, 360},
                    {Contract, QStringLiteral("Valor"), 2520, 360},
                    {Contract, QStringLiteral("Data"), 240, 1080},
                    {Contract, QStringLiteral("Início"), 240, 1920},
                    {Contract, QStringLiteral("Final"), 2520, 1920},
                    labelOver(Own, QStringLiteral("Número"), layout.numberBox),
                    labelOver(Own, parameters.nameLabel, layout.nameBox),
                    {Own, QStringLiteral(" Período"), 240, 1080},
                    {Own, QStringLiteral("Elaborada por..."), 240, 2040},
                    labelOver(Own, QStringLiteral("Em"), layout.madeOnBox)};
    // One tip text serves all four date buttons; it is empty when tips are off.
    const QString buttonTip = tip("Lança a data na caixa de texto");
    // Each button gives the layout only its top-left corner, plus the picker code the parameters
    // choose. SSCommand1 serves the Em box in the own frame; the other three serve Data, Início
    // and Final in the contract frame.
    setup.dateButtons = {
        {.frame = Own,
         .name = QStringLiteral("SSCommand1"),
         .left = layout.madeOnButton.x(),
         .top = layout.madeOnButton.y(),
         .code = parameters.madeOnCode,
         .tip = buttonTip},
        {.frame = Contract,
         .name = QStringLiteral("SSCommand2"),
         .left = layout.dateButton.x(),
         .top = layout.dateButton.y(),
         .code = parameters.dateCode,
         .tip = buttonTip},
        {.frame = Contract,
         .name = QStringLiteral("SSCommand3"),
         .left = layout.startButton.x(),
         .top = layout.startButton.y(),
         .code = parameters.startCode,
         .tip = buttonTip},
        {.frame = Contract,
         .name = QStringLiteral("SSCommand4"),
         .left = layout.endButton.x(),
         .top = layout.endButton.y(),
         .code = parameters.endCode,
         .tip = buttonTip},
    };
    setup.logoFrame = Companies;
    setup.logoTitle = parameters.logoTitle;
    // Both panels share top 5280; only their left edges come from the layout, and their widths
    // differ: 1365 for update and 1245 for close.
    setup.updatePanel = {.name = QStringLiteral("SSPanel1"),
                         .caption = QStringLiteral("Atualizar"),
                         .tip = tip("Atualiza as edições"),
                         .left = layout.updateLeft,
                         .top = 5280,
                         .width = 1365};
    setup.closePanel = {.name = QStringLiteral("pnlTitle"),
                        .caption = QStringLiteral("Fechar"),
                        .tip = tip("Fecha o formulário"),
                        .left = layout.closeLeft,
                        .top = 5280,
                        .width = 1245};
    setup.panelBack = parameters.panelBack;
    setup.panelText = parameters.panelText;
    setup.note = QStringLiteral("Insira aqui os dados a serem exibidos nos cabeçalhos das "
                                "planilhas e/ou ficarem armazenados no arquivo.");
    setup.notePlace = {360, 4200, 3660, 675};
    // These are the contract's end, start and date boxes; the Em box Text3 is not among them.
    setup.datesFilledOnUpdate = {QStringLiteral("Text6"), QStringLiteral("Text7"),
                                 QStringLiteral("Text4")};
    setup.valueBox = QStringLiteral("Text41(1)");
    // The first name of each pair is a box of this dialog. Four keep their names in the sheet,
    // while Text41(3) goes to Text41(0) and Text42(2) goes to Text84.
    setup.copies = {{QStringLiteral("Text42(4)"), QStringLiteral("Text42(4)")},
                    {QStringLiteral("Text41(3)"), QStringLiteral("Text41(0)")},
                    {QStringLiteral("Text41(4)"), QStringLiteral("Text41(4)")},
                    {QStringLiteral("Text3"), QStringLiteral("Text3")},
                    {QStringLiteral("Text42(2)"), QStringLiteral("Text84")},
                    {QStringLiteral("Text2"), QStringLiteral("Text2")}};
    setup.closing = HeaderDialogClosing::UpdatesFirst;
    setup.checkedDateBox = QStringLiteral("Text3");
    setup.valueForm = contractValueForm;
    // The two callbacks are moved into the setup, so the caller's copies are left empty.
    setup.showDatePicker = std::move(showDatePicker);
    setup.loadedSheet = std::move(loadedSheet);
    return setup;
}

} // namespace sheets
