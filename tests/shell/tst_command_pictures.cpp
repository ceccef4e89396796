/*
 * Checks the command icons. Each picture in allPictures must offer 16- and 24-pixel pixmaps, at
 * least a quarter of each must be mostly opaque, and no two pictures may look the same at 16
 * pixels.
 */
#include "TestMain.h"
#include "artwork/CommandPictures.h"

#include <QTest>

namespace tst_command_pictures {

using artwork::CommandPicture;

class CommandPicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void drawnAtMenuAndToolbarSizes();
    void eachCommandHasItsOwnPicture();
};

namespace {

// These are the twelve pictures both tests loop over. A picture missing from this list is not
// checked.
const QList<CommandPicture> allPictures = {
    CommandPicture::Documents,      CommandPicture::Contracts,   CommandPicture::Measurements,
    CommandPicture::SiteDiary,      CommandPicture::Programming, CommandPicture::Tools,
    CommandPicture::SiblingProgram, CommandPicture::Exit,        CommandPicture::Calculator,
    CommandPicture::Register,       CommandPicture::Settings,    CommandPicture::Help};

QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Each picture is drawn for its size, not scaled from another, and covers a good part of it.
void CommandPicturesTest::drawnAtMenuAndToolbarSizes()
{
    for (const CommandPicture picture : allPictures) {
        const QIcon icon = artwork::commandIcon(picture);
        for (const int size : {16, 24}) {
            // The icon's available sizes must list this size, which means a pixmap was added for
            // it.
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            const QImage image = imageOf(icon, size);
            int painted = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    painted += qAlpha(image.pixel(x, y)) > 128;
            QVERIFY2(painted >= size * size / 4, qPrintable(QString::number(int(picture))));
        }
    }
}

void CommandPicturesTest::eachCommandHasItsOwnPicture()
{
    // Each pair is compared once, at 16 pixels only, so twelve pictures give 66 comparisons.
    for (qsizetype a = 0; a < allPictures.size(); ++a)
        for (qsizetype b = a + 1; b < allPictures.size(); ++b)
            QVERIFY(imageOf(artwork::commandIcon(allPictures[a]), 16) !=
                    imageOf(artwork::commandIcon(allPictures[b]), 16));
}

} // namespace tst_command_pictures

SERVENTA_TEST_WIDGETS_MAIN(tst_command_pictures, CommandPicturesTest)
#include "tst_command_pictures.moc"
