// The page window's tools beside its calendar: the search in the page shown, the page models
// panel, and the load of an RTF file into the page.

#include "diary/DiaryFiles.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPage.h"
#include "diary/ErrorReports.h"
#include "diary/PageFind.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBinding.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/window/MousePointer.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace diary {

namespace {

using shell::setGeometryTwips;

// Larger files are refused as not fit for a page.
constexpr qint64 largestRtfFile = 20 * 1024 * 1024;

// Whether the RTF holds a picture: a \pict control word, which pages do not keep. An escaped
// backslash ("\\pict" in the text) is text, not a control word.
bool holdsPictures(const QString& rtf)
{
    // RTF control words are ASCII letters only, so a digit, space or symbol ends the word.
    const auto isWordLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    // Stops one short of the end: a backslash as the last character has nothing after it to read.
    for (qsizetype i = 0; i + 1 < rtf.size(); ++i) {
        if (rtf[i] != u'\\')
            continue;
        // For "\\pict", at i = 0 the next character is a backslash, so end stays 1, i becomes 1
        // and the loop moves on to p; for "\b x", end is 2 and the loop resumes at the space.
        qsizetype end = i + 1;
        while (end < rtf.size() && isWordLetter(rtf[end]))
            ++end;
        // The whole word must be pict: \pictx is another word and does not match, while \pict
        // followed by a digit or a space does.
        if (QStringView(rtf).sliced(i + 1, end - i - 1) == u"pict")
            return true;
        // Past the word, or past the escaped character (a backslash included).
        i = end == i + 1 ? i + 1 : end - 1;
    }
    return false;
}

} // namespace

bool frmDiary::isPageEmpty() const
{
    // Empty means no characters at all; a page holding only formats counts as empty.
    return rtfText->document()->toPlainText().isEmpty();
}

bool frmDiary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtWord) {
        // The search box's Enter presses "Ago&ra", as the default button of the box would.
        if (event->type() == QEvent::FocusIn) {
            txtWord->selectAll();
            cmdSearchCurrDiary->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            cmdSearchCurrDiary->setDefault(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdSearchCurrDiary_Click();
                // Consumed, so Enter never adds a line to the search word.
                return true;
            }
        }
    } else if (watched == RichTextBox1 && event->type() == QEvent::KeyPress) {
        // Any key in the models box, arrows included, enables Atualizar.
        Command5->setEnabled(true);
    }
    return QWidget::eventFilter(watched, event);
}

void frmDiary::cmdSearchCurrDiary_Click()
{
    const QString word = txtWord->toPlainText();
    if (word.isEmpty()) {
        platform::showMessage(texts::NoSearchText, DiaryTitle, platform::PromptIcon::Information);
        txtWord->setFocus();
        return;
    }
    // -1 starts a new search at the page's start; after a hit the next search begins past it, so a
    // hit at 10 for a 4-letter word resumes at 14.
    if (lngSearchPos == -1) {
        blnSearchFound = false;
        lngSearchPos = 0;
    } else if (blnSearchFound) {
        // Only a miss resets the position, so a word changed after a hit is still searched from
        // after the old hit.
        lngSearchPos += static_cast<int>(word.size());
    }
    const QTextCursor hit = rtfText->document()->find(
        word, lngSearchPos, findFlags(chkWholeWord->isChecked(), chkMatchCase->isChecked()));
    // A miss after a hit means there are no more; a miss on the first try means none at all.
    // Either way the next click starts again from the top.
    if (hit.isNull()) {
        platform::showMessage(blnSearchFound ? texts::SearchEnded : texts::TextNotFound, DiaryTitle,
                              platform::PromptIcon::Information);
        lngSearchPos = -1;
        QTextCursor start(rtfText->document());
        rtfText->setTextCursor(start);
    } else {
        lngSearchPos = hit.selectionStart();
        blnSearchFound = true;
        rtfText->setTextCursor(hit);
    }
    rtfText->setFocus();
}

