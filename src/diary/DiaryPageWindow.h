#pragma once

#include "diary/DiaryState.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;

namespace platform::db {
class DataNavigator;
}

namespace platform::rtf {
class RichTextBox;
}

namespace diary {

class DiaryMainWindow;

// A page window ("frmDiary"): the page of one day of the open diary beside a month calendar whose
// days with a page are bold. It lives in the main window's work area; any number can be open, each
// on its own day.
class DiaryPageWindow : public QWidget {
    Q_OBJECT
  public:
    DiaryPageWindow(DiaryMainWindow& main, DiaryState& state, QWidget* parent = nullptr);

    // The page has edits that are not saved.
    bool unsavedEdits = false;
    // The day whose page the window shows; the main window's save writes under it.
    QDate shownDay;
    // The day's page as the file held it when the window read or saved it; empty for no page.
    // A save writes only over this page, so that a page another program stored is not lost.
    std::optional<QString> pageAsRead;

    void onActivated();
    void onDayClicked(const QDate& dateClicked);
    // Shows the page of a day; false (after its report) when it could not be read.
    bool openDay(const QDate& day);
    // Marks the days of the calendar's shown month that have a page, and no other cell.
    void markDaysWithPages();
    void setDayBold(const QDate& day, bool bold);
    // The page has edits to save: a change the program made for the user, as typing does.
    void markEdited();
    // Shows the day's page as another program stored it (`stored`, empty for no page) in place
    // of the user's edits, which go to the clipboard, as the user is told.
    void takeStoredPage(const std::optional<QString>& stored);
    // Puts the page another program stored (`stored`), which the user's page is about to be
    // written over, on the clipboard, as the user is told.
    static void keepReplacedPageOnClipboard(const std::optional<QString>& stored);

    // The page search: the next hit of the search box's text from where the last one ended.
    void searchPage();
    platform::rtf::RichTextBox* searchBox() const { return searchWordBox; }
    QCheckBox* wholeWordBox() const { return wholeWordCheck; }
    QCheckBox* matchCaseBox() const { return matchCaseCheck; }

    platform::rtf::RichTextBox* page() const { return pageBox; }
    QCalendarWidget* calendar() const { return monthCalendar; }
    // The size the window is designed for.
    QSize sizeHint() const override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeTools();
    void makeModelsPanel();
    // Opens the models file on its first model with the panel closed; false after the report.
    bool prepareModels();
    void loadRtfFile();       // Command1
    void toggleModelsPanel(); // Command2
    void copyModelIntoPage(); // Command3
    void newModel();          // Command4
    void saveModel();         // Command5
    void deleteModel();       // Command6
    void onModelMoved();      // Data1
    // False, after saying why, when the models file can only be read.
    bool modelsWritable();
    void closeModelsPanel();
    bool isPageEmpty() const;
    void onPageChanged();
    void onSelectionChanged();
    void fitPage();
    void showDayAsEmpty();
    QString longDate(const QDate& day) const;

    DiaryMainWindow& main;
    DiaryState& state;
    bool activatedOnce = false;
    QFrame* leftFrame;                         // frmLeft
    QCalendarWidget* monthCalendar;            // mntDiary
    QGroupBox* searchFrame;                    // frSearch
    QGroupBox* modelsFrame;                    // Frame1
    QPushButton* loadRtfButton;                // Command1
    platform::rtf::RichTextBox* pageBox;       // rtfText
    platform::rtf::RichTextBox* modelBox;      // RichTextBox1
    platform::rtf::RichTextBox* searchWordBox; // txtWord
    QPushButton* searchPageButton;             // cmdSearchCurrDiary
    QCheckBox* wholeWordCheck;                 // chkWholeWord
    QCheckBox* matchCaseCheck;                 // chkMatchCase
    platform::db::DataNavigator* modelsData;   // Data1
    QPushButton* showModelsButton;             // Command2
    QPushButton* copyModelButton;              // Command3
    QPushButton* newModelButton;               // Command4
    QPushButton* saveModelButton;              // Command5
    QPushButton* deleteModelButton;            // Command6
    // Why the models file can only be read; empty when it can be written.
    QString modelsReadOnly;
    // Where the next page search starts; -1 once a pass found no further hit.
    int searchFrom = 0;
    // The current pass found the text at least once.
    bool searchFoundAny = false;
};

// The texts the page window asks and reports with.
namespace texts {
inline const QString SavePageQuestion = QStringLiteral("Salvar Diário - %1 ?");
inline const QString EditsOnClipboard =
    QStringLiteral("A página foi lida como está agora no arquivo. O texto que você digitou foi "
                   "copiado para a área de transferência: cole-o (Ctrl+V) para mantê-lo.");
inline const QString ReplacedPageOnClipboard =
    QStringLiteral("A sua página foi gravada. O texto que estava no arquivo foi copiado para a "
                   "área de transferência: cole-o (Ctrl+V) para mantê-lo.");
inline const QString NoSearchText =
    QStringLiteral("Entre com a palavra ou frase a ser procurada!!");
inline const QString SearchEnded = QStringLiteral("Final da procura!!");
inline const QString TextNotFound = QStringLiteral("Texto não encontrado!!");
inline const QString RtfOverwrites =
    QStringLiteral(" O arquivo a abrir irá sobrescrever os dados do Zefira ativo. Continuar?");
inline const QString RtfNotFound =
    QStringLiteral(" Não encontrado o arquivo no diretório de trabalho atual. Tente localizá-lo "
                   "no diretório do Talvoran Zefira.");
inline const QString NotRtf = QStringLiteral(
    " Este não é um arquivo Rich Text Format (.rtf) ou então é muito extenso para ser aberto "
    "pelo Zefira. Tente novamente após convertê-lo para este formato através do WORD.");
inline const QString PicturesNotKept =
    QStringLiteral("As imagens do arquivo não foram carregadas: a página do Zefira guarda "
                   "somente o texto e a sua formatação.");
inline const QString RtfError = QStringLiteral("Erro %1 ocorreu ao ser aberto o arquivo.");
inline const QString ModelOverwrites =
    QStringLiteral(" O modelo irá sobrescrever os dados do Zefira ativo. Continuar?");
inline const QString ModelCopied = QStringLiteral(
    "Os dados do modelo serão copiados para o Zefira ativo. Para textos em tabelas ou com "
    "imagens poderá ser preferível utilizar as teclas ou menus de copiar-colar.");
inline const QString LastModels =
    QStringLiteral(" Não é possível excluir as 2 últimas anotações deste banco de dados. "
                   "Substitua os dados atuais.");
inline const QString DeleteModel = QStringLiteral("Deletar definitivamente o Modelo?");
inline const QString ModelsNotChanged = QStringLiteral("%1\r\nOs modelos não foram alterados.");
} // namespace texts

} // namespace diary
