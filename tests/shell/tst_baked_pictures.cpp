/*
 * Compares pictures that ship prebuilt with what the artwork drawing code paints while the test
 * runs, pixel for pixel. It covers the backgrounds by position, the splash, the window icon, each
 * command icon at each of its sizes, and the lookups that menus and toolbars use. Each data-driven
 * test gets one row per background or per command picture, so a mismatch names the exact picture.
 */
#include "TestMain.h"
#include "artwork/Artwork.h"
#include "artwork/CommandPictures.h"
#include "artwork/Drawing.h"

#include <QTest>

namespace tst_baked_pictures {

using artwork::CommandPicture;

// The splash, the window icon and the main window's pictures come from the build, drawn once: each
// must be, pixel for pixel, what the drawing code paints now.
class BakedPicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void backgroundsAsPainted_data();
    void backgroundsAsPainted();
    void splashAndWindowIconAsPainted();
    void commandPicturesAsPainted_data();
    void commandPicturesAsPainted();
    void menuAndToolbarShowTheBakedPictures();
};

namespace {

// Converting to ARGB32 puts both sides in one pixel format before the QImage comparison.
QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void BakedPicturesTest::backgroundsAsPainted_data()
{
    QTest::addColumn<int>("position");
    // Positions are one-based and run from 1 to backgroundCount inclusive.
    for (int position = 1; position <= artwork::backgroundCount; ++position)
        QTest::addRow("background %d", position) << position;
}

void BakedPicturesTest::backgroundsAsPainted()
{
    QFETCH(int, position);
    const QImage baked = artwork::backgroundPicture(position);
    QVERIFY(!baked.isNull());
    QCOMPARE(baked, artwork::paintedBackground(position));
}

void BakedPicturesTest::splashAndWindowIconAsPainted()
{
    const QImage splash = artwork::splashPicture();
    QVERIFY(!splash.isNull());
    QCOMPARE(splash, artwork::paintedSplash());
    const QImage painted = artwork::paintedWindowIcon();
    // The icon is compared at 32 pixels, and the painted image is converted to the same format
    // first.
    QCOMPARE(imageOf(artwork::windowIcon(), 32), painted.convertToFormat(QImage::Format_ARGB32));
}

void BakedPicturesTest::commandPicturesAsPainted_data()
{
    QTest::addColumn<int>("pictureNumber");
    for (const CommandPicture picture : artwork::allCommandPictures)
        QTest::addRow("picture %d", int(picture)) << int(picture);
}

void BakedPicturesTest::commandPicturesAsPainted()
{
    QFETCH(int, pictureNumber);
    const auto picture = CommandPicture(pictureNumber);
    const QIcon baked = artwork::commandIcon(picture);
    const QIcon painted = artwork::paintedCommandIcon(picture);
    // The baked icon must hold exactly one pixmap per entry of iconSizes. Each size must render as
    // a square of that size and match the painted icon at that size.
    QCOMPARE(baked.availableSizes().size(), qsizetype(artwork::drawing::iconSizes.size()));
    for (const int size : artwork::drawing::iconSizes) {
        const QImage image = imageOf(baked, size);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image, imageOf(painted, size));
    }
}

// The menus' and toolbars' lookups give the baked pictures; an entry no menu shows, none.
void BakedPicturesTest::menuAndToolbarShowTheBakedPictures()
{
    const auto painted = [](CommandPicture picture) {
        return imageOf(artwork::paintedCommandIcon(picture), 16);
    };
    // The test expects menu entry 49 to give the contracts picture and the toolbar key config the
    // settings picture. Entry 50 and an unknown key must give null icons.
    QCOMPARE(imageOf(artwork::menuIcon(49), 16), painted(CommandPicture::Contracts));
    QCOMPARE(imageOf(artwork::toolbarIcon(QStringLiteral("config")), 16),
             painted(CommandPicture::Settings));
    QVERIFY(artwork::menuIcon(50).isNull());
    QVERIFY(artwork::toolbarIcon(QStringLiteral("nenhum")).isNull());
}

} // namespace tst_baked_pictures

SERVENTA_TEST_WIDGETS_MAIN(tst_baked_pictures, BakedPicturesTest)
#include "tst_baked_pictures.moc"