void frmDiary::Command1_Click()
{
    // A page with text is replaced only after an OK; an empty page is replaced without asking.
    if (!isPageEmpty() &&
        platform::showMessage(texts::RtfOverwrites, DiaryTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel, 1) != platform::PromptAnswer::Ok)
        return;
    const QString chosen = platform::prompt().openFileName(
        {{}, QStringLiteral("Arquivos Rich Text Format (*.rtf)"), {}, {}});
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showMessage(texts::RtfNotFound);
        return;
    }
    // Checked before reading, so a file over 20 MiB is refused without being read into memory.
    if (file.size() > largestRtfFile) {
        platform::showMessage(texts::NotRtf);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        platform::showMessage(texts::RtfError.arg(57));
        // close() sends this window a close event, so closeEvent's save question still runs when
        // the page has unsaved edits.
        close();
        return;
    }
    const QString rtf = platform::rtf::decodeRtfFile(bytes);
    // Anything that is not RTF leaves the page as it was.
    if (!platform::rtf::isRtf(rtf)) {
        platform::showMessage(texts::NotRtf);
        return;
    }
    // Not under the guard: the page counts as edited.
    platform::rtf::readRtf(rtf, *rtfText->document());
    // The load has already happened; the message only tells that the file's pictures are not kept.
    if (holdsPictures(rtf))
        platform::showMessage(texts::PicturesNotKept, {}, platform::PromptIcon::Information);
}

void frmDiary::makeModelsPanel()
{
    using namespace shell::kit;
    // The navigator takes the row up to "Exibir", so that its buttons leave the count room.
    Data1 = new platform::db::DataNavigator(QStringLiteral("Data1"), Frame1);
    setGeometryTwips(Data1, 120, 340, 2490, 330);
    Command2 = button(Frame1, QStringLiteral("Command2"), QStringLiteral("Exibir"),
                      QStringLiteral("Abre o formulário dos modelos de Zefira"));
    setGeometryTwips(Command2, 2640, 360, 855, 315);
    Command3 = button(Frame1, QStringLiteral("Command3"), QStringLiteral("Carregar"),
                      QStringLiteral("Carrega o modelo no Zefira ativo"));
    setGeometryTwips(Command3, 2040, 820, 1335, 315);
    Command4 = button(Frame1, QStringLiteral("Command4"), QStringLiteral("Criar novo"),
                      QStringLiteral("Abre o formulário dos modelos em página vazia"));
    setGeometryTwips(Command4, 240, 820, 1335, 315);
    Command5 = button(Frame1, QStringLiteral("Command5"), QStringLiteral("Atualizar"),
                      QStringLiteral("Atualiza as edições do modelo ativo"));
    setGeometryTwips(Command5, 2040, 1200, 1335, 315);
    Command6 = button(Frame1, QStringLiteral("Command6"), QStringLiteral("Deletar"),
                      QStringLiteral("Deleta o modelo ativo"));
    setGeometryTwips(Command6, 240, 1200, 1335, 315);
    // Only Exibir works until the panel is shown; Command2_Click turns on the rest.
    for (QPushButton* command : {Command3, Command4, Command5, Command6})
        command->setEnabled(false);
    connect(Command2, &QPushButton::clicked, this, &frmDiary::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDiary::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmDiary::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmDiary::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmDiary::Command6_Click);
    // Moves between the models' rows and reloads of them both refresh the navigator's count
    // caption.
    connect(Data1->control(), &platform::db::DataControl::repositioned, this,
            &frmDiary::Data1_Reposition);
    connect(Data1->control(), &platform::db::DataControl::rowsReset, this,
            &frmDiary::Data1_Reposition);
}

bool frmDiary::prepareModels()
{
    // The navigator stays off until the panel is shown.
    Data1->setEnabled(false);
    const QString path = files::programFile(files::Models);
    platform::db::OpenOptions options;
    // The file must hold the models table with the model field, or the open fails.
    options.requirements = {{files::ModelsTable, {files::ModelField}}};
    platform::db::OpenError error;
    const platform::db::Database models = platform::db::Database::open(path, options, &error);
    if (!models.isOpen()) {
        // Without the models file, Exibir is turned off, so the panel cannot be opened in this
        // window.
        Command2->setEnabled(false);
        reportError(QStringLiteral(" Ocorreu um eero enquanto carregava o Diário!!"),
                    QStringLiteral("Form_Load"), shell::errorInfoOf(error, path));
        return false;
    }
    platform::db::DataControl* control = Data1->control();
    // A failed setDatabase returns without a report.
    if (!control->setDatabase(models))
        return false;
    // A model edited and not yet saved is written when the page window closes.
    control->writePendingOnClose(this);
    // The models box shows and edits the model field of the current row.
    platform::rtf::RichTextBinding::bind(RichTextBox1, control, files::ModelField);
    RichTextBox1->installEventFilter(this);
    control->setTable(files::ModelsTable);
    // The first model becomes current, and the caption is set at once rather than waiting for a
    // signal.
    control->moveFirst();
    Data1_Reposition();
    return true;
}

