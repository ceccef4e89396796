/*
 * Describes a measurement sheet's header dialog as data. headerDialogSetup fills a
 * sheets::HeaderDialogSetup with frames, labels, field-bound boxes, date buttons, command panels,
 * the defaults panel, and rules for copying boxes into the sheet. It also sets callbacks that open
 * the date picker and find the loaded sheet. The boxes are named by strings that the defaults,
 * datesFilledOnUpdate, valueBox and copies refer back to, so renaming a box means renaming it in
 * each of those places. The places are given as left, top, width and height, in the same units as
 * the dialog size.
 */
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

// Each tip is shared by several boxes. For example, workTip is also shown on the client, period
// and reference boxes.
const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
const QString valueTip = QStringLiteral("Lançar o valor total do empreendimento / projeto");
const QString dateTip = QStringLiteral("Data da elaboração ou aprovação da matriz");

// The values follow the order of setup.frames: Companies is the first frame and Measurement the
// third. Reordering one means reordering the other.
enum Frame { Companies, Contract, Measurement };

} // namespace

// Any field not set here keeps the default of HeaderDialogSetup.
sheets::HeaderDialogSetup headerDialogSetup(shell::Suite& suite, SheetMode mode)
{
    sheets::HeaderDialogSetup setup;
    setup.kind = headerDialogKind(mode);
    setup.caption = QStringLiteral("Cabeçalhos das planilhas");
    setup.size = {8940, 6750};
    setup.table = file::headerTable;
    setup.logoField = header::logo;
    // header::date is bound to two boxes, "Text4" and "Text3", so both show and write the same
    // field.
    setup.dateFields = {header::date, header::start, header::end};
    setup.frames = {
        {QStringLiteral("SSFrame1"), QStringLiteral("   Empresas   "), {120, 240, 4095, 3615}},
        {QStringLiteral("SSFrame2"), QStringLiteral("   Contrato"), {4440, 240, 4335, 2775}},
        {QStringLiteral("SSFrame3"), QStringLiteral("   Medição   "), {4440, 3120, 4335, 3495}}};
    // Each label names its frame and is placed by left and top inside that frame.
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
    // maxLength limits only the boxes that set it, and a box with no font keeps the default.
    setup.boxes = {
        {.frame = Companies,
         .name = QStringLiteral("Text2"),
         .field = header::company,
         .place = {240, 1560, 3615, 330},
         .font = Font::Bold},
        {.frame = Companies,
         .name = QStringLiteral("Text42(4)"),
         .field = header::work,
         .place = {240, 2280, 3615, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Bold},
        {.frame = Companies,
         .name = QStringLiteral("Text42(0)"),
         .field = header::client,
         .place = {240, 3000, 3615, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Bold},
        {.frame = Contract,
         .name = QStringLiteral("Text5"),
         .field = header::contract,
         .place = {240, 600, 1935, 330},
         .font = Font::Normal},
        {.frame = Contract,
         .name = QStringLiteral("Text41(1)"),
         .field = header::contractValue,
         .place = {2520, 600, 1575, 315},
         .tip = valueTip,
         .maxLength = 95,
         .centred = true},
        {.frame = Contract,
         .name = QStringLiteral("Text4"),
         .field = header::date,
         .place = {240, 1320, 1215, 315},
         .tip = dateTip,
         .centred = true},
        {.frame = Contract,
         .name = QStringLiteral("Text7"),
         .field = header::start,
         .place = {240, 2160, 1215, 315},
         .tip = QStringLiteral("Data de início do empreendimento / projeto"),
         .centred = true},
        {.frame = Contract,
         .name = QStringLiteral("Text6"),
         .field = header::end,
         .place = {2520, 2160, 1215, 315},
         .tip = QStringLiteral("Data final do empreendimento / projeto"),
         .centred = true},
        {.frame = Measurement,
         .name = QStringLiteral("Text41(3)"),
         .field = header::number,
         .place = {240, 600, 1215, 315},
         .tip = valueTip,
         .maxLength = 95,
         .centred = true},
        {.frame = Measurement,
         .name = QStringLiteral("Text41(0)"),
         .field = header::name,
         .place = {2400, 600, 1695, 315},
         .tip = valueTip,
         .maxLength = 95,
         .centred = true},
        {.frame = Measurement,
         .name = QStringLiteral("Text42(2)"),
         .field = header::period,
         .place = {240, 1440, 3855, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Normal},
        {.frame = Measurement,
         .name = QStringLiteral("Text42(1)"),
         .field = header::reference,
         .place = {240, 2160, 3855, 330},
         .tip = workTip,
         .maxLength = 250,
         .font = Font::Normal},
        {.frame = Measurement,
         .name = QStringLiteral("Text41(4)"),
         .field = header::madeBy,
         .place = {240, 3000, 2055, 315},
         .tip = QStringLiteral("Responsável pela elaboração da matriz de responsabilidade"),
         .maxLength = 95},
        {.frame = Measurement,
         .name = QStringLiteral("Text3"),
         .field = header::date,
         .place = {2520, 3000, 1095, 315},
         .tip = dateTip,
         .centred = true},
    };
    // Each code is dateCode's number for this mode and box, which tells the picker which field to
    // fill. Each button sits just right of its box: "Text3" spans 2520 to 3615, and SSCommand1
    // starts at 3720 with the same top of 3000.
    setup.dateButtons = {
        {.frame = Measurement,
         .name = QStringLiteral("SSCommand1"),
         .left = 3720,
         .top = 3000,
         .code = QString::number(dateCode(mode, DateBox::HeaderMadeOn))},
        {.frame = Contract,
         .name = QStringLiteral("SSCommand2"),
         .left = 1560,
         .top = 1320,
         .code = QString::number(dateCode(mode, DateBox::HeaderDate))},
        {.frame = Contract,
         .name = QStringLiteral("SSCommand3"),
         .left = 1560,
         .top = 2160,
         .code = QString::number(dateCode(mode, DateBox::HeaderStart))},
        {.frame = Contract,
         .name = QStringLiteral("SSCommand4"),
         .left = 3840,
         .top = 2160,
         .code = QString::number(dateCode(mode, DateBox::HeaderEnd))},
    };
    // The logo is shown in the Companies frame.
    setup.logoFrame = Companies;
    setup.logoTitle = QStringLiteral(" Medição");
    // Sits on the same row as the close panel, at top 5640.
    setup.updatePanel = {.name = QStringLiteral("SSPanel1"),
                         .caption = QStringLiteral("&Atualizar"),
                         .tip = QStringLiteral("Salva as edições no banco de dados ativo"),
                         .left = 360,
                         .top = 5640,
                         .width = 1365};
    setup.closePanel = {.name = QStringLiteral("pnlTitle"),
                        .caption = QStringLiteral("&Fechar"),
                        .tip = QStringLiteral("Fecha o formulário"),
                        .left = 2640,
                        .top = 5640,
                        .width = 1245};
    setup.panelBack = QColor(192, 192, 255);
    setup.panelText = Qt::black;
    // Every new measurement file is a copy of the quantity template, whichever sheet makes it:
    // the defaults go there from both dialogs.
    setup.defaults = sheets::HeaderDialogDefaults{
        .panel = {.name = QStringLiteral("SSPanel2"),
                  .caption = QStringLiteral("Novas medições com estes dados"),
                  .tip = QStringLiteral("Todas as novas medições serão criadas com este "
                                        "logotipo e nome de empresa"),
                  .left = 360,
                  .top = 6120,
                  .width = 3855},
        .templatePath = file::templateFile,
        .requirements = file::requirements(),
        .boxes = {{QStringLiteral("Text2"), QStringLiteral("Text1"), header::company},
                  {QStringLiteral("Text42(4)"), QStringLiteral("Text42(3)"), header::work},
                  {QStringLiteral("Text42(0)"), QStringLiteral("Text42(5)"), header::client}}};
    // Shown at notePlace, below the Companies frame, which ends at 240 + 3615 = 3855.
    setup.note = QStringLiteral("Insira aqui os dados das empresas, do contrato e da medição  "
                                "para serem exibidos nos cabeçalhos das planilhas permanecerem "
                                "salvos aqui.");
    setup.notePlace = {120, 4440, 4140, 900};
    // "Em" shows the same field as "Data": either may hold the text the row would refuse.
    setup.datesFilledOnUpdate = {QStringLiteral("Text6"), QStringLiteral("Text7"),
                                 QStringLiteral("Text4"), QStringLiteral("Text3")};
    // Names the contract value box, which valueForm below formats.
    setup.valueBox = QStringLiteral("Text41(1)");
    // The company is copied by "Atualizar" only, not on closing.
    setup.copies = {
        {.from = QStringLiteral("Text42(4)"), .to = QStringLiteral("Text42(4)")},
        {.from = QStringLiteral("Text41(1)"), .to = QStringLiteral("Text41(0)")},
        {.from = QStringLiteral("Text41(4)"), .to = QStringLiteral("Text41(4)")},
        {.from = QStringLiteral("Text3"), .to = QStringLiteral("Text3")},
        {.from = QStringLiteral("Text2"), .to = QStringLiteral("Text2"), .onUpdateOnly = true},
        {.from = QStringLiteral("Text7"), .to = QStringLiteral("Text84")},
        {.from = QStringLiteral("Text6"), .to = QStringLiteral("Text1")},
    };
    // The form used for the value in valueBox.
    setup.valueForm = sheets::contractValueForm;
    // Captures suite by reference, so the suite must outlive every dialog built from this setup.
    setup.showDatePicker = [&suite](const QString& code, QRect button) {
        shell::DatePicker(suite.windows, code, button, sheetDatePickerKind);
    };
    // The sheet is looked up on each call instead of being stored. A sheet that save-as or backup
    // closed and showed again is therefore found anew, and the result is null when none is loaded.
    setup.loadedSheet = [&suite, mode]() -> sheets::SheetView* {
        return suite.windows.loaded<MeasurementSheet>(sheetKind(mode));
    };
    return setup;
}

} // namespace measurement
