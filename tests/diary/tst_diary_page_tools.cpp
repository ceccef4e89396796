#include "DiaryFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/richtext/RichTextBox.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace tst_diary_page_tools {

using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

const QString title = QStringLiteral(" Talvoran Zefira");

QString pageRtf(const QString& text)
{
    return QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(text);
}

QPushButton* button(diary::DiaryPageWindow* page, const char* name)
{
    return page->findChild<QPushButton*>(QLatin1String(name));
}

int models(DiaryFixture& diary)
{
    return querySingle(diary.path(QStringLiteral("modelosd.mdb")),
                       QStringLiteral("SELECT count(*) FROM \"Table\""))
        .toInt();
}

QString writeFile(DiaryFixture& diary, const QString& name, const QByteArray& bytes)
{
    const QString path = diary.path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class DiaryPageToolsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void searchWalksThroughTheHits();
    void searchWithoutTextOrHit();
    void searchOptions_data();
    void searchOptions();
    void loadRtfFile_data();
    void loadRtfFile();
    void modelsPanelOpensAndCloses();
    void modelCopiedIntoThePage();
    void newModelIsSavedAndDeleteKeepsTwo();
    void modelEditIsWrittenWhenThePageCloses();

  private:
    diary::DiaryPageWindow* pageWith(const QString& text);
    void search(diary::DiaryPageWindow* page, const QString& word);
    std::unique_ptr<DiaryFixture> diary;
};

void DiaryPageToolsTest::init()
{
    diary = std::make_unique<DiaryFixture>();
    QVERIFY(diary->isValid());
    diary->start();
    QVERIFY(diary->program().mainWindow());
}

void DiaryPageToolsTest::cleanup()
{
    const int unanswered = diary->prompt().pending();
    diary.reset();
    QCOMPARE(unanswered, 0);
}

diary::DiaryPageWindow* DiaryPageToolsTest::pageWith(const QString& text)
{
    if (!text.isEmpty())
        diary->addPage(QDate::currentDate(), pageRtf(text));
    return diary->openPage();
}

void DiaryPageToolsTest::search(diary::DiaryPageWindow* page, const QString& word)
{
    page->searchBox()->setPlainText(word);
    QTest::mouseClick(button(page, "cmdSearchCurrDiary"), Qt::LeftButton);
}

void DiaryPageToolsTest::searchWalksThroughTheHits()
{
    diary::DiaryPageWindow* page = pageWith(QStringLiteral("obra nova, obras e obra antiga"));
    const QList<int> hits{0, 11, 19};
    for (const int hit : hits) {
        search(page, QStringLiteral("obra"));
        QCOMPARE(page->page()->textCursor().selectionStart(), hit);
        QCOMPARE(page->page()->textCursor().selectedText(), QStringLiteral("obra"));
    }
    diary->prompt().answer(PromptAnswer::Ok);
    search(page, QStringLiteral("obra"));
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Final da procura!!"));
    QCOMPARE(diary->prompt().last().icon, PromptIcon::Information);
    QCOMPARE(diary->prompt().last().title, title);
    QCOMPARE(page->page()->textCursor().position(), 0);
    search(page, QStringLiteral("obra"));
    QCOMPARE(page->page()->textCursor().selectionStart(), 0);

    // The next search starts at the hit plus the length of the text now in the box: past the
    // only place of this longer text.
    diary->prompt().answer(PromptAnswer::Ok);
    search(page, QStringLiteral("obras e obra antiga"));
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Final da procura!!"));
    QVERIFY(!page->unsavedEdits);
}

void DiaryPageToolsTest::searchWithoutTextOrHit()
{
    diary::DiaryPageWindow* page = pageWith(QStringLiteral("laje [1] (a*b)"));
    diary->prompt().answer(PromptAnswer::Ok);
    search(page, QString());
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("Entre com a palavra ou frase a ser procurada!!"));
    QCOMPARE(page->focusWidget(), page->searchBox());

    search(page, QStringLiteral("(a*b)"));
    QCOMPARE(page->page()->textCursor().selectedText(), QStringLiteral("(a*b)"));
    diary->prompt().answer(PromptAnswer::Ok);
    diary->prompt().answer(PromptAnswer::Ok);
    search(page, QStringLiteral("viga"));
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Final da procura!!"));
    search(page, QStringLiteral("viga"));
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Texto não encontrado!!"));
    QCOMPARE(page->page()->textCursor().position(), 0);
    QVERIFY(!page->page()->textCursor().hasSelection());
}

void DiaryPageToolsTest::searchOptions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("firstHit"); // -1: none
    QTest::newRow("neither, case ignored") << "Obra" << false << false << 0;
    QTest::newRow("whole word skips obras") << "obra" << true << false << 13;
    QTest::newRow("case skips obras") << "Obra" << false << true << 13;
    QTest::newRow("both") << "Obra" << true << true << 13;
    QTest::newRow("both, none") << "Obras" << true << true << -1;
}

