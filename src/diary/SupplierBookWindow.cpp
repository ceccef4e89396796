#include "diary/SupplierBookWindow.h"

#include "diary/Centring.h"
#include "diary/DiaryFiles.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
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

    commandStrip = buttonBar(this, QStringLiteral("Picture1"), barHeight);
    shell::setBackColour(*commandStrip, shell::sand);
    orderButton =
        button(commandStrip, QStringLiteral("SSCommand4"), QStringLiteral("&Ordenar"),
               QStringLiteral("Alterna entre a exibição alfabética e por ordem de lançamentos"));
    auto* SSCommand1 = button(commandStrip, QStringLiteral("SSCommand1"), QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha a Agenda"));
    lineUp(commandStrip, {orderButton, SSCommand1});
    connect(orderButton, &QPushButton::clicked, this, &SupplierBookWindow::toggleOrder);
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, SSCommand1);

    suppliersData = new platform::db::DataNavigator(QStringLiteral("Data1"), this);
    platform::db::DataControl* control = suppliersData->control();
    suppliersGrid = dataGrid(this, QStringLiteral("DBGrid1"), control);
    std::vector<platform::grid::GridColumn> shown;
    for (const Column& column : columns)
        shown.emplace_back(QString::fromUtf8(column.caption), QLatin1String(column.field));
    suppliersGrid->setColumns(shown);
    suppliersGrid->setHeadingLines(1);
    suppliersGrid->setAllowAddNew(true);
    suppliersGrid->setEvenRowBackColor(QColor(255, 253, 240));
    suppliersGrid->setOddRowBackColor(QColor(255, 253, 240));
    suppliersGrid->setGridLineColor(QColor(64, 64, 64));

    connect(control, &platform::db::DataControl::repositioned, this,
            &SupplierBookWindow::onRowMoved);
    connect(control, &platform::db::DataControl::rowsReset, this, &SupplierBookWindow::onRowMoved);
    connect(control, &platform::db::DataControl::rowRemoved, this, &SupplierBookWindow::onRowMoved);
    connect(control, &platform::db::DataControl::rowInserted, this,
            &SupplierBookWindow::onRowMoved);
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
    QString readOnly;
    const platform::db::Database book = files::openFile(path, options, &error, &readOnly);
    if (!readOnly.isEmpty())
        setWindowTitle(windowTitle() + files::ReadOnlyMark);
    if (book.isOpen()) {
        if (control->setDatabase(book))
            setOrder(false);
    } else {
        platform::showMessage(shell::errorInfoOf(error, path).description, {},
                              platform::PromptIcon::Exclamation);
    }
    onRowMoved();
}

void SupplierBookWindow::setOrder(bool byProduct)
{
    platform::db::DataControl* control = suppliersData->control();
    const QString clause =
        byProduct
            ? QStringLiteral("ORDER BY %1, %2")
                  .arg(platform::db::orderTerm(QStringLiteral("insumo")),
                       platform::db::orderTerm(QStringLiteral("fornec")))
            : QStringLiteral("ORDER BY %1").arg(platform::db::orderTerm(QStringLiteral("fornec")));
    control->setQuery(files::SupplierTable, clause);
}

void SupplierBookWindow::toggleOrder()
{
    const bool byProduct = orderButton->text() == QLatin1String("&Ordenar");
    orderButton->setText(byProduct ? QStringLiteral("&Reordenar") : QStringLiteral("&Ordenar"));
    setOrder(byProduct);
}

void SupplierBookWindow::onRowMoved()
{
    const platform::db::DataControl* control = suppliersData->control();
    if (control->recordCount() == 0) {
        suppliersData->setCaption(QStringLiteral(" O arquivo esta vazio "));
        return;
    }
    suppliersData->setCaption(QStringLiteral(" Registro : %1 / %2")
                                  .arg(std::max(control->position(), 0) + 1)
                                  .arg(control->recordCount()));
}

// Ctrl+Del deletes the current contact; Del alone stays with the cell's text.
void SupplierBookWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        suppliersData->control()->deleteCurrent();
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
        suppliersGrid->setGeometry(0, twips(barHeight), twips(gridWidth), twips(gridHeight));
    } else {
        suppliersGrid->resize(twips(gridWidth), suppliersGrid->height());
    }
    commandStrip->setGeometry(0, 0, width(), twips(barHeight));
    suppliersData->setGeometry(0, height() - twips(dataBarHeight), width(), twips(dataBarHeight));
}

} // namespace diary

#include "moc_SupplierBookWindow.cpp"
