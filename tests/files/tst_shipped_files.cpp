/*
 * Checks the shipped data files of the program folder without changing them. Each file is opened
 * read-only on its own SQLite connection. The data-driven slots then compare each table's declared
 * fields, money fields, row count and a per-row SQL condition. They also look up help topics by
 * title word and check that rich text is 7-bit RTF that reads back with its accents. Finally they
 * read the register's transfer workbook and run each register report to a PDF. The anonymous
 * namespace holds the expected field lists and SQL helpers that the _data slots feed to the test
 * slots; every test slot builds its paths from the ProgramFolderFixture member, whose validity
 * initTestCase checks before any of them runs.
 */
#include "ProgramFolderFixture.h"
#include "TestMain.h"
#include "platform/report/ReportEngine.h"
#include "platform/richtext/Rtf.h"
#include "platform/workbook/Workbook.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <climits>

namespace tst_shipped_files {

namespace {

// A shipped file opened read-only on a connection of the test's own.
class ReadOnlyFile {
  public:
    // Each instance registers its connection under a fresh UUID name, so several open files never
    // share or replace an entry in Qt's global connection list.
    explicit ReadOnlyFile(const QString& path) : name(QUuid::createUuid().toString())
    {
        // The SQLite driver is used whatever the file's extension; this local handle goes out of
        // scope at the end of the constructor, leaving only the named connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // Read-only opening keeps the tests from writing to the shipped files; when the file
        // cannot be opened, open() returns false and isOpen() reports it.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = database.open();
    }
    ~ReadOnlyFile()
    {
        // Only temporary handles are taken here and in rows(), so no handle to the connection is
        // still alive in this class when removeDatabase runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    bool isOpen() const { return opened; }

    // Binds params in order, one per '?' placeholder, and returns each result row as its column
    // values in select order; a query that fails to execute yields an empty list.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const
    {
        QList<QVariantList> result;
        QSqlQuery query(QSqlDatabase::database(name, false));
        query.prepare(sql);
        for (const QVariant& param : params)
            query.addBindValue(param);
        if (!query.exec())
            return result;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            result.append(row);
        }
        return result;
    }
    // First column of the first row; QList::value returns a default value when out of range, so an
    // empty result gives an invalid QVariant instead of failing.
    QVariant single(const QString& sql) const { return rows(sql).value(0).value(0); }

