/*
 * Drives the file viewer window offscreen against a fresh copy of the sample database for each
 * test, checking what it lists, opens, previews and refuses. Each test calls load to fill the Docs
 * register with chosen addresses and shows the viewer, then clicks its buttons and grid cells.
 * Outside effects are captured rather than performed: desktop openings are recorded by an
 * installed opener whose success the test controls, and message boxes are answered from a script
 * whose answers must all be queued before the click and consumed by the end. Helpers resolve
 * controls by object name and abort the run when one is missing.
 */
#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentToolWindows.h"
#include "documents/FilePreview.h"
#include "documents/FileViewerWindow.h"
#include "documents/ViewerRules.h"
#include "platform/binding/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/process/ProgramStart.h"
#include "platform/window/Twips.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>

namespace tst_file_viewer {

using documents::FileViewerWindow;
using platform::PromptAnswer;
using platform::grid::DataGrid;

namespace {

// The exact texts the viewer is expected to show in its message boxes, compared against what the
// scripted prompt recorded.
const QString noAddress =
    QStringLiteral("É necessário um endereço selecionado antes de executar este comando.");
const QString notFound =
    QStringLiteral("Este arquivo não se encontra no caminho especificado ou o local é físico.");
const QString nothingLoaded =
    QStringLiteral("Não há nenhum arquivo carregado para executar este comando.");
// Grid column holding the entry's address, the one whose caption and cell button the tests use.
constexpr int addressColumn = 3;

// Builds an SQL literal: a null value becomes NULL, anything else is quoted with each apostrophe
// doubled, so d'água becomes 'd''água'.
QString sqlText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL")
                          : QStringLiteral("'%1'").arg(value.toString().replace("'", "''"));
}

} // namespace