void DiaryPageToolsTest::searchOptions()
{
    QFETCH(QString, word);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(int, firstHit);
    diary::DiaryPageWindow* page = pageWith(QStringLiteral("obras feitas Obra"));
    page->wholeWordBox()->setChecked(wholeWord);
    page->matchCaseBox()->setChecked(matchCase);
    if (firstHit < 0)
        diary->prompt().answer(PromptAnswer::Ok);
    search(page, word);
    if (firstHit < 0)
        QCOMPARE(diary->prompt().last().text, QStringLiteral("Texto não encontrado!!"));
    else
        QCOMPARE(page->page()->textCursor().selectionStart(), firstHit);
}

void DiaryPageToolsTest::loadRtfFile_data()
{
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<QByteArray>("file"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    const QString notRtf = QStringLiteral(
        " Este não é um arquivo Rich Text Format (.rtf) ou então é muito extenso para ser "
        "aberto pelo Zefira. Tente novamente após convertê-lo para este formato através do "
        "WORD.");
    QTest::newRow("empty page takes the file")
        << QString() << QByteArray("{\\rtf1\\ansi {\\b Vistoria}\\par}") << QString() << "Vistoria";
    QTest::newRow("not rtf") << QString() << QByteArray("MZ\x90\x00 binario", 12) << notRtf
                             << QString();
    QTest::newRow("cancel keeps the page") << "Texto" << QByteArray() << QString() << "Texto";
    QTest::newRow("missing file") << QString() << QByteArray("missing") << QString() << QString();
    const QString picturesNotKept =
        QStringLiteral("As imagens do arquivo não foram carregadas: a página do Zefira guarda "
                       "somente o texto e a sua formatação.");
    QTest::newRow("picture") << QString()
                             << QByteArray("{\\rtf1\\ansi Planta{\\pict\\pngblip 89504e47}\\par}")
                             << picturesNotKept << "Planta";
    QTest::newRow("word processor's picture")
        << QString()
        << QByteArray("{\\rtf1\\ansi Planta{\\*\\shppict{\\pict\\pngblip 89}}"
                      "{\\nonshppict{\\pict\\wmetafile8 01}}\\par}")
        << picturesNotKept << "Planta";
    QTest::newRow("backslash and pict as text")
        << QString() << QByteArray("{\\rtf1\\ansi C:\\\\pict\\pictures\\par}") << QString()
        << "C:\\pict";
}

void DiaryPageToolsTest::loadRtfFile()
{
    QFETCH(QString, pageText);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QString, after);
    diary::DiaryPageWindow* page = pageWith(pageText);
    const bool missing = file == "missing";
    if (!pageText.isEmpty())
        diary->prompt().answer(PromptAnswer::Cancel);
    else if (missing)
        diary->prompt().answerFile(diary.get()->path(QStringLiteral("nada.rtf")));
    else
        diary->prompt().answerFile(writeFile(*diary, QStringLiteral("arquivo.rtf"), file));
    if (!message.isEmpty() || missing)
        diary->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(button(page, "Command1"), Qt::LeftButton);
    if (!pageText.isEmpty()) {
        QCOMPARE(diary->prompt().last().text,
                 QStringLiteral(
                     " O arquivo a abrir irá sobrescrever os dados do Zefira ativo. Continuar?"));
        QCOMPARE(diary->prompt().last().defaultButton, 1);
    } else if (missing) {
        QCOMPARE(diary->prompt().last().text,
                 QStringLiteral(" Não encontrado o arquivo no diretório de trabalho atual. Tente "
                                "localizá-lo no diretório do Talvoran Zefira."));
    } else if (!message.isEmpty()) {
        QCOMPARE(diary->prompt().last().text, message);
        QCOMPARE(diary->prompt().last().title, platform::programTitle());
    }
    QCOMPARE(page->page()->toPlainText(), after);
    QCOMPARE(page->unsavedEdits, pageText.isEmpty() && !after.isEmpty());
}

void DiaryPageToolsTest::modelsPanelOpensAndCloses()
{
    diary::DiaryPageWindow* page = pageWith({});
    auto* data = page->findChild<platform::db::DataNavigator*>(QStringLiteral("Data1"));
    QCOMPARE(data->caption(), QStringLiteral("  1 / 2"));
    QVERIFY(!data->isEnabled());
    QVERIFY(!button(page, "Command3")->isEnabled());
    auto* model = page->findChild<platform::rtf::RichTextBox*>(QStringLiteral("RichTextBox1"));
    QVERIFY(model->isHidden());

    QTest::mouseClick(button(page, "Command2"), Qt::LeftButton);
    QCOMPARE(button(page, "Command2")->text(), QStringLiteral("Fec&har"));
    QVERIFY(model->isVisible());
    QVERIFY(!model->toPlainText().isEmpty());
    QVERIFY(button(page, "Command3")->isEnabled());
    QVERIFY(button(page, "Command6")->isEnabled());
    QVERIFY(!button(page, "Command5")->isEnabled());
    data->control()->moveNext();
    QCOMPARE(data->caption(), QStringLiteral("  2 / 2"));

    QTest::mouseClick(button(page, "Command2"), Qt::LeftButton);
    QCOMPARE(button(page, "Command2")->text(), QStringLiteral("Exi&bir"));
    QVERIFY(model->isHidden());
    QVERIFY(!button(page, "Command6")->isEnabled());
}