  private:
    QString name;
    bool opened = false;
};

// Double quotes make the name a SQL identifier, so names with accents such as "serviços" can
// appear in the SQL text.
QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// Numbers run outermost, so numbered({"q", "v"}, 2) gives q1, v1, q2, v2; a count below 1 gives an
// empty list.
QStringList numbered(const QStringList& prefixes, int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        for (const QString& prefix : prefixes)
            names.append(prefix + QString::number(n));
    return names;
}

// Joins one equality per field: ({"a", "b"}, "-1") gives "a" = -1 AND "b" = -1; an empty field
// list gives an empty condition, which tables() skips.
QString everyFieldIs(const QStringList& fields, const QString& value)
{
    QStringList conditions;
    for (const QString& field : fields)
        conditions.append(quoted(field) + QLatin1String(" = ") + value);
    return conditions.join(QLatin1String(" AND "));
}

// The 22 fields of the med table in both measurement templates, in declared order.
const QStringList measurementRows{
    "item",    "cod",     "serviços", "un",     "prunit", "qcontrato", "vcontrato", "medidoq",
    "medidov", "amedirq", "amedirr",  "sn1",    "medq",   "medperc",   "medv",      "acumulq",
    "acumulv", "saldop",  "saldoq",   "saldov", "sn2",    "obs"};
// Listed in the order they occur in measurementRows, since tables() collects CURRENCY fields in
// declared order and compares the lists exactly.
const QStringList measurementMoney{"prunit", "vcontrato", "medidov", "amedirr",
                                   "medv",   "acumulv",   "saldov"};
const QStringList header{"Obra",        "Empresa",       "Cliente", "logo",          "Contrato",
                         "data",        "TotalMedido",   "dataini", "dataterm",      "feito",
                         "Númerodamed", "NomedaMedição", "Período", "Classificação", "Memo"};
// Empty dates are stored empty.
const QString emptyHeader = QStringLiteral("data IS NULL AND dataini IS NULL AND "
                                           "dataterm IS NULL AND TotalMedido = 0");
// Eight leading fields, the interleaved q1, v1 … q18, v18, then two trailing ones: 46 fields in
// all.
const QStringList controlRows =
    QStringList{"i", "Item", "Serviços", "um", "prunit", "totss", "QuantTotal", "Un"} +
    numbered({"q", "v"}, 18) + QStringList{"bolea", "Observações"};
const QStringList controlHeader{
    "Obra",    "Empresa",  "Cliente",    "logo",        "Contrato",      "TotalMedido", "data",
    "dataini", "dataterm", "feito",      "Númerodamed", "NomedaMedição", "Período",     "Memo",
    "boton",   "travabol", "domingobol", "tipocrono",   "periodocrono",  "duracrono"};
const QStringList programmingRows{"i",    "Item", "Serviços", "um",     "totss", "QuantTotal",
                                  "Un",   "seg",  "ter",      "qua",    "qui",   "sex",
                                  "sab",  "dom",  "seg2",     "ter2",   "qua2",  "qui2",
                                  "sex2", "sab2", "dom2",     "conclu", "bolea", "Observações"};
const QStringList programmingHeader{
    "Obra",    "Empresa", "Cliente",  "logo",      "Contrato",    "TotalMedido",
    "data",    "dataini", "dataterm", "feito",     "Númerodamed", "NomedaMedição",
    "Período", "Memo",    "boton",    "sabadobol", "domingobol",  "travabol"};
const QStringList programmingVisibility{
    "Item",  "Serviços", "Un",   "Perc",   "R$",     "QuantTotal", "PercTotal",  "qperc",
    "Medir", "preco",    "tots", "acumur", "saldor", "saldop",     "z1",         "z2",
    "z3",    "z4",       "z5",   "z6",     "z7",     "z8",         "Observações"};
const QStringList contracts{"nrordem", "empresa", "ender",  "cidade", "tipo2", "cnpj",     "tipo",
                            "nrcontr", "ano",     "data",   "objeto", "valor", "recursos", "prazo",
                            "ordem",   "art",     "conclu", "diasu",  "adt"};
const QStringList firm{"nome",     "cnpj",     "end",    "ref",     "data",   "usu", "obs",
                       "cc",       "cconvite", "l1",     "tm",      "tomada", "l2",  "cp",
                       "concorre", "l3",       "check4", "limite4", "l4",     "pz",  "dd",
                       "checkmed", "bol",      "h",      "w"};
// The C++ escape leaves a single backslash, so the SQL pattern matches values that begin with
// {\rtf.
const QString likeRtf = QStringLiteral(" LIKE '{\\rtf%'");

// Both contract files are checked for the same tables and rich texts; help topics are also looked
// up in 001.mdb.
const QStringList contractFiles{"sistema/vadrel.kvt", "Contratos/contratos.mdb"};
const QStringList helpFiles{"Bancos_Dados/001.mdb", "sistema/vadrel.kvt",
                            "Contratos/contratos.mdb"};

// A help topic's text as the reader sees it, whether it is kept as RTF or as plain text.
QString textOf(const QVariant& value)
{
    const QString text = value.toString();
    // RTF is reduced to its plain text, so length checks count what is read rather than control
    // words.
    return platform::rtf::isRtf(text) ? platform::rtf::plainTextOfRtf(text) : text;
}

} // namespace

class ShippedFilesTest : public QObject {
    Q_OBJECT

    ProgramFolderFixture programFolder;

  private slots:
    void initTestCase() { QVERIFY(programFolder.isValid()); }

    // Each table with its fields in declared order, its money fields (declared CURRENCY, and no
    // other field is), its row count and a condition every row meets.
    void tables_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("money");
        QTest::addColumn<int>("minRows");
        // minRows and maxRows bound count(*) inclusively: 0 and 0 demand an empty table, and
        // INT_MAX leaves no upper bound.
        QTest::addColumn<int>("maxRows");
        // An SQL condition that each row must make true; an empty string skips the check.
        QTest::addColumn<QString>("everyRow");