// The file viewer driven offscreen: the desktop's opener recorded, every box scripted.
class FileViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Set by load and cleared in cleanup, so it only points at a live window between those calls.
    FileViewerWindow* window = nullptr;
    // Database the register reads; init sets it after the fixture exists, which still works
    // because the register state lambda reads this member each time it is called.
    QString path;
    // Every address handed to the desktop opener, in order, including the ones it then reports as
    // failed.
    QStringList opened;
    // Return value of the recorded opener, so a test can make the desktop fail to open.
    bool desktopOpens = true;

    // Looks a child up by object name and stops the whole run with qFatal when it is absent, so no
    // test goes on with a null pointer.
    template <typename Control = QWidget> Control* control(const QString& name) const
    {
        auto* found = window->findChild<Control*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    DataGrid* list() const { return control<DataGrid>(QStringLiteral("TDBGrid4")); }
    QPushButton* button(const char* name) const
    {
        return control<QPushButton>(QString::fromLatin1(name));
    }
    bool actionsEnabled() const
    {
        // Command1 (Visualizar) and Command10 (the information button) are switched together by
        // the viewer, so one reading stands for both; any disagreement is fatal.
        const bool view = button("Command1")->isEnabled();
        if (view != button("Command10")->isEnabled())
            qFatal("Command1 and Command10 disagree");
        return view;
    }
    QString file(const QString& name) const { return fixture->folder().path(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        // Writes into the fixture's folder, replacing any file of that name; a short write is
        // fatal, and the full path is returned for use as an address.
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return out.fileName();
    }
    QString picture(const QString& name, int height) const
    {
        // A 20-pixel-wide picture of the given height; QImage::save picks the format from the
        // name's suffix.
        QImage image(20, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (!image.save(file(name)))
            qFatal("cannot write %s", qPrintable(name));
        return file(name);
    }
    // Opens the viewer on a register whose entries keep these addresses, in this order.
    void load(const QVariantList& locals)
    {
        // Empties the register first, then adds one row per address, titled e0, e1 and so on, so
        // the grid rows follow the list's order; the rows are written before the window is fetched
        // and shown.
        QStringList statements{QStringLiteral("DELETE FROM Docs")};
        for (int entry = 0; entry < locals.size(); ++entry)
            statements << QStringLiteral("INSERT INTO Docs (titulodoc, local) VALUES ('e%1', %2)")
                              .arg(entry)
                              .arg(sqlText(locals[entry]));
        QVERIFY(runSql(path, statements));
        window = fixture->windows().window<FileViewerWindow>(documents::kinds::FileViewer);
        QVERIFY(window);
        window->show();
    }
    // Clicks the first column of the given row in section 0, which makes that entry current.
    void choose(int row) { GridDriver::clickCell(*list(), 0, row, 0); }
    void clickAddressButton(int row)
    {
        // The cell is clicked first so the row is current before its button is pressed.
        GridDriver::clickCell(*list(), 0, row, addressColumn);
        GridDriver::clickCellButton(*list(), 0, row, addressColumn);
    }
    QStringList messages() const
    {
        QStringList texts;
        // Texts of every prompt asked so far, in the order they were shown.
        for (const ScriptedPrompt::Record& record : fixture->prompt().asked())
            texts << record.text;
        return texts;
    }
    QString fileLink(const QString& local) const
    {
        // The form a local file is expected to reach the desktop opener in: the file URL of its
        // absolute path.
        return QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()).toString();
    }

  private slots:
    void init()
    {
        // A fresh fixture for each test, so no window, prompt answer or file carries over.
        fixture = std::make_unique<SuiteFixture>([this](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentToolWindows(suite, [this] {
                return documents::RegisterSheetState{path, QColor(241, 226, 139)};
            });
        });
        QVERIFY(fixture->isValid());
        path = file(QStringLiteral("Morvik/arquivos.mdb"));
        QVERIFY(QFile::copy(file(QStringLiteral("Bancos_Dados/000.mdb")), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        opened.clear();
        desktopOpens = true;
        // Replaces the real desktop opener: each address is recorded and the test's chosen result
        // is returned.
        platform::installDesktopOpener([this](const QString& address) {
            opened << address;
            return desktopOpens;
        });
    }
    void cleanup()
    {
        // Removes the recorded opener before the fixture goes, then checks that no scripted answer
        // was left unused.
        platform::installDesktopOpener({});
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        window = nullptr;
    }

    // Entries without a value in `local` stay out; an empty one is listed.
    void listsEntriesWithAnAddress()
    {
        // Four entries: a web address, a null, an empty string and a path that does not exist;
        // only the null one stays out, leaving three rows with the empty address at row 1.
        load({QStringLiteral("www.x.org"), QVariant(), QString(), QStringLiteral("/nada")});
        QCOMPARE(window->windowTitle(), QStringLiteral(" Visualizar Arquivo"));
        QCOMPARE(list()->rowCount(), 3);
        QCOMPARE(list()->cellText(1, addressColumn), QString());
        QCOMPARE(list()->column(addressColumn).caption, QStringLiteral("Endereço Eletrônico"));
        auto* navigator = control<platform::db::DataNavigator>(QStringLiteral("Data1"));
        // The navigator's caption is Projetos only on the first entry; moving to another clears
        // it.
        QCOMPARE(navigator->caption(), QStringLiteral("Projetos"));
        QVERIFY(actionsEnabled());
        QVERIFY(!button("Command2")->isVisible());
        // The missing path /nada turns both actions off; the empty address at row 1 turns them
        // back on.
        choose(2);
        QCOMPARE(navigator->caption(), QString());
        QVERIFY(!actionsEnabled());
        choose(1);
        QCOMPARE(navigator->caption(), QString());
        QVERIFY(actionsEnabled());
        QCOMPARE(control<QLineEdit>(QStringLiteral("Text1"))->text(), QString());
    }

    // Visualizar, then the address column's button, on each kind of address.
    void addressKinds_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QStringList>("expectedOpened");
        QTest::addColumn<QStringList>("expectedMessages");
        QTest::addColumn<bool>("enabled");
        // A www address is opened as http, once for Visualizar and once for the cell button, hence
        // two recorded openings.
        QTest::newRow("www") << "www.x.org" << QStringList{"http://www.x.org", "http://www.x.org"}
                             << QStringList{} << true;
        QTest::newRow("https") << "https://x" << QStringList{"https://x", "https://x"}
                               << QStringList{} << true;
        // Only lower-case http and https count as web addresses; these kinds disable both actions
        // and the clicks open nothing and say nothing.
        QTest::newRow("capital HTTP") << "HTTP://X" << QStringList{} << QStringList{} << false;
        QTest::newRow("javascript")
            << "javascript:alert(1)" << QStringList{} << QStringList{} << false;
        QTest::newRow("file url") << "file:///etc/passwd" << QStringList{} << QStringList{}
                                  << false;
        // An empty address keeps the actions on, but each of the two clicks shows the no-address
        // message, so two answers are queued.
        QTest::newRow("empty") << "" << QStringList{} << QStringList{noAddress, noAddress} << true;
    }
    void addressKinds()
    {
        QFETCH(QString, local);
        QFETCH(QStringList, expectedOpened);
        QFETCH(QStringList, expectedMessages);
        QFETCH(bool, enabled);
        // The entry is reached from another one, as the address rule runs on a change.
        load({QStringLiteral("www.y.org"), local});
        choose(1);
        QCOMPARE(actionsEnabled(), enabled);
        // Answers are queued before the clicks, one per message expected.
        for (int message = 0; message < expectedMessages.size(); ++message)
            fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        clickAddressButton(1);
        QCOMPARE(opened, expectedOpened);
        QCOMPARE(messages(), expectedMessages);
        QCOMPARE(actionsEnabled(), enabled);
    }

    void desktopThatCannotOpenIsSaid()
    {
        load({QStringLiteral("https://x")});
        // The opener now reports failure, so the viewer must say the address could not be opened.
        desktopOpens = false;
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("O endereço https://x não pôde ser aberto."));
    }

    // A file gone since the entry became current, or one that is no file, is refused with the
    // not-found message, both actions then disabled.
    void missingFileDisablesTheActions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("removed") << "removed";
    }
    void missingFileDisablesTheActions()
    {
        QFETCH(QString, kind);
        const QString removed = writeFile(QStringLiteral("some.pdf"), "x");
        // A folder is refused as soon as it becomes current; the removed file is only found
        // missing when Visualizar is clicked.
        load({kind == QLatin1String("folder") ? fixture->folder().folder() : removed});
        if (kind == QLatin1String("folder")) {
            QVERIFY(!actionsEnabled());
            return;
        }
        QVERIFY(actionsEnabled());
        // The file exists when the entry is loaded and disappears only afterwards, so the check
        // must happen at the click.
        QVERIFY(QFile::remove(removed));
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList{notFound});
        QVERIFY(!actionsEnabled());
        QVERIFY(opened.isEmpty());
    }

    void infoTellsTheCreationDate()
    {
        const QString document = writeFile(QStringLiteral("nota.pdf"), "%PDF");
        // Row 0 has an empty address, row 1 a web address and row 2 a real file, giving one
        // message each for the information button.
        load({QString(), QStringLiteral("www.x.org"), document});
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command10"), Qt::LeftButton);
        QCOMPARE(fixture->prompt().last().text, nothingLoaded);

        choose(1);
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command10"), Qt::LeftButton);
        // A web address has no file to describe, so it gets the not-found message and disables
        // both actions.
        QCOMPARE(fixture->prompt().last().text, notFound);
        QVERIFY(!actionsEnabled());

        choose(2);
        QVERIFY(actionsEnabled());
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command10"), Qt::LeftButton);
        const QFileInfo info(document);
        // The expected text is built from the same file times the viewer reads, and the box has no
        // title.
        QCOMPARE(fixture->prompt().last().text,
                 documents::viewer::creationText(info.birthTime(), info.lastModified()));
        QCOMPARE(fixture->prompt().last().title, QString());
    }

    // Scripts and launchers are opened only once confirmed with their full path.
    void codeIsConfirmedFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("script cancelled") << "instala.sh" << PromptAnswer::Cancel;
        QTest::newRow("launcher cancelled") << "abre.desktop" << PromptAnswer::Cancel;
        QTest::newRow("script confirmed") << "instala.sh" << PromptAnswer::Ok;
    }
    void codeIsConfirmedFirst()
    {
        QFETCH(QString, name);
        QFETCH(PromptAnswer, answer);
        // Both names receive the same shell script; the suffix alone decides that a confirmation
        // is asked.
        const QString script = writeFile(name, "#!/bin/sh\n");
        load({script});
        fixture->prompt().answer(answer);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        const ScriptedPrompt::Record asked = fixture->prompt().last();
        // The confirmation names the file by its absolute path in native separators, offers Ok and
        // Cancel with the second button as default, and only Ok leads to an opening.
        QVERIFY(
            asked.text.contains(QDir::toNativeSeparators(QFileInfo(script).absoluteFilePath())));
        QCOMPARE(asked.buttons, platform::PromptButtons::OkCancel);
        QCOMPARE(asked.defaultButton, 1);
        QCOMPARE(opened,
                 answer == PromptAnswer::Ok ? QStringList{fileLink(script)} : QStringList{});
    }

    void otherFilesGoToTheDesktop()
    {
        const QString document = writeFile(QStringLiteral("planta.pdf"), "%PDF");
        load({document});
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(opened, QStringList{fileLink(document)});
        // An ordinary file is opened without any prompt; only a failed opening is reported.
        QVERIFY(fixture->prompt().asked().isEmpty());
        desktopOpens = false;
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QVERIFY(fixture->prompt().last().text.startsWith(QStringLiteral("Nenhum aplicativo")));
    }

    // A picture higher than 10000 twips takes the window; "<<<<" gives it back.
    void largePreviewTakesTheWindow_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("large");
        // The row names imply 15 twips per pixel here: 666 pixels make 9990 twips and 667 make
        // 10005, on either side of the 10000 limit.
        QTest::newRow("9990 twips") << 666 << false;
        QTest::newRow("10005 twips") << 667 << true;
    }
    void largePreviewTakesTheWindow()
    {
        QFETCH(int, pixels);
        QFETCH(bool, large);
        load({picture(QStringLiteral("foto.png"), pixels)});
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QVERIFY(opened.isEmpty());
        auto* preview = control<documents::FilePreview>(QStringLiteral("OLE1"));
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->naturalSize().height(), pixels);
        // The preview reports this class name for pictures as well as rich text.
        QCOMPARE(preview->className(), QStringLiteral("Word.Document 0.8"));
        QCOMPARE(list()->isVisible(), !large);
        QCOMPARE(button("Command2")->isVisible(), large);
        QCOMPARE(window->isMaximized(), large);
        // A large preview moves up to 500 twips from the top while the list is hidden; the normal
        // position is 2400.
        QCOMPARE(preview->y(), platform::twips(large ? 500 : 2400));
        if (!large)
            return;
        // The <<<< button restores the list, the window size and the normal preview position.
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QVERIFY(list()->isVisible());
        QVERIFY(!button("Command2")->isVisible());
        QVERIFY(!window->isMaximized());
        QCOMPARE(preview->y(), platform::twips(2400));
    }

    void textsShowReadOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("box");
        // Plain text goes to a QPlainTextEdit and rich text to a QTextEdit; each row names the box
        // it should appear in and the class name the preview reports.
        QTest::newRow("plain") << "notas.txt" << QByteArray("Obra \"A\" d'água")
                               << "Obra \"A\" d'água"
                               << "Wordpad.Document.1"
                               << "previewPlainText";
        QTest::newRow("rtf") << "carta.rtf" << QByteArray("{\\rtf1 {\\b Ol\\'e1} mundo\\par}")
                             << "Olá mundo"
                             << "Word.Document 0.8"
                             << "previewText";
        // A truncated RTF still shows the text read before the damage.
        QTest::newRow("damaged rtf") << "ruim.rtf" << QByteArray("{\\rtf1 {\\b abc\\'") << "abc"
                                     << "Word.Document 0.8"
                                     << "previewText";
    }
    void textsShowReadOnly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QString, className);
        QFETCH(QString, box);
        load({writeFile(name, bytes)});
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        auto* text = control<QAbstractScrollArea>(box);
        QVERIFY(text->isVisible());
        const auto* rich = qobject_cast<QTextEdit*>(text);
        const auto* plain = qobject_cast<QPlainTextEdit*>(text);
        // Only one of the two casts succeeds, and the box found must be read-only either way.
        QVERIFY(rich ? rich->isReadOnly() : plain->isReadOnly());
        QCOMPARE(platform::text::plainText(rich ? *rich->document() : *plain->document()).trimmed(),
                 shown);
        QCOMPARE(control<documents::FilePreview>(QStringLiteral("OLE1"))->className(), className);
        QVERIFY(list()->isVisible());
    }

    // A text of megabytes on one line shows at once, wrapped to the preview's width in the
    // narrowest window: only the lines in view are laid out, and it is measured no further than
    // a screen shows.
    void largeTextShowsWrappedAtOnce()
    {
        QString words;
        // Grows a single line of numbered words until it holds at least 4 MiB of characters.
        for (int word = 0; words.size() < 4 * 1024 * 1024; ++word)
            words += QStringLiteral("palavra%1 ").arg(word);
        load({writeFile(QStringLiteral("longo.txt"), words.toUtf8())});
        // The narrowest width the window allows, so wrapping is tested where it matters most.
        window->resize(window->minimumSizeHint().width(), window->height());
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        auto* text = control<QPlainTextEdit>(QStringLiteral("previewPlainText"));
        QVERIFY(text->isVisible());
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // No horizontal scroll range means every line is wrapped to the widget's width.
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(platform::text::plainText(*text->document()), words);
        const QScreen* screen = window->screen();
        // The preview's natural height is capped near the screen's available height instead of the
        // whole text's height.
        QVERIFY(control<documents::FilePreview>(QStringLiteral("OLE1"))->naturalSize().height() <=
                screen->availableGeometry().height() + 1);
        // The blocks laid out: those in view, not the text's thousand.
        int laidOut = 0;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            laidOut += block.layout() && block.layout()->lineCount() > 0 ? 1 : 0;
        // The one-line file is held as more than a thousand blocks, yet fewer than ten of them
        // have been laid out.
        QVERIFY2(text->document()->blockCount() > 1000,
                 qPrintable(QString::number(text->document()->blockCount())));
        QVERIFY2(laidOut < 10, qPrintable(QString::number(laidOut)));
    }

    // A picture too large to decode and a damaged one are said, nothing else happens.
    void unreadablePicturesAreSaid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A bitmap header declaring 20000 x 10000 pixels with no pixels after it.
        QByteArray huge("BM");
        // Appends a value as four little-endian bytes, so le32(54) adds 0x36 followed by three
        // zero bytes.
        const auto le32 = [&huge](quint32 value) {
            for (int byte = 0; byte < 4; ++byte)
                huge.append(char((value >> (8 * byte)) & 0xff));
        };
        le32(54);
        le32(0);
        le32(54);
        le32(40);
        le32(20000);
        le32(10000);
        huge.append(char(1)).append(char(0)).append(char(24)).append(char(0));
        for (int rest = 0; rest < 6; ++rest)
            le32(0);
        // The header describes the picture but no pixel data follows it.
        QTest::newRow("200 megapixels") << huge;
        QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\n garbage");
    }
    void unreadablePicturesAreSaid()
    {
        QFETCH(QByteArray, bytes);
        // Both rows are written under the same name; the bytes alone decide how the picture fails.
        load({writeFile(QStringLiteral("grande.bmp"), bytes)});
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // The viewer reports the picture as not displayable, keeps the preview hidden and never
        // falls back to the desktop.
        QVERIFY(fixture->prompt().last().text.contains(QStringLiteral("não pôde ser exibido")));
        QVERIFY(!control(QStringLiteral("OLE1"))->isVisible());
        QVERIFY(opened.isEmpty());
    }
};

} // namespace tst_file_viewer

SERVENTA_TEST_WIDGETS_MAIN(tst_file_viewer, FileViewerTest)
#include "tst_file_viewer.moc"