void frmDiary::Data1_Reposition()
{
    const platform::db::DataControl* control = Data1->control();
    if (control->recordCount() == 0) {
        Data1->setCaption(QStringLiteral("Arquivo vazio."));
        return;
    }
    // The position counts from 0 and is clamped at 0, then shown from 1: position 2 of 5 rows
    // reads "  3 / 5".
    Data1->setCaption(QStringLiteral("  %1 / %2")
                          .arg(std::max(control->position(), 0) + 1)
                          .arg(control->recordCount()));
}

void frmDiary::Command2_Click()
{
    // The button's caption is its state: Exibir opens the panel, Fechar closes it.
    if (Command2->text() == QLatin1String("Exibir")) {
        Command2->setText(QStringLiteral("Fechar"));
        Data1->setEnabled(true);
        RichTextBox1->show();
        RichTextBox1->raise();
        // Atualizar stays off until a key press in the models box or a new model gives it
        // something to write.
        for (QPushButton* command : {Command3, Command4, Command6})
            command->setEnabled(true);
    } else {
        closeModelsPanel();
    }
}

void frmDiary::closeModelsPanel()
{
    Command2->setText(QStringLiteral("Exibir"));
    RichTextBox1->hide();
    for (QPushButton* command : {Command3, Command4, Command5, Command6})
        command->setEnabled(false);
    Data1->setEnabled(false);
}

void frmDiary::Command3_Click()
{
    // Taken as plain text, so the model's formatting does not reach the page.
    const QString model = RichTextBox1->toPlainText();
    if (!isPageEmpty()) {
        if (platform::showMessage(texts::ModelOverwrites, DiaryTitle,
                                  platform::PromptIcon::Question, platform::PromptButtons::OkCancel,
                                  1) != platform::PromptAnswer::Ok)
            return;
    } else if (!model.isEmpty()) {
        platform::showMessage(texts::ModelCopied);
    }
    // Nothing changes only when both page and model are empty; otherwise the page gets the model,
    // and rtfText_Change marks it edited.
    if (!isPageEmpty() || !model.isEmpty())
        rtfText->setPlainText(model);
    // The panel closes in every case that gets this far.
    closeModelsPanel();
}

void frmDiary::Command4_Click()
{
    Command5->setEnabled(true);
    platform::db::DataControl* control = Data1->control();
    control->addNew();
    // A new model starts empty and is written at once, so it is a row before anything is typed.
    control->setValue(files::ModelField, QString());
    if (!control->update())
        reportError(QStringLiteral("Ocorreu um erro ao gravar o modelo!!"),
                    QStringLiteral("Command4_Click"), {control->lastError(), 0});
    RichTextBox1->setFocus();
}

void frmDiary::Command5_Click()
{
    // Turned off before writing and back on only on failure, so a failed write can be tried again.
    Command5->setEnabled(false);
    platform::db::DataControl* control = Data1->control();
    if (!control->update()) {
        Command5->setEnabled(true);
        reportError(QStringLiteral("Ocorreu um erro ao gravar o modelo!!"),
                    QStringLiteral("Command5_Click"), {control->lastError(), 0});
    }
}

void frmDiary::Command6_Click()
{
    platform::db::DataControl* control = Data1->control();
    // At least two models must remain: with 3 rows one may be deleted, with 2 the delete is
    // refused.
    if (control->recordCount() < 3) {
        platform::showMessage(texts::LastModels);
        return;
    }
    if (platform::showMessage(texts::DeleteModel, DiaryTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel, 1) != platform::PromptAnswer::Ok)
        return;
    // The busy pointer lasts until the method returns.
    const platform::BusyPointer busy;
    if (!control->deleteCurrent()) {
        reportError(QStringLiteral("Ocorreu um erro ao deletar o modelo!!"),
                    QStringLiteral("Command6_Click"), {control->lastError(), 0});
        return;
    }
    // After a delete the rows are reloaded and the first model becomes current.
    control->refresh();
    control->moveFirst();
}

} // namespace diary
