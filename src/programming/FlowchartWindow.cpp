/*
 * Builds the fixed-size flowchart dialog: a label showing the flowchart drawn at the label's size,
 * and a print button. The button asks first, then picks a printer, then prints a grab of the
 * window. The window is made through the registry under flowchartKind. showFlowchart shows it and
 * keeps its top edge level with the sheet's frame.
 */
#include "programming/FlowchartWindow.h"

#include "platform/prompt/Prompt.h"
#include "platform/report/PicturePrint.h"
#include "platform/window/FramePlacement.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "programming/FlowchartDrawing.h"
#include "programming/ProgrammingWindows.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>

namespace programming {

using platform::twips;

FlowchartWindow::FlowchartWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(flowchartKind);
    setWindowTitle(QStringLiteral(" Fluxograma"));
    // The label below is 30 twips larger each way than the window, so it reaches past the window's
    // edges.
    setFixedSize(twips(6105), twips(8025));
    picture = shell::kit::named<QLabel>(this, QStringLiteral("Picture1"));
    shell::setGeometryTwips(picture, 0, 0, 6135, 8055);
    // Drawn once, after the label's geometry is set, so the picture matches the label's final
    // size.
    picture->setPixmap(flowchartPicture(picture->size()));
    printButton = shell::kit::button(this, QStringLiteral("Command1"), QStringLiteral("&Imprimir"),
                                     QStringLiteral("Imprime o formulário em modo rascunho"));
    shell::setGeometryTwips(printButton, 120, 7560, 855, 255);
    // Never narrower than its caption in the font of the machine it runs on.
    printButton->resize(printButton->size().expandedTo(printButton->sizeHint()));
    connect(printButton, &QPushButton::clicked, this, &FlowchartWindow::onPrintClicked);
    shell::keys::escapeRuns(this, [this] { close(); });
}

void FlowchartWindow::onPrintClicked()
{
    if (platform::showMessage(QStringLiteral(" Imprimir uma cópia do fluxograma?"),
                              QStringLiteral(" Quintara: Serventa"), platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel) != platform::PromptAnswer::Ok)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!platform::prompt().printer(printer, {QStringLiteral("Imprimir fluxograma")}))
        return;
    printer.setPageOrientation(QPageLayout::Landscape);
    // Hidden so grab() leaves the button out of the print. It is shown again whether or not
    // printing succeeds.
    printButton->hide();
    if (!platform::report::printPicture(printer, grab(), 1))
        platform::showMessage(QStringLiteral("O formulário não pode ser impresso."));
    printButton->show();
}

void registerFlowchartWindow(platform::WindowRegistry& registry)
{
    registry.add(flowchartKind, [] { return new FlowchartWindow; });
}

void showFlowchart(platform::WindowRegistry& registry, const QWidget& sheet)
{
    registry.show(flowchartKind);
    // Null when the registry holds no such window; then there is nothing to place.
    QWidget* flowchart = registry.loaded(flowchartKind);
    if (!flowchart)
        return;
    // Level with the sheet's frame, frame to frame, once the flowchart's frame is known.
    const auto levelWithSheet = [top = platform::frameRect(sheet).top()](QWidget& window) {
        platform::placeFrame(window, {platform::frameRect(window).left(), top});
    };
    levelWithSheet(*flowchart);
    // Placed again once the frame is known; the call above places it with the frame as it is now.
    platform::whenFramed(*flowchart, levelWithSheet);
}

} // namespace programming

#include "moc_FlowchartWindow.cpp"
