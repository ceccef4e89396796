// The page window's tools beside its calendar: the search in the page shown, the page models
// panel, and the load of an RTF file into the page.

#include "diary/DiaryFiles.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/ErrorReports.h"
#include "diary/PageFind.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/longtext/LongParagraphs.h"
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
    // Only letters make up an RTF control word, so a digit ends it. In "\pict1" the word is still
    // "pict".
    const auto isWordLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    // The bound i + 1 < size means a backslash in the last position is never examined, since no
    // word can follow it.
    for (qsizetype i = 0; i + 1 < rtf.size(); ++i) {
        if (rtf[i] != u'\\')
            continue;
        qsizetype end = i + 1;
        while (end < rtf.size() && isWordLetter(rtf[end]))
            ++end;
        // Only the whole word counts. "\pictscalex" yields the word "pictscalex" and is not taken
        // as a picture, while "\pict" followed by a digit, space or brace is.
        if (QStringView(rtf).sliced(i + 1, end - i - 1) == u"pict")
            return true;
        // Past the word, or past the escaped character (a backslash included).
        i = end == i + 1 ? i + 1 : end - 1;
    }
    return false;
}

} // namespace

// Only plain text is looked at, so a page holding formatting but no characters counts as empty and
// the overwrite questions are skipped for it.
bool DiaryPageWindow::isPageEmpty() const
{
    return pageBox->document()->toPlainText().isEmpty();
}

bool DiaryPageWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchWordBox) {
        // The search box's Enter presses "Ago&ra", as the default button of the box would.
        if (event->type() == QEvent::FocusIn) {
            // Selecting everything on focus lets a new search word replace the old one as it is
            // typed.
            searchWordBox->selectAll();
            searchPageButton->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            searchPageButton->setDefault(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                searchPage();
                // Returning true consumes the key, so Enter never reaches the search box as a new
                // line.
                return true;
            }
        }
    } else if (watched == modelBox && event->type() == QEvent::KeyPress) {
        // Any key press turns "Atualizar" on, even keys that change nothing, such as arrows. The
        // press is not consumed and still reaches the model box.
        saveModelButton->setEnabled(true);
    }
    return QWidget::eventFilter(watched, event);
}

void DiaryPageWindow::searchPage()
{
    const QString word = searchWordBox->toPlainText();
    if (word.isEmpty()) {
        platform::showMessage(texts::NoSearchText, DiaryTitle, platform::PromptIcon::Information);
        searchWordBox->setFocus();
        return;
    }
    // A pass that ended with no hit starts again from the top of the page, forgetting that it
    // found anything.
    if (searchFrom == -1) {
        searchFoundAny = false;
        searchFrom = 0;
    } else if (searchFoundAny) {
        // After a hit, searchFrom holds where that hit began, so the word's length steps past it.
        // For "dia" found at 10, searchFrom is 10 and the next search starts at 13.
        searchFrom += static_cast<int>(word.size());
    }
    const QTextCursor hit = pageBox->document()->find(
        word, searchFrom, findFlags(wholeWordCheck->isChecked(), matchCaseCheck->isChecked()));
    if (hit.isNull()) {
        // The message separates a pass that ended after at least one hit from a text that never
        // occurs in the page.
        platform::showMessage(searchFoundAny ? texts::SearchEnded : texts::TextNotFound, DiaryTitle,
                              platform::PromptIcon::Information);
        // The -1 makes the next search a new pass, and the cursor goes back to the start of the
        // page.
        searchFrom = -1;
        QTextCursor start(pageBox->document());
        pageBox->setTextCursor(start);
    } else {
        searchFrom = hit.selectionStart();
        searchFoundAny = true;
        pageBox->setTextCursor(hit);
    }
    pageBox->setFocus();
}

void DiaryPageWindow::loadRtfFile()
{
    // An empty page is filled without asking. Otherwise, any answer but Ok leaves the page as it
    // is.
    if (!isPageEmpty() &&
        platform::showMessage(texts::RtfOverwrites, DiaryTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel,
                              platform::keepsDataOnEnter) != platform::PromptAnswer::Ok)
        return;
    const QString chosen = platform::prompt().openFileName(
        {{}, QStringLiteral("Arquivos Rich Text Format (*.rtf)"), {}, {}});
    // With no file chosen, the page stays as it is.
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showMessage(texts::RtfNotFound);
        return;
    }
    // The size is checked before reading, so a file over 20 MiB is never read into memory. It is
    // reported as not fit for a page.
    if (file.size() > largestRtfFile) {
        platform::showMessage(texts::NotRtf);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        platform::showMessage(texts::RtfError.arg(57));
        close();
        return;
    }
    const QString rtf = platform::rtf::decodeRtfFile(bytes);
    // The decoded text must pass the RTF check before the page is touched, so a failed check
    // leaves the page as it was.
    if (!platform::rtf::isRtf(rtf)) {
        platform::showMessage(texts::NotRtf);
        return;
    }
    // Not under the guard: the page counts as edited.
    platform::rtf::showRtf(rtf, *pageBox->document());
    // The picture check runs after the page is filled, so the note about dropped pictures comes
    // after the text is already shown.
    if (holdsPictures(rtf))
        platform::showMessage(texts::PicturesNotKept, {}, platform::PromptIcon::Information);
}