        QStringList visibility = measurementRows;
        // The exibb table names the field amedirv where med has amedirr; apart from that it has
        // med's fields.
        visibility.replace(visibility.indexOf("amedirr"), "amedirv");
        // The two measurement templates share the same three tables and expectations.
        for (const char* file : {"sistema/medicao.kvt", "sistema/medicaoperc.kvt"}) {
            QTest::addRow("%s med", file)
                << file << "med" << measurementRows << measurementMoney << 0 << 0 << "";
            QTest::addRow("%s Dados", file)
                << file << "Dados" << header << QStringList{"TotalMedido"} << 1 << 1
                << emptyHeader + " AND logo IS NULL";
            // exibb holds exactly one row with -1 in every field.
            QTest::addRow("%s exibb", file) << file << "exibb" << visibility << QStringList{} << 1
                                            << 1 << everyFieldIs(visibility, "-1");
        }

        const QString control = "sistema/medic.kvt";
        // Money here is prunit, QuantTotal and v1 … v18, in the order controlRows declares them.
        QTest::newRow("medic med")
            << control << "med" << controlRows
            << QStringList{"prunit", "QuantTotal"} + numbered({"v"}, 18) << 0 << 0 << "";
        QTest::newRow("medic Dados")
            << control << "Dados" << controlHeader << QStringList{"TotalMedido"} << 1 << 1
            << emptyHeader + " AND boton = 'Editar títulos diretamente na planilha' AND "
                             "tipocrono <> '' AND CAST(periodocrono AS INTEGER) BETWEEN 3 AND 18";
        QTest::newRow("medic exibb") << control << "exibb" << controlRows << QStringList{} << 1 << 1
                                     << everyFieldIs(controlRows, "-1");

        // A day holds a quantity or a mark, so the fourteen days are text; the service total
        // and the contract conclusion start hidden.
        const QString programming = "sistema/programacao.kvt";
        // shown is every visibility field except Perc and z7, which must hold 0 instead of -1.
        QStringList shown = programmingVisibility;
        shown.removeAll("Perc");
        shown.removeAll("z7");
        QTest::newRow("programacao med")
            << programming << "med" << programmingRows << QStringList{} << 0 << 0
            << "(SELECT count(*) FROM pragma_table_info('med') WHERE name IN ('seg', 'ter', 'qua', "
               "'qui', 'sex', 'sab', 'dom', 'seg2', 'ter2', 'qua2', 'qui2', 'sex2', 'sab2', "
               "'dom2') AND type = 'TEXT') = 14";
        QTest::newRow("programacao Dados")
            << programming << "Dados" << programmingHeader << QStringList{"TotalMedido"} << 1 << 1
            << emptyHeader + " AND boton = 'Bloquear títulos da planilha' AND sabadobol = 0 AND "
                             "domingobol = 0 AND travabol = 0";
        QTest::newRow("programacao exibb")
            << programming << "exibb" << programmingVisibility << QStringList{} << 1 << 1
            << everyFieldIs(shown, "-1") + " AND Perc = 0 AND z7 = 0";

        QTest::newRow("modelos PhoneList")
            << "sistema/modelos.kvt"
            << "PhoneList" << QStringList{"titulo", "obra", "cliente", "log"} << QStringList{} << 1
            << 1 << "";

        // Both contract files must hold the same seven tables: four empty, empresa with exactly
        // one row, and Textos and Ajuda with at least one row, each starting as RTF.
        for (const QString& file : contractFiles) {
            // The UTF-8 bytes are kept in a local so the pointer passed to addRow's %s stays valid
            // for every row added in this iteration.
            const QByteArray name = file.toUtf8();
            QTest::addRow("%s contrato", name.data())
                << file << "contrato" << contracts << QStringList{"valor"} << 0 << 0 << "";
            QTest::addRow("%s adt", name.data())
                << file << "adt"
                << QStringList{"nrcontr", "empresa", "nr", "data", "valor", "ref", "pr", "obs"}
                << QStringList{"valor"} << 0 << 0 << "";
            QTest::addRow("%s med", name.data())
                << file << "med"
                << QStringList{"nrcontr", "empresa", "nr", "ref", "data", "valor", "obs"}
                << QStringList{"valor"} << 0 << 0 << "";
            QTest::addRow("%s Textos", name.data())
                << file << "Textos" << QStringList{"titulos", "textos"} << QStringList{} << 1
                << INT_MAX << "textos" + likeRtf;
            QTest::addRow("%s empresa", name.data())
                << file << "empresa" << firm
                << QStringList{"cconvite", "tomada", "concorre", "limite4"} << 1 << 1
                << "bol = 0 AND cc = 0 AND tm = 0 AND cp = 0 AND check4 = 0 AND h > 0 AND w > 0";
            QTest::addRow("%s Cadastro", name.data())
                << file << "Cadastro" << numbered({"C"}, 19) << QStringList{} << 0 << 0 << "";
            QTest::addRow("%s Ajuda", name.data())
                << file << "Ajuda" << QStringList{"tit", "memo"} << QStringList{} << 1 << INT_MAX
                << "memo" + likeRtf;
        }
        // 001.mdb keeps its help as plain text, so no memo may start as RTF, and every title must
        // be non-empty.
        QTest::newRow("001 Ajuda") << "Bancos_Dados/001.mdb"
                                   << "Ajuda" << QStringList{"tit", "memo"} << QStringList{} << 1
                                   << INT_MAX << "memo NOT" + likeRtf + " AND tit <> ''";
        // length counts characters, so each Item holds 1 to 80 characters.
        QTest::newRow("apontamentos Table2")
            << "Bancos_Dados/apontamentos.mdb"
            << "Table2" << QStringList{"Item", "Memo"} << QStringList{} << 2 << INT_MAX
            << "length(Item) BETWEEN 1 AND 80 AND Memo" + likeRtf;
    }