void DiaryPageToolsTest::modelCopiedIntoThePage()
{
    diary::DiaryPageWindow* page = pageWith(QStringLiteral("Texto do dia"));
    auto* model = page->findChild<platform::rtf::RichTextBox*>(QStringLiteral("RichTextBox1"));
    QTest::mouseClick(button(page, "Command2"), Qt::LeftButton);
    diary->prompt().answer(PromptAnswer::Cancel);
    QTest::mouseClick(button(page, "Command3"), Qt::LeftButton);
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral(" O modelo irá sobrescrever os dados do Zefira ativo. Continuar?"));
    QCOMPARE(diary->prompt().last().icon, PromptIcon::Question);
    QCOMPARE(page->page()->toPlainText(), QStringLiteral("Texto do dia"));
    QVERIFY(model->isVisible());

    diary->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(button(page, "Command3"), Qt::LeftButton);
    QCOMPARE(page->page()->toPlainText(), model->toPlainText());
    QVERIFY(page->unsavedEdits);
    QVERIFY(model->isHidden());
    QCOMPARE(button(page, "Command2")->text(), QStringLiteral("Exi&bir"));
}

void DiaryPageToolsTest::newModelIsSavedAndDeleteKeepsTwo()
{
    diary::DiaryPageWindow* page = pageWith({});
    auto* data = page->findChild<platform::db::DataNavigator*>(QStringLiteral("Data1"));
    auto* model = page->findChild<platform::rtf::RichTextBox*>(QStringLiteral("RichTextBox1"));
    QTest::mouseClick(button(page, "Command2"), Qt::LeftButton);
    diary->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(button(page, "Command6"), Qt::LeftButton);
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral(" Não é possível excluir as 2 últimas anotações deste banco de dados. "
                            "Substitua os dados atuais."));
    QCOMPARE(models(*diary), 2);

    QTest::mouseClick(button(page, "Command4"), Qt::LeftButton);
    QCOMPARE(models(*diary), 3);
    QCOMPARE(data->caption(), QStringLiteral("  3 / 3"));
    QVERIFY(model->toPlainText().isEmpty());
    QVERIFY(button(page, "Command5")->isEnabled());
    QTest::keyClicks(model, QStringLiteral("Concretagem"));
    QTest::mouseClick(button(page, "Command5"), Qt::LeftButton);
    QVERIFY(!button(page, "Command5")->isEnabled());
    QCOMPARE(querySingle(diary->path(QStringLiteral("modelosd.mdb")),
                         QStringLiteral("SELECT count(*) FROM \"Table\" WHERE Memo LIKE "
                                        "'%Concretagem%'"))
                 .toInt(),
             1);

    diary->prompt().answer(PromptAnswer::Cancel);
    QTest::mouseClick(button(page, "Command6"), Qt::LeftButton);
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Deletar definitivamente o Modelo?"));
    QCOMPARE(diary->prompt().last().defaultButton, 1);
    QCOMPARE(models(*diary), 3);
    diary->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(button(page, "Command6"), Qt::LeftButton);
    QCOMPARE(models(*diary), 2);
    QCOMPARE(data->caption(), QStringLiteral("  1 / 2"));
}

void DiaryPageToolsTest::modelEditIsWrittenWhenThePageCloses()
{
    diary::DiaryPageWindow* page = pageWith({});
    auto* model = page->findChild<platform::rtf::RichTextBox*>(QStringLiteral("RichTextBox1"));
    QTest::mouseClick(button(page, "Command2"), Qt::LeftButton);
    model->moveCursor(QTextCursor::End);
    QTest::keyClicks(model, QStringLiteral(" Fiscalizado"));
    QVERIFY(button(page, "Command5")->isEnabled());
    diary->program().mainWindow()->onCloseTriggered();
    QCOMPARE(diary->program().state().openPageCount, 0);
    QCOMPARE(querySingle(diary->path(QStringLiteral("modelosd.mdb")),
                         QStringLiteral("SELECT count(*) FROM \"Table\" WHERE Memo LIKE "
                                        "'%Fiscalizado%'"))
                 .toInt(),
             1);
}

} // namespace tst_diary_page_tools

SERVENTA_TEST_WIDGETS_MAIN(tst_diary_page_tools, DiaryPageToolsTest)
#include "tst_diary_page_tools.moc"
