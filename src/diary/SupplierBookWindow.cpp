#include "diary/SupplierBookWindow.h"

#include "diary/Centring.h"
#include "diary/DiaryFiles.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/ErrorReport.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

namespace diary {

namespace {

using platform::twips;

constexpr int barHeight = 495;
constexpr int dataBarHeight = 330;

struct Column {
    const char* caption;
    const char* field;
};
const Column columns[] = {{"Contato", "fornec"}, {"Produto", "insumo"},  {"Tel / Fax", "tel"},
                          {"E-mail", "mail"},    {"Contato", "contato"}, {"Outras", "outras"},
                          {"Observ", "obser"},   {"URL", "url"}};

} // namespace

SupplierBookWindow::SupplierBookWindow(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    using namespace shell::kit;
    setObjectName(QStringLiteral("agen"));
    setWindowTitle(QStringLiteral(" Agenda de Fornecedores"));

    Picture1 = buttonBar(this, QStringLiteral("Picture1"), barHeight);
    shell::setBackColour(*Picture1, QColor(241, 226, 139));
    SSCommand4 =
        button(Picture1, QStringLiteral("SSCommand4"), QStringLiteral("&Ordenar"),
               QStringLiteral("Alterna entre a exibição alfabética e por ordem de lançamentos"));
    auto* SSCommand1 = button(Picture1, QStringLiteral("SSCommand1"), QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha a Agenda"));
    lineUp(Picture1, {SSCommand4, SSCommand1});
    connect(SSCommand4, &QPushButton::clicked, this, &SupplierBookWindow::SSCommand4_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, SSCommand1);

    Data1 = new platform::db::DataNavigator(QStringLiteral("Data1"), this);
    platform::db::DataControl* control = Data1->control();
    DBGrid1 = dataGrid(this, QStringLiteral("DBGrid1"), control);
    std::vector<platform::grid::GridColumn> shown;
    for (const Column& column : columns)
        shown.emplace_back(QString::fromUtf8(column.caption), QLatin1String(column.field));
    DBGrid1->setColumns(shown);
    DBGrid1->setHeadingLines(1);
    DBGrid1->setAllowAddNew(true);
    DBGrid1->setEvenRowBackColor(QColor(255, 253, 240));
    DBGrid1->setOddRowBackColor(QColor(255, 253, 240));
    DBGrid1->setGridLineColor(QColor(64, 64, 64));

    connect(control, &platform::db::DataControl::repositioned, this,
            &SupplierBookWindow::Data1_Reposition);
    connect(control, &platform::db::DataControl::rowsReset, this,
            &SupplierBookWindow::Data1_Reposition);
    connect(control, &platform::db::DataControl::rowRemoved, this,
            &SupplierBookWindow::Data1_Reposition);
    connect(control, &platform::db::DataControl::rowInserted, this,
            &SupplierBookWindow::Data1_Reposition);
    // The data control tells the engine's own text when it cannot read or write a row.
    connect(control, &platform::db::DataControl::failed, this, [](const QString& message) {
        platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
    });
    control->writePendingOnClose(this);

    resize(twips(11258), twips(4433));
    CentreFormHorizontally(*this);
    platform::db::OpenOptions options;
    QStringList fields;
    for (const Column& column : columns)
        fields << QLatin1String(column.field);
    options.requirements = {{files::SupplierTable, fields}};
    platform::db::OpenError error;
    const platform::db::Database book = platform::db::Database::open(path, options, &error);
    if (book.isOpen()) {
        if (control->setDatabase(book))
            setOrder(false);
    } else {
        platform::showMessage(shell::errorInfoOf(error, path).description, {},
                              platform::PromptIcon::Exclamation);
    }
    Data1_Reposition();
}

void SupplierBookWindow::setOrder(bool byProduct)
{
    platform::db::DataControl* control = Data1->control();
    const QString clause =
        byProduct
            ? QStringLiteral("ORDER BY %1, %2")
                  .arg(platform::db::orderTerm(QStringLiteral("insumo")),
                       platform::db::orderTerm(QStringLiteral("fornec")))
            : QStringLiteral("ORDER BY %1").arg(platform::db::orderTerm(QStringLiteral("fornec")));
    control->setQuery(files::SupplierTable, clause);
}

void SupplierBookWindow::SSCommand4_Click()
{
    const bool byProduct = SSCommand4->text() == QLatin1String("&Ordenar");
    SSCommand4->setText(byProduct ? QStringLiteral("&Reordenar") : QStringLiteral("&Ordenar"));
    setOrder(byProduct);
}

void SupplierBookWindow::Data1_Reposition()
{
    const platform::db::DataControl* control = Data1->control();
    if (control->recordCount() == 0) {
        Data1->setCaption(QStringLiteral(" O arquivo esta vazio "));
        return;
    }
    Data1->setCaption(QStringLiteral(" Registro : %1 / %2")
                          .arg(std::max(control->position(), 0) + 1)
                          .arg(control->recordCount()));
}

// Ctrl+Del deletes the current contact; Del alone stays with the cell's text.
void SupplierBookWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        Data1->control()->deleteCurrent();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SupplierBookWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize outer = shell::outerSizeTwips(*this);
    const int gridWidth = std::max(outer.width() - 195, 0);
    // A window too low for the grid leaves it without height rather than failing.
    if (!isMinimized()) {
        const int gridHeight = std::max(outer.height() - 1350, 0);
        DBGrid1->setGeometry(0, twips(barHeight), twips(gridWidth), twips(gridHeight));
    } else {
        DBGrid1->resize(twips(gridWidth), DBGrid1->height());
    }
    Picture1->setGeometry(0, 0, width(), twips(barHeight));
    Data1->setGeometry(0, height() - twips(dataBarHeight), width(), twips(dataBarHeight));
}

} // namespace diary