void DiaryPageWindow::makeModelsPanel()
{
    using namespace shell::kit;
    // The navigator takes the row up to "Exibir", so that its buttons leave the count room.
    modelsData = new platform::db::DataNavigator(QStringLiteral("Data1"), modelsFrame);
    // Places are given in twips, inside the models frame.
    setGeometryTwips(modelsData, 120, 340, 2490, 330);
    showModelsButton = button(modelsFrame, QStringLiteral("Command2"), QStringLiteral("Exi&bir"),
                              QStringLiteral("Abre o formulário dos modelos de Zefira"));
    setGeometryTwips(showModelsButton, 2640, 360, 855, 315);
    copyModelButton = button(modelsFrame, QStringLiteral("Command3"), QStringLiteral("Carregar"),
                             QStringLiteral("Carrega o modelo no Zefira ativo"));
    setGeometryTwips(copyModelButton, 2040, 820, 1335, 315);
    newModelButton = button(modelsFrame, QStringLiteral("Command4"), QStringLiteral("Criar novo"),
                            QStringLiteral("Abre o formulário dos modelos em página vazia"));
    setGeometryTwips(newModelButton, 240, 820, 1335, 315);
    saveModelButton = button(modelsFrame, QStringLiteral("Command5"), QStringLiteral("Atualizar"),
                             QStringLiteral("Atualiza as edições do modelo ativo"));
    setGeometryTwips(saveModelButton, 2040, 1200, 1335, 315);
    deleteModelButton = button(modelsFrame, QStringLiteral("Command6"), QStringLiteral("Deletar"),
                               QStringLiteral("Deleta o modelo ativo"));
    setGeometryTwips(deleteModelButton, 240, 1200, 1335, 315);
    // The four commands stay off until "Exibir" opens the panel.
    for (QPushButton* command :
         {copyModelButton, newModelButton, saveModelButton, deleteModelButton})
        command->setEnabled(false);
    connect(showModelsButton, &QPushButton::clicked, this, &DiaryPageWindow::toggleModelsPanel);
    connect(copyModelButton, &QPushButton::clicked, this, &DiaryPageWindow::copyModelIntoPage);
    connect(newModelButton, &QPushButton::clicked, this, &DiaryPageWindow::newModel);
    connect(saveModelButton, &QPushButton::clicked, this, &DiaryPageWindow::saveModel);
    connect(deleteModelButton, &QPushButton::clicked, this, &DiaryPageWindow::deleteModel);
    // Both a move between rows and a reload of the rows update the navigator's caption.
    connect(modelsData->control(), &platform::db::DataControl::repositioned, this,
            &DiaryPageWindow::onModelMoved);
    connect(modelsData->control(), &platform::db::DataControl::rowsReset, this,
            &DiaryPageWindow::onModelMoved);
}

bool DiaryPageWindow::prepareModels()
{
    // The navigator stays off until the panel is opened.
    modelsData->setEnabled(false);
    const QString path = files::programFile(files::Models);
    platform::db::OpenOptions options;
    options.requirements = {{files::ModelsTable, {files::ModelField}}};
    // Checked whole like the diary, so that a damaged model is refused here, once.
    options.checkWhole = true;
    platform::db::OpenError error;
    const platform::db::Database models = files::openFile(path, options, &error, &modelsReadOnly);
    if (!models.isOpen()) {
        // When the file did not open, "Exibir" is turned off so the panel cannot be shown with no
        // rows behind it.
        showModelsButton->setEnabled(false);
        reportError(QStringLiteral(" Ocorreu um eero enquanto carregava o Diário!!"),
                    QStringLiteral("Form_Load"), shell::errorInfoOf(error, path));
        return false;
    }
    // A model shown from a file that can only be read is not edited, so that no edit waits for a
    // write that cannot be made.
    if (!modelsReadOnly.isEmpty()) {
        modelsFrame->setTitle(modelsFrame->title() + files::ReadOnlyMark);
        modelBox->setReadOnly(true);
    }
    platform::db::DataControl* control = modelsData->control();
    if (!control->setDatabase(models))
        return false;
    // A model edited and not yet saved is written when the page window closes.
    control->writePendingOnClose(this);
    // The model box is bound to the model field. Its event filter lets typing in it turn
    // "Atualizar" on.
    platform::rtf::RichTextBinding::bind(modelBox, control, files::ModelField);
    modelBox->installEventFilter(this);
    control->setTable(files::ModelsTable);
    control->moveFirst();
    // After moving to the first row, the caption is set directly, so it shows a count as soon as
    // the file is open.
    onModelMoved();
    return true;
}

