#include "measurement/MeasurementHeaderDialog.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/SheetDatePicker.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/ContractValue.h"
#include "shell/DatePickerWindow.h"
#include "shell/Suite.h"

namespace measurement {

namespace {

namespace file = files::measurementFile;
namespace header = files::measurementFile::header;
using Font = sheets::HeaderDialogBox::Font;

const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
const QString valueTip = QStringLiteral("Lançar o valor total do empreendimento / projeto");
const QString dateTip = QStringLiteral("Data da elaboração ou aprovação da matriz");

enum Frame { Companies, Contract, Measurement };

} // namespace

sheets::HeaderDialogSetup headerDialogSetup(shell::Suite& suite, SheetMode mode)
{
    sheets::HeaderDialogSetup setup;
    setup.kind = headerDialogKind(mode);
    setup.caption = QStringLiteral("Cabeçalhos das planilhas");
    setup.size = {8940, 6750};
    setup.table = file::headerTable;
    setup.logoField = header::logo;
    setup.dateFields = {header::date, header::start, header::end};
    setup.frames = {
        {QStringLiteral("SSFrame1"), QStringLiteral("   Empresas   "), {120, 240, 4095, 3615}},
        {QStringLiteral("SSFrame2"), QStringLiteral("   Contrato"), {4440, 240, 4335, 2775}},
        {QStringLiteral("SSFrame3"), QStringLiteral("   Medição   "), {4440, 3120, 4335, 3495}}};
    setup.labels = {{Companies, QStringLiteral("Empresa"), 240, 1320},
                    {Companies, QStringLiteral(" Empreendimento"), 240, 2040},
                    {Companies, QStringLiteral(" Cliente"), 240, 2760},
                    {Contract, QStringLiteral("Contrato nº"), 240, 360},
                    {Contract, QStringLiteral("Valor"), 2520, 360},
                    {Contract, QStringLiteral("Data"), 240, 1080},
                    {Contract, QStringLiteral("Início do projeto"), 240, 1920},
                    {Contract, QStringLiteral("Final do projeto"), 2520, 1920},
                    {Measurement, QStringLiteral("Número"), 240, 360},
                    {Measurement, QStringLiteral("Nome"), 2400, 360},
                    {Measurement, QStringLiteral(" Período da medição"), 240, 1200},
                    {Measurement, QStringLiteral(" Referência"), 240, 1920},
                    {Measurement, QStringLiteral("Elaborada por..."), 240, 2760},
                    {Measurement, QStringLiteral("Em"), 2520, 2760}};
    setup.boxes = {{Companies,
                    QStringLiteral("Text2"),
                    header::company,
                    {240, 1560, 3615, 330},
                    {},
                    0,
                    Font::Bold},
                   {Companies,
                    QStringLiteral("Text42(4)"),
                    header::work,
                    {240, 2280, 3615, 330},
                    workTip,
                    250,
                    Font::Bold},
                   {Companies,
                    QStringLiteral("Text42(0)"),
                    header::client,
                    {240, 3000, 3615, 330},
                    workTip,
                    250,
                    Font::Bold},
                   {Contract,
                    QStringLiteral("Text5"),
                    header::contract,
                    {240, 600, 1935, 330},
                    {},
                    0,
                    Font::Normal},
                   {Contract,
                    QStringLiteral("Text41(1)"),
                    header::contractValue,
                    {2520, 600, 1575, 315},
                    valueTip,
                    95,
                    Font::Small,
                    true},
                   {Contract,
                    QStringLiteral("Text4"),
                    header::date,
                    {240, 1320, 1215, 315},
                    dateTip,
                    0,
                    Font::Small,
                    true},
                   {Contract,
                    QStringLiteral("Text7"),
                    header::start,
                    {240, 2160, 1215, 315},
                    QStringLiteral("Data de início do empreendimento / projeto"),
                    0,
                    Font::Small,
                    true},
                   {Contract,
                    QStringLiteral("Text6"),
                    header::end,
                    {2520, 2160, 1215, 315},
                    QStringLiteral("Data final do empreendimento / projeto"),
                    0,
                    Font::Small,
                    true},
                   {Measurement,
                    QStringLiteral("Text41(3)"),
                    header::number,
                    {240, 600, 1215, 315},
                    valueTip,
                    95,
                    Font::Small,
                    true},
                   {Measurement,
                    QStringLiteral("Text41(0)"),
                    header::name,
                    {2400, 600, 1695, 315},
                    valueTip,
                    95,
                    Font::Small,
                    true},
                   {Measurement,
                    QStringLiteral("Text42(2)"),
                    header::period,
                    {240, 1440, 3855, 330},
                    workTip,
                    250,
                    Font::Normal},
                   {Measurement,
                    QStringLiteral("Text42(1)"),
                    header::reference,
                    {240, 2160, 3855, 330},
                    workTip,
                    250,
                    Font::Normal},
                   {Measurement,
                    QStringLiteral("Text41(4)"),
                    header::madeBy,
                    {240, 3000, 2055, 315},
                    QStringLiteral("Responsável pela elaboração da matriz de responsabilidade"),
                    95},
                   {Measurement,
                    QStringLiteral("Text3"),
                    header::date,
                    {2520, 3000, 1095, 315},
                    dateTip,
                    0,
                    Font::Small,
                    true}};
    setup.dateButtons = {{Measurement, QStringLiteral("SSCommand1"), 3720, 3000,
                          QString::number(dateCode(mode, DateBox::HeaderMadeOn))},
                         {Contract, QStringLiteral("SSCommand2"), 1560, 1320,
                          QString::number(dateCode(mode, DateBox::HeaderDate))},
                         {Contract, QStringLiteral("SSCommand3"), 1560, 2160,
                          QString::number(dateCode(mode, DateBox::HeaderStart))},
                         {Contract, QStringLiteral("SSCommand4"), 3840, 2160,
                          QString::number(dateCode(mode, DateBox::HeaderEnd))}};
    setup.logoFrame = Companies;
    setup.logoTitle = QStringLiteral(" Medição");
    setup.updatePanel = {QStringLiteral("SSPanel1"),
                         QStringLiteral("Atualizar"),
                         QStringLiteral("Salva as edições no banco de dados ativo"),
                         360,
                         5640,
                         1365};
    setup.closePanel = {QStringLiteral("pnlTitle"),
                        QStringLiteral("Fechar"),
                        QStringLiteral("Fecha o formulário"),
                        2640,
                        5640,
                        1245};
    setup.panelBack = QColor(192, 192, 255);
    setup.panelText = Qt::black;
    // Every new measurement file is a copy of the quantity template, whichever sheet makes it:
    // the defaults go there from both dialogs.
    setup.defaults = sheets::HeaderDialogDefaults{
        {QStringLiteral("SSPanel2"), QStringLiteral("Novas medições com estes dados"),
         QStringLiteral("Todas as novas medições serão criadas com este "
                        "logotipo e nome de empresa"),
         360, 6120, 3855},
        file::templateFile,
        file::requirements(),
        {{QStringLiteral("Text2"), QStringLiteral("Text1"), header::company},
         {QStringLiteral("Text42(4)"), QStringLiteral("Text42(3)"), header::work},
         {QStringLiteral("Text42(0)"), QStringLiteral("Text42(5)"), header::client}}};
    setup.note = QStringLiteral("Insira aqui os dados das empresas, do contrato e da medição  "
                                "para serem exibidos nos cabeçalhos das planilhas permanecerem "
                                "salvos aqui.");
    setup.notePlace = {120, 4440, 4140, 900};
    // "Em" shows the same field as "Data": either may hold the text the row would refuse.
    setup.datesBeforeValue = {QStringLiteral("Text6"), QStringLiteral("Text7")};
    setup.valueBox = QStringLiteral("Text41(1)");
    setup.datesAfterValue = {QStringLiteral("Text4"), QStringLiteral("Text3")};
    // The company is copied by "Atualizar" only, not on closing.
    setup.copies = {{QStringLiteral("Text42(4)"), QStringLiteral("Text42(4)")},
                    {QStringLiteral("Text41(1)"), QStringLiteral("Text41(0)")},
                    {QStringLiteral("Text41(4)"), QStringLiteral("Text41(4)")},
                    {QStringLiteral("Text3"), QStringLiteral("Text3")},
                    {QStringLiteral("Text2"), QStringLiteral("Text2"), true},
                    {QStringLiteral("Text7"), QStringLiteral("Text84")},
                    {QStringLiteral("Text6"), QStringLiteral("Text1")}};
    setup.valueForm = sheets::contractValueForm;
    setup.showDatePicker = [&suite](const QString& code, QPoint buttonTwips) {
        shell::DatePicker(suite.windows, code, buttonTwips, sheetDatePickerKind);
    };
    setup.loadedSheet = [&suite, mode]() -> sheets::SheetView* {
        return suite.windows.loaded<MeasurementSheet>(sheetKind(mode));
    };
    return setup;
}

} // namespace measurement
