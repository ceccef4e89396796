/*
 * Builds the file lists that the tests acting on every window run on. One list is for the suite
 * and one is for the diary. Each entry names a file in the program folder, the shipped template it
 * is copied from (empty means the shipped file is reshaped in place) and the SQL statements that
 * fill it. Nearly every file gets the same long text in one of its boxes, and some values are left
 * NULL, so each window shows both an overlong value and an empty one.
 */
#include "SmallRunFiles.h"

#include "SheetSamples.h"

#include <QDate>

using namespace runfiles;

namespace {

// The 39-character phrase repeated 60 times gives 2340 characters, far more than any box shows at
// once.
const QString longBoxText = QStringLiteral("Concreto usinado bombeado, fck 25 MPa, ").repeated(60);

} // namespace

QList<FileOfKind> smallSuiteFiles()
{
    // Both measurement sheets start from the rows of sampleMeasurement, then get the long text as
    // the observation of item 1.2 and have the header's date cleared.
    const QStringList measurement =
        sampleMeasurement +
        QStringList{
            QStringLiteral("UPDATE med SET obs = %1 WHERE item = '1.2'").arg(quoted(longBoxText)),
            QStringLiteral("UPDATE Dados SET data = NULL")};
    // The control and programming sheets share this start: the template's rows are deleted before
    // the sheet's own rows are inserted, so only those rows remain. The header gets a start date
    // and no other dates.
    const QStringList activityRows = {
        QStringLiteral("DELETE FROM med"),
        QStringLiteral("UPDATE Dados SET Obra = 'Escola Horizonte', dataini = '2024-03-04', "
                       "data = NULL, dataterm = NULL")};
    // Three documents in two sectors. The one long-text row uses %1 twice, and arg fills both, so
    // its title and its note are both the long text. Missing dates and copy counts are left NULL.
    const QString documents =
        QStringLiteral(
            "INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc, datanes, numcopias, "
            "observa) VALUES ('Obras', 'Arquitetura', 'A-1', 'Planta baixa', '2024-03-05', NULL, "
            "2, "
            "NULL), ('Obras', 'Estrutura', 'E-1', %1, NULL, '2024-04-01', 1, %1), ('Compras', "
            "'Hidráulica', 'H-1', 'Prumada', '2024-02-10', '2024-02-20', NULL, 'revisar')")
            .arg(quoted(longBoxText));
    // The control sheet's rows are a title row (Un '_'), then a planned ('P') and a realized ('R')
    // row of one service. otherRegisterFile copies the register template without adding any rows.
    return {
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {percentageFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {controlFile, QStringLiteral("sistema/medic.kvt"),
         activityRows +
             QStringList{QStringLiteral(
                             "INSERT INTO med (i, Item, \"Serviços\", um, prunit, QuantTotal, Un, "
                             "q1, v1, q2, v2, \"Observações\") VALUES "
                             "(1, '01', 'Fundações', NULL, NULL, NULL, '_', NULL, NULL, NULL, "
                             "NULL, NULL), "
                             "(2, '01.01', 'Forma', 'm2', 45.5, 120, 'P', 60, 2730, 60, 2730, %1), "
                             "(3, '01.01', 'Forma', 'm2', 45.5, 120, 'R', 50, 2275, NULL, NULL, "
                             "NULL)")
                             .arg(quoted(longBoxText))}},
        {programmingFile, QStringLiteral("sistema/programacao.kvt"),
         activityRows +
             QStringList{
                 QStringLiteral(
                     "INSERT INTO med (i, Item, \"Serviços\", um, QuantTotal, Un, seg, ter, "
                     "qua, conclu, \"Observações\") VALUES "
                     "(1, '01', 'Fundações', NULL, NULL, '_', NULL, NULL, NULL, NULL, "
                     "NULL), "
                     "(2, '01.01', 'Forma', 'm2', 120, 'P', '20', '20', '.', NULL, %1), "
                     "(3, '01.01', 'Forma', 'm2', 120, 'R', '15', NULL, NULL, NULL, "
                     "NULL)")
                     .arg(quoted(longBoxText))}},
        {registerFile, QStringLiteral("Bancos_Dados/000.mdb"), {documents}},
        {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                         "cidade, ano, objeto, adt) VALUES "
                         "(1, 'Alfa Obras Ltda', 'CT-1/2024', 150000, '2024-03-05', 180, "
                         "'Ouro Preto', '2024', 'Reforma da escola', -1), "
                         "(2, 'Beta Engenharia', 'CT-2/2024', 98000.5, NULL, 90, 'Mariana', "
                         "'2024', %1, 0), "
                         "(3, 'Alfa Obras Ltda', 'CT-3/2024', NULL, '2023-12-31', NULL, NULL, "
                         "'2023', NULL, 0)")
              .arg(quoted(longBoxText)),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr, obs) "
                         "VALUES ('CT-1/2024', 'Alfa Obras Ltda', '1', NULL, 15000, 'Reajuste', "
                         "30, %1)")
              .arg(quoted(longBoxText)),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor, obs) VALUES "
                         "('CT-1/2024', 'Alfa Obras Ltda', '1', 'Mar/2024', '2024-03-31', 25000, "
                         "NULL), ('CT-1/2024', 'Alfa Obras Ltda', '2', 'Abr/2024', NULL, NULL, "
                         "'a medir')"),
          QStringLiteral("INSERT INTO Textos (titulos, textos) VALUES ('Longa', %1)")
              .arg(quoted(rtfPage(longBoxText))),
          QStringLiteral("INSERT INTO Cadastro (C1, C2, C3, C4, C19) VALUES ('0001', 'Alfa Obras "
                         "Ltda', '05/03/2024', 'Rua das Flores, 120', NULL), ('0002', 'Beta "
                         "Engenharia', NULL, NULL, %1)")
              .arg(quoted(longBoxText))}},
        {notesFile,
         {},
         {QStringLiteral("INSERT INTO Table2 (Item, Memo) VALUES ('Longa', %1), ('Vazia', NULL)")
              .arg(quoted(rtfPage(longBoxText)))}},
    };
}

// The diary's pages are dated from today: today's page holds the long text, yesterday's a short
// line, and the page of a week ago holds none.
QList<FileOfKind> smallDiaryFiles()
{
    // Read once, so all three dates count back from the same day.
    const QDate today = QDate::currentDate();
    return {{diaryFile,
             {},
             {QStringLiteral("INSERT INTO tbDiary (dtDate, DDiary) VALUES ('%1', %2), ('%3', %4), "
                             "('%5', NULL)")
                  .arg(today.toString(Qt::ISODate), quoted(rtfPage(longBoxText)),
                       today.addDays(-1).toString(Qt::ISODate),
                       quoted(rtfPage(QStringLiteral("Concretagem da laje."))),
                       today.addDays(-7).toString(Qt::ISODate))}},
            {agendaFile,
             {},
             {QStringLiteral("INSERT INTO agend (fornec, insumo, tel, obser) VALUES ('Areal Rio "
                             "Doce', 'Areia', '(31) 5555-0101', %1), ('Pedreira', NULL, NULL, "
                             "NULL)")
                  .arg(quoted(longBoxText))}}};
}
