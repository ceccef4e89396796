#include "diary/ReadMeWindow.h"

#include "diary/Centring.h"
#include "platform/longtext/PlainTextBox.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

namespace diary {

QString readMeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

ReadMeWindow::ReadMeWindow(const QString& path, int mainTop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    using namespace shell::kit;
    setObjectName(QStringLiteral("frmReadMe"));
    setWindowTitle(QStringLiteral("Leiame do Talvoran Zefira"));
    setFixedSize(platform::twips(7761), platform::twips(5122));
    shell::setBackColour(*this, shell::sand);
    textBox = named<platform::text::PlainTextBox>(this, QStringLiteral("Text2"));
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The file keeps a paragraph on one line and the box wraps it to its own width, once.
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox->setTabChangesFocus(true);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shell::setBackColour(*textBox, QColor(255, 253, 240));
    shell::setGeometryTwips(textBox, 0, 0, 7761, 4500);
    auto* SSCommand1 = button(this, QStringLiteral("SSCommand1"), QStringLiteral("O&K"),
                              QStringLiteral("Fecha o formulário"));
    shell::setGeometryTwips(SSCommand1, 3240, 4590, 1215, 405);
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, SSCommand1);
    shell::keys::setDefaultButton(SSCommand1);

    CentreFormHorizontally(*this);
    move(x(), mainTop + platform::twips(250));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showMessage(texts::ReadMeMissing.arg(QDir::toNativeSeparators(path)), {},
                              platform::PromptIcon::Exclamation);
        return;
    }
    // Lines before the first one with text are left out; the rest keep their empty lines.
    QString shown;
    const QStringList lines = readMeText(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the file's last line end opens no line of its own
        if (shown.isEmpty())
            shown = line;
        else
            shown += QStringLiteral("\n") + line;
    }
    textBox->setPlainText(shown);
}

} // namespace diary

#include "moc_ReadMeWindow.cpp"
