#include "sheets/ActivityHeaderDialog.h"

#include "sheets/ContractValue.h"

namespace sheets {

namespace {

using Font = HeaderDialogBox::Font;

enum Frame { Companies, Contract, Own };

const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
const QString valueTip = QStringLiteral("Lançar o valor total do empreendimento / projeto");
const QString dateTip = QStringLiteral("Data da elaboração ou aprovação da matriz");

// A label stands 240 twips over its box.
HeaderDialogLabel labelOver(int frame, const QString& text, const QRect& box)
{
    return {frame, text, box.x(), box.y() - 240};
}

QList<HeaderDialogBox> boundBoxes(const ActivityHeaderDialogLayout& layout,
                                  const ActivityHeaderDialogFields& fields)
{
    return {{Companies,
             QStringLiteral("Text2"),
             fields.company,
             {240, 1560, 3615, 330},
             {},
             0,
             Font::Bold},
            {Companies,
             QStringLiteral("Text42(4)"),
             fields.work,
             {240, 2280, 3615, 330},
             workTip,
             250,
             Font::Bold},
            {Companies,
             QStringLiteral("Text42(0)"),
             fields.client,
             {240, 3000, 3615, 330},
             workTip,
             250,
             Font::Bold},
            {Contract,
             QStringLiteral("Text5"),
             fields.contract,
             {240, 600, 1935, 330},
             {},
             0,
             Font::Normal},
            {Contract,
             QStringLiteral("Text41(1)"),
             fields.value,
             {2520, 600, 1575, 315},
             valueTip,
             95,
             Font::Small,
             true},
            {Contract,
             QStringLiteral("Text4"),
             fields.date,
             {240, 1320, 1095, 315},
             dateTip,
             0,
             Font::Small,
             true},
            {Contract,
             QStringLiteral("Text7"),
             fields.start,
             {240, 2160, 1095, 315},
             QStringLiteral("Data de início do empreendimento / projeto"),
             0,
             Font::Small,
             true},
            {Contract,
             QStringLiteral("Text6"),
             fields.end,
             {2520, 2160, 1095, 315},
             QStringLiteral("Data final do empreendimento / projeto"),
             0,
             Font::Small,
             true},
            {Own, QStringLiteral("Text41(0)"), fields.name, layout.nameBox, valueTip, 95,
             Font::Small, true},
            {Own, QStringLiteral("Text41(3)"), fields.number, layout.numberBox, valueTip, 95,
             Font::Small, true},
            {Own,
             QStringLiteral("Text42(2)"),
             fields.period,
             {240, 1320, 3855, 330},
             workTip,
             250,
             Font::Normal},
            {Own,
             QStringLiteral("Text41(4)"),
             fields.madeBy,
             {240, 2280, 2055, 315},
             QStringLiteral("Responsável pela elaboração da matriz de responsabilidade"),
             95},
            {Own, QStringLiteral("Text3"), fields.date, layout.madeOnBox, dateTip, 0, Font::Small,
             true}};
}

} // namespace

HeaderDialogSetup activityHeaderDialogSetup(
    const ActivityHeaderDialogParameters& parameters, const ActivityHeaderDialogFields& fields,
    std::function<void(const QString& code, QPoint buttonTwips)> showDatePicker,
    std::function<SheetView*()> loadedSheet)
{
    const ActivityHeaderDialogLayout& layout = parameters.layout;
    const auto tip = [&parameters](const char* text) {
        return parameters.tips ? QString::fromUtf8(text) : QString();
    };
    HeaderDialogSetup setup;
    setup.kind = parameters.kind;
    setup.caption = parameters.caption;
    setup.size = layout.size;
    setup.table = fields.table;
    setup.logoField = fields.logo;
    setup.dateFields = {fields.date, fields.start, fields.end};
    setup.frames = {
        {QStringLiteral("Frame3"), QStringLiteral("   Empresas   "), layout.companiesFrame},
        {QStringLiteral("Frame1"), QStringLiteral("   Contrato"), {4440, 240, 4335, 2775}},
        {QStringLiteral("Frame2"), parameters.thirdFrameTitle, {4440, 3120, 4335, 2895}}};
    setup.boxes = boundBoxes(layout, fields);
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
    const QString buttonTip = tip("Lança a data na caixa de texto");
    setup.dateButtons = {{Own, QStringLiteral("SSCommand1"), layout.madeOnButton.x(),
                          layout.madeOnButton.y(), parameters.madeOnCode, buttonTip},
                         {Contract, QStringLiteral("SSCommand2"), layout.dateButton.x(),
                          layout.dateButton.y(), parameters.dateCode, buttonTip},
                         {Contract, QStringLiteral("SSCommand3"), layout.startButton.x(),
                          layout.startButton.y(), parameters.startCode, buttonTip},
                         {Contract, QStringLiteral("SSCommand4"), layout.endButton.x(),
                          layout.endButton.y(), parameters.endCode, buttonTip}};
    setup.logoFrame = Companies;
    setup.logoTitle = parameters.logoTitle;
    setup.updatePanel = {QStringLiteral("SSPanel1"),
                         QStringLiteral("Atualizar"),
                         tip("Atualiza as edições"),
                         layout.updateLeft,
                         5280,
                         1365};
    setup.closePanel = {QStringLiteral("pnlTitle"),
                        QStringLiteral("Fechar"),
                        tip("Fecha o formulário"),
                        layout.closeLeft,
                        5280,
                        1245};
    setup.panelBack = parameters.panelBack;
    setup.panelText = parameters.panelText;
    setup.note = QStringLiteral("Insira aqui os dados a serem exibidos nos cabeçalhos das "
                                "planilhas e/ou ficarem armazenados no arquivo.");
    setup.notePlace = {360, 4200, 3660, 675};
    setup.datesBeforeValue = {QStringLiteral("Text6"), QStringLiteral("Text7")};
    setup.valueBox = QStringLiteral("Text41(1)");
    setup.datesAfterValue = {QStringLiteral("Text4")};
    setup.copies = {{QStringLiteral("Text42(4)"), QStringLiteral("Text42(4)")},
                    {QStringLiteral("Text41(3)"), QStringLiteral("Text41(0)")},
                    {QStringLiteral("Text41(4)"), QStringLiteral("Text41(4)")},
                    {QStringLiteral("Text3"), QStringLiteral("Text3")},
                    {QStringLiteral("Text42(2)"), QStringLiteral("Text84")},
                    {QStringLiteral("Text2"), QStringLiteral("Text2")}};
    setup.closing = HeaderDialogClosing::UpdatesFirst;
    setup.checkedDateBox = QStringLiteral("Text3");
    setup.valueForm = contractValueForm;
    setup.showDatePicker = std::move(showDatePicker);
    setup.loadedSheet = std::move(loadedSheet);
    return setup;
}

} // namespace sheets