    void tables()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, money);
        QFETCH(int, minRows);
        QFETCH(int, maxRows);
        QFETCH(QString, everyRow);

        // QVERIFY returns from the slot on failure, so no query runs against a file that did not
        // open.
        const ReadOnlyFile data(programFolder.path(file));
        QVERIFY(data.isOpen());
        QStringList declared;
        QStringList currency;
        // The only declared types a field may have, compared as exact strings.
        const QSet<QString> types{"TEXT", "DATE TEXT", "INTEGER", "REAL", "CURRENCY", "BLOB"};
        for (const QVariantList& field :
             data.rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table})) {
            declared.append(field[0].toString());
            // A control's period quantity holds a number or the mark typed in its place.
            const bool quantity =
                file == QLatin1String("sistema/medic.kvt") && table == QLatin1String("med") &&
                QRegularExpression(QStringLiteral("^q\\d+$")).match(field[0].toString()).hasMatch();
            if (quantity)
                QVERIFY2(field[1].toString().isEmpty(), qPrintable(field[0].toString()));
            else
                QVERIFY2(types.contains(field[1].toString()), qPrintable(field[0].toString()));
            // Money fields are found by declared type alone, so any extra CURRENCY field breaks
            // the comparison below.
            if (field[1].toString() == QLatin1String("CURRENCY"))
                currency.append(field[0].toString());
        }
        QCOMPARE(declared, fields);
        QCOMPARE(currency, money);

        const int rows = data.single("SELECT count(*) FROM " + quoted(table)).toInt();
        // The failure message shows the count found.
        QVERIFY2(rows >= minRows && rows <= maxRows, qPrintable(QString::number(rows)));
        if (!everyRow.isEmpty())
            QCOMPARE(data.single("SELECT count(*) FROM " + quoted(table) + " WHERE (" + everyRow +
                                 ") IS NOT 1")
                         .toInt(),
                     0);
    }

    // Every module window has a help topic of some substance in each help table.
    void helpTopics_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("titleWord");
        const QStringList words{"documentos",  "contratos",    "quantidade",
                                "percentuais", "Excel",        "controle das medições",
                                "Gráficos",    "Programação",  "Configurações",
                                "Diário",      "Apontamentos", "Cadastro"};
        // Every file is crossed with every word: 3 files and 12 words give 36 rows.
        for (const QString& file : helpFiles)
            for (const QString& word : words)
                QTest::addRow("%s %s", qPrintable(file), qPrintable(word)) << file << word;
    }

    void helpTopics()
    {
        QFETCH(QString, file);
        QFETCH(QString, titleWord);
        const ReadOnlyFile data(programFolder.path(file));
        QVERIFY(data.isOpen());
        // rowid order makes the first matching title the one stored first in the table.
        const QList<QVariantList> topics = data.rows("SELECT tit, memo FROM Ajuda ORDER BY rowid");
        // Matches the word anywhere in the title, ignoring case; only the first match is checked.
        const auto topic = std::find_if(topics.begin(), topics.end(), [&](const QVariantList& row) {
            return row[0].toString().contains(titleWord, Qt::CaseInsensitive);
        });
        QVERIFY(topic != topics.end());
        // The topic's readable text must exceed 400 characters; the failure message names the
        // topic.
        QVERIFY2(textOf((*topic)[1]).size() > 400, qPrintable((*topic)[0].toString()));
    }

    // Rich text is 7-bit RTF whose accents, written as Windows-1252 escapes, read back.
    void richTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("accentedWord");
        for (const QString& file : contractFiles) {
            QTest::addRow("%s Ajuda", qPrintable(file)) << file << "SELECT memo FROM Ajuda"
                                                        << "página";
            // An empty word is contained in any string, so Textos rows are checked only for being
            // 7-bit and non-empty.
            QTest::addRow("%s Textos", qPrintable(file)) << file << "SELECT textos FROM Textos"
                                                         << "";
        }
        QTest::newRow("apontamentos") << "Bancos_Dados/apontamentos.mdb"
                                      << "SELECT Memo FROM Table2"
                                      << "anotação";
    }

    void richTexts()
    {
        QFETCH(QString, file);
        QFETCH(QString, select);
        QFETCH(QString, accentedWord);
        const ReadOnlyFile data(programFolder.path(file));
        QVERIFY(data.isOpen());
        QString allText;
        for (const QVariantList& row : data.rows(select)) {
            const QString rtf = row[0].toString();
            // Every character must be below 0x80, so accents can only appear through RTF escapes.
            QVERIFY(
                std::all_of(rtf.begin(), rtf.end(), [](QChar c) { return c.unicode() < 0x80; }));
            const QString text = platform::rtf::plainTextOfRtf(rtf);
            // Text made only of whitespace counts as empty.
            QVERIFY(!text.trimmed().isEmpty());
            allText += text;
        }
        // The word is sought in all rows joined, so any one row may hold it; with no rows the text
        // stays empty and a non-empty word fails.
        QVERIFY(allText.contains(accentedWord));
    }

    // The register's transfer workbook: both sheets, the eleven transferred names in row 1
    // (their order is free) and nothing below them.
    void registerWorkbook_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("Importa") << "Importa";
        QTest::newRow("Exporta") << "Exporta";
    }

    void registerWorkbook()
    {
        QFETCH(QString, sheet);
        QString error;
        const std::optional<platform::workbook::Workbook> book = platform::workbook::Workbook::open(
            programFolder.path(QStringLiteral("Morvik/Importar do Excel.xlsx")), &error);
        // A failed open leaves an empty optional, and error is printed as the reason; the sheet
        // read below is checked the same way.
        QVERIFY2(book, qPrintable(error));
        const std::optional<platform::workbook::SheetTable> table = book->readSheet(sheet, &error);
        QVERIFY2(table, qPrintable(error));
        QStringList fields = table->fields;
        // Sorting makes the comparison ignore column order; the expected list is already sorted.
        fields.sort();
        QCOMPARE(fields,
                 (QStringList{"codigo", "datadoc", "emitido", "formato", "grupo", "nossonum",
                              "numcopias", "revisaonum", "setor", "tipodoc", "titulodoc"}));
        // No data row may follow the header row.
        QCOMPARE(table->recordCount(), 0);
    }

    // Each register report runs on the shipped register template: the engine reads its layout
    // and its queries find the register's tables and fields.
    void registerReports_data()
    {
        QTest::addColumn<QString>("layout");
        for (const char* name : {"Recebimentos", "Remessas", "Desenvolvimento", "Exportar"})
            QTest::newRow(name) << QStringLiteral("PlanilhasServenta/%1.rpt").arg(name);
    }

    void registerReports()
    {
        QFETCH(QString, layout);
        // The PDF is written in the fixture's root folder.
        const QString pdf = programFolder.root() + QStringLiteral("/relatorio.pdf");
        platform::report::ReportEngine engine;
        // All four layouts run on the same data file, 000.mdb; a false result from writePdf is
        // reported with the engine's last error.
        QVERIFY2(engine.writePdf(programFolder.path(QStringLiteral("Bancos_Dados/000.mdb")),
                                 programFolder.path(layout), pdf),
                 qPrintable(engine.lastError()));
        // A non-empty file confirms that output was written.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

} // namespace tst_shipped_files

SERVENTA_TEST_WIDGETS_MAIN(tst_shipped_files, ShippedFilesTest)
#include "tst_shipped_files.moc"
