/*
 * Previews a file in one of three viewers chosen by viewer::previewOf: a picture in a scroll area,
 * a read-only rich text box or a read-only plain text box. load refuses oversized input before
 * reading it, fills the matching viewer, records its natural size, shows only that viewer with the
 * class label, and shows the frame. fullSize adds the label's height and a small margin to that
 * natural size, so callers can size a window to the preview. The frame stays hidden until a load
 * succeeds.
 */
#include "documents/FilePreview.h"

#include "documents/ViewerRules.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/longtext/PlainTextBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace documents {

namespace {

// Previews are read whole into memory: anything larger goes unread, with a message, rather
// than stalling the window.
constexpr qint64 largestText = 16 * 1024 * 1024;
// The estimate counts width × height × 4, so a 10000 × 10000 picture needs 400,000,000 bytes and
// is refused.
constexpr qint64 largestPictureBytes = 256LL * 1024 * 1024; // decoded, 4 bytes a pixel

// The message stored in why when a file or picture exceeds the size limits.
QString tooLarge()
{
    return QStringLiteral("o arquivo é grande demais para ser exibido.");
}

// The height of the document's text laid out `width` wide, counted no further than `most`: a
// long text is measured as far as a window could show it, never laid out whole.
int heightUpTo(const QTextDocument& document, qreal width, int most)
{
    // The margins count on both sides, once for the height and once off the usable line width.
    const qreal margins = 2 * document.documentMargin();
    qreal height = margins;
    for (QTextBlock block = document.begin(); block.isValid() && height <= most;
         block = block.next()) {
        // Each block is laid out in the document's default font alone, so any block formatting is
        // ignored by this measure.
        QTextLayout layout(block.text(), document.defaultFont());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && height <= most;
             line = layout.createLine()) {
            // The width is kept at 1 or more, so a width at or below the margins still lays out
            // lines.
            line.setLineWidth(std::max<qreal>(1, width - margins));
            height += line.height();
        }
        layout.endLayout();
    }
    // Capping at most + 1 lets callers tell a text that overflows: with most 1000 and text 5000
    // pixels tall, this returns 1001.
    return qCeil(std::min<qreal>(height, most + 1));
}

} // namespace

// picture is created without a parent; area->setWidget below gives it one.
FilePreview::FilePreview(QWidget* parent)
    : QFrame(parent), classLabel(new QLabel(this)), area(new QScrollArea(this)),
      picture(new QLabel), text(new platform::rtf::RichTextBox(this)),
      plainText(new platform::text::PlainTextBox(this))
{
    setObjectName(QStringLiteral("OLE1"));
    classLabel->setObjectName(QStringLiteral("previewClass"));
    picture->setObjectName(QStringLiteral("previewPicture"));
    text->setObjectName(QStringLiteral("previewText"));
    text->setReadOnly(true);
    plainText->setObjectName(QStringLiteral("previewPlainText"));
    plainText->setReadOnly(true);
    plainText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(classLabel);
    column->addWidget(area, 1);
    column->addWidget(text, 1);
    column->addWidget(plainText, 1);
    area->setWidget(picture);
    area->hide();
    text->hide();
    plainText->hide();
    // The frame starts hidden and is shown only by a successful load.
    hide();
}

QString FilePreview::className() const
{
    return classLabel->text();
}

QSize FilePreview::fullSize() const
{
    // The same margin is added across and down, on top of the class label's height.
    constexpr int scrollMargin = 4;
    return natural + QSize(scrollMargin, classLabel->sizeHint().height() + scrollMargin);
}

// why is written only on failure, where it is dereferenced, so it must be non-null; every failure
// returns before any viewer changes, leaving the earlier preview as it was.
bool FilePreview::load(const QString& path, const QString& className, int textWidth, QString* why)
{
    const viewer::Preview kind = viewer::previewOf(path);
    if (kind == viewer::Preview::Picture) {
        QImageReader reader(path);
        const QSize declared = reader.size();
        // The header's declared size is checked before decoding; when the size is unknown the
        // check is skipped, and the 64-bit product keeps large dimensions from overflowing.
        if (declared.isValid() &&
            qint64(declared.width()) * declared.height() * 4 > largestPictureBytes) {
            *why = tooLarge();
            return false;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            *why = reader.errorString();
            return false;
        }
        picture->setPixmap(QPixmap::fromImage(image));
        picture->adjustSize();
        natural = image.size();
    } else {
        QFile file(path);
        // A missing file reports size 0, passes this check and then fails at open with its error
        // text.
        if (file.size() > largestText) {
            *why = tooLarge();
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            *why = file.errorString();
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (kind == viewer::Preview::RichText) {
            platform::rtf::showRtf(platform::rtf::decodeRtfFile(bytes), *text->document());
            // The rich text's natural size is its document laid out at textWidth.
            text->document()->setTextWidth(textWidth);
            natural = text->document()->size().toSize();
        } else {
            platform::text::setPlainText(*plainText, QString::fromUtf8(bytes));
            // Falls back to the primary screen while the frame is not yet on a screen; the plain
            // text's measured height stops at that screen's available height.
            const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
            natural = QSize(textWidth, heightUpTo(*plainText->document(), textWidth,
                                                  shownOn->availableGeometry().height()));
        }
    }
    area->setVisible(kind == viewer::Preview::Picture);
    text->setVisible(kind == viewer::Preview::RichText);
    // Any kind that is neither a picture nor rich text goes to the plain text box.
    plainText->setVisible(kind != viewer::Preview::Picture && kind != viewer::Preview::RichText);
    // The path and class name are recorded only after the content has loaded.
    shownPath = path;
    classLabel->setText(className);
    show();
    return true;
}

} // namespace documents

#include "moc_FilePreview.cpp"