void DiaryPageWindow::onModelMoved()
{
    const platform::db::DataControl* control = modelsData->control();
    // An empty table shows "Arquivo vazio." in place of a count.
    if (control->recordCount() == 0) {
        modelsData->setCaption(QStringLiteral("Arquivo vazio."));
        return;
    }
    // The position is clamped at 0, so -1 still shows as 1. Row index 2 of 5 shows "  3 / 5".
    modelsData->setCaption(QStringLiteral("  %1 / %2")
                               .arg(std::max(control->position(), 0) + 1)
                               .arg(control->recordCount()));
}

void DiaryPageWindow::toggleModelsPanel()
{
    // The button's own text records whether the panel is open: "Exi&bir" means it is closed.
    if (showModelsButton->text() == QLatin1String("Exi&bir")) {
        showModelsButton->setText(QStringLiteral("Fec&har"));
        modelsData->setEnabled(true);
        modelBox->show();
        modelBox->raise();
        // "Atualizar" stays off when the panel opens; a key press in the model box or a new model
        // turns it on.
        for (QPushButton* command : {copyModelButton, newModelButton, deleteModelButton})
            command->setEnabled(true);
    } else {
        closeModelsPanel();
    }
}

void DiaryPageWindow::closeModelsPanel()
{
    // All four commands and the navigator are turned off, but "Exibir" stays enabled so the panel
    // can be opened again.
    showModelsButton->setText(QStringLiteral("Exi&bir"));
    modelBox->hide();
    for (QPushButton* command :
         {copyModelButton, newModelButton, saveModelButton, deleteModelButton})
        command->setEnabled(false);
    modelsData->setEnabled(false);
}

void DiaryPageWindow::copyModelIntoPage()
{
    // Only the model's plain text is taken, so its formatting does not reach the page.
    const QString model = platform::text::plainText(*modelBox->document());
    if (!isPageEmpty()) {
        if (platform::showMessage(texts::ModelOverwrites, DiaryTitle,
                                  platform::PromptIcon::Question, platform::PromptButtons::OkCancel,
                                  platform::keepsDataOnEnter) != platform::PromptAnswer::Ok)
            return;
    } else if (!model.isEmpty()) {
        platform::showMessage(texts::ModelCopied);
    }
    // When both the page and the model are empty there is nothing to replace, and the page is not
    // written.
    if (!isPageEmpty() || !model.isEmpty())
        platform::text::setPlainText(*pageBox, model);
    // The panel closes after a copy, and also when nothing was copied. Only Cancel on the question
    // keeps it open.
    closeModelsPanel();
}

bool DiaryPageWindow::modelsWritable()
{
    // The three commands that write models call this first, so none of them writes to a file that
    // can only be read.
    if (modelsReadOnly.isEmpty())
        return true;
    platform::showMessage(texts::ModelsNotChanged.arg(modelsReadOnly), DiaryTitle,
                          platform::PromptIcon::Exclamation);
    return false;
}

void DiaryPageWindow::newModel()
{
    if (!modelsWritable())
        return;
    // The button is enabled before the write, so the new, empty model can be saved once the user
    // types into it.
    saveModelButton->setEnabled(true);
    platform::db::DataControl* control = modelsData->control();
    // The new row is written at once with an empty model. A failed write is reported, and focus
    // still moves to the model box.
    control->addNew();
    control->setValue(files::ModelField, QString());
    if (!control->update())
        reportError(QStringLiteral("Ocorreu um erro ao gravar o modelo!!"),
                    QStringLiteral("Command4_Click"), {control->lastError(), 0});
    modelBox->setFocus();
}

void DiaryPageWindow::saveModel()
{
    if (!modelsWritable())
        return;
    // The button is turned off before the write and on again only if the write fails, so a failed
    // save can be tried again.
    saveModelButton->setEnabled(false);
    platform::db::DataControl* control = modelsData->control();
    if (!control->update()) {
        saveModelButton->setEnabled(true);
        reportError(QStringLiteral("Ocorreu um erro ao gravar o modelo!!"),
                    QStringLiteral("Command5_Click"), {control->lastError(), 0});
    }
}

void DiaryPageWindow::deleteModel()
{
    if (!modelsWritable())
        return;
    platform::db::DataControl* control = modelsData->control();
    // This command never takes the count below two: with 3 rows a delete leaves 2, and with 2 it
    // is refused.
    if (control->recordCount() < 3) {
        platform::showMessage(texts::LastModels);
        return;
    }
    if (platform::showMessage(texts::DeleteModel, DiaryTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel,
                              platform::keepsDataOnEnter) != platform::PromptAnswer::Ok)
        return;
    // The busy pointer lasts until the method returns, covering the delete, the refresh and the
    // move.
    const platform::BusyPointer busy;
    if (!control->deleteCurrent()) {
        reportError(QStringLiteral("Ocorreu um erro ao deletar o modelo!!"),
                    QStringLiteral("Command6_Click"), {control->lastError(), 0});
        return;
    }
    // After the delete, the rows are read again and the first one becomes current, so the box
    // shows a model that still exists.
    control->refresh();
    control->moveFirst();
}

} // namespace diary
