/*
 * Tests of the theme: ThemePalette turns a style setting ("1" to "4", or "Person" with a list of
 * custom colour strings) into ten colour entries, and Theme uses them to paint a form's
 * background, its named controls and a DataGrid. Theme reads StyleSettings through its callback on
 * each apply, so a test can change the settings between calls. Controls are picked by object name,
 * within the per-family limits passed in, and grid tests check painted pixels through grab().
 */
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTest>

namespace tst_theme {

using shell::StyleSettings;
using shell::Theme;

namespace {

// Nine greys written as decimal numbers: entry × 0x010101 gives equal red, green and blue, so
// entry 9 reads back as (9, 9, 9). The tenth uses the &H form with its low byte as red: &HC9F1E8
// gives (232, 241, 201).
QStringList customColours()
{
    QStringList colours;
    for (int entry = 1; entry <= 9; ++entry)
        colours.append(QString::number(entry * 0x010101));
    colours.append(QStringLiteral("&HC9F1E8"));
    return colours;
}

template <typename Control> Control* addControl(QWidget& form, const QString& name)
{
    // Parented to form, which owns and deletes it.
    auto* control = new Control(&form);
    control->setObjectName(name);
    return control;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT
  private slots:
    void palette_data();
    void palette();
    void unmatchedStyleKeepsLastPalette();
    void controlThemeNameRules();
    void badCustomColourSkipsOnlyItsFamilies();
    void formThemeSetsOnlyTheBackground();
    void formThemeLeavesMenuAndStatusBarsPlain();
    void gridThemePaintsStyleOne();
    void gridThemeKeepsTheCurrentRowReadable_data();
    void gridThemeKeepsTheCurrentRowReadable();
    void gridThemeSkipsWhatIsMissing();
};

void ThemeTest::palette_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QList<QColor>>("expected");
    // Each list holds entries 1 to 10 in order.
    QTest::newRow("1") << "1" << QList<QColor>{{0, 128, 0},     {255, 255, 255}, {192, 192, 255},
                                               {0, 0, 0},       {255, 250, 230}, {245, 245, 245},
                                               {234, 255, 234}, {245, 245, 245}, {234, 255, 234},
                                               {222, 255, 222}};
    QTest::newRow("2") << "2" << QList<QColor>{{170, 169, 177}, {255, 255, 255}, {172, 210, 223},
                                               {0, 0, 0},       {230, 247, 240}, {254, 251, 233},
                                               {227, 227, 230}, {254, 251, 233}, {231, 242, 245},
                                               {227, 227, 230}};
    QTest::newRow("3") << "3" << QList<QColor>{{0, 103, 255},   {255, 255, 255}, {102, 164, 255},
                                               {255, 255, 255}, {234, 242, 255}, {255, 255, 255},
                                               {239, 239, 239}, {255, 255, 255}, {240, 247, 255},
                                               {234, 242, 255}};
    QTest::newRow("4") << "4" << QList<QColor>{{113, 159, 34},  {255, 255, 255}, {144, 183, 68},
                                               {255, 255, 255}, {232, 241, 201}, {255, 255, 255},
                                               {239, 239, 239}, {255, 255, 255}, {241, 247, 234},
                                               {232, 241, 201}};
    QList<QColor> person;
    for (int entry = 1; entry <= 9; ++entry)
        person.append(QColor(entry, entry, entry));
    person.append(QColor(232, 241, 201));
    QTest::newRow("Person takes Cor20 as the tenth") << "Person" << person;
}

void ThemeTest::palette()
{
    QFETCH(QString, style);
    QFETCH(QList<QColor>, expected);
    shell::ThemePalette palette;
    // The built-in styles take no colour from the custom list; every row passes the same list.
    palette.load({style, customColours()});
    for (int entry = 1; entry <= 10; ++entry)
        QCOMPARE(palette.colour(entry).value(), expected[entry - 1]);
}

// Lowercase "person" does not match "Person", so no palette is loaded and the form gets style 1's
// entry 9.
void ThemeTest::unmatchedStyleKeepsLastPalette()
{
    StyleSettings settings{QStringLiteral("person"), customColours()};
    Theme theme([&] { return settings; });
    QWidget form;
    theme.ApplyFormTheme(form);
    // Nothing matched yet: the palette is still style "1", never black.
    QCOMPARE(form.palette().color(QPalette::Window), QColor(234, 255, 234));

    settings.style = QStringLiteral("3");
    theme.ApplyFormTheme(form);
    // The leading space keeps " 1" from matching, so style 3's palette remains and its entry 9
    // applies.
    settings.style = QStringLiteral(" 1");
    theme.ApplyFormTheme(form);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(240, 247, 255));
}

void ThemeTest::controlThemeNameRules()
{
    Theme theme([] { return StyleSettings{QStringLiteral("1"), {}}; });
    // In style 1, these are entry 8 (boxes), entry 10 (buttons) and entry 9 (frames and the form).
    const QColor boxes(245, 245, 245), buttons(222, 255, 222), frames(234, 255, 234);
    QWidget form;
    auto* frame = addControl<QFrame>(form, QStringLiteral("SSFrame1"));
    auto* text3 = addControl<QLineEdit>(*frame, QStringLiteral("Text3")); // inside a frame
    auto* text7 = addControl<QLineEdit>(form, QStringLiteral("Text7"));
    auto* text30 = addControl<QLineEdit>(form, QStringLiteral("Text30"));
    auto* text31 = addControl<QLineEdit>(form, QStringLiteral("Text31"));
    auto* command10 = addControl<QPushButton>(form, QStringLiteral("Command10"));
    auto* command11 = addControl<QPushButton>(form, QStringLiteral("Command11"));
    auto* group0 = addControl<QPushButton>(form, QStringLiteral("Command1(0)"));
    auto* group1 = addControl<QPushButton>(form, QStringLiteral("Command1(1)"));
    auto* data3 = addControl<QLineEdit>(
        form, QStringLiteral("Data3")); // a text box with a data control's name
    auto* data8 = addControl<QPushButton>(form, QStringLiteral("Data8"));
    auto* combo2 = addControl<QComboBox>(form, QStringLiteral("Combo2"));
    // Design colours are read before theming, so the checks can show which controls were left
    // alone.
    const QColor designBox = text3->palette().color(QPalette::Base);
    const QColor designButton = command11->palette().color(QPalette::Button);

    // The asserts below record the name rules under these limits: for example, Text7 and Text30
    // take the box colour while Text31 keeps its own, Command10 is themed while Command11 and the
    // Command1 group are not, and the line edit named Data3 takes the button colour.
    theme.ApplyControlTheme(form, {.text = 40, .command = 31, .ssFrame = 1, .data = 8});

    QCOMPARE(shell::backColour(*text3), boxes);
    QCOMPARE(shell::backColour(*text7), boxes);
    QCOMPARE(shell::backColour(*text30), boxes);
    QCOMPARE(shell::backColour(*text31), designBox);
    QCOMPARE(shell::backColour(*command10), buttons);
    QCOMPARE(shell::backColour(*command11), designButton);
    QCOMPARE(shell::backColour(*group0), designButton);
    QCOMPARE(shell::backColour(*group1), designButton);
    QCOMPARE(shell::backColour(*frame), frames);
    QCOMPARE(shell::backColour(*data3), buttons);
    QCOMPARE(shell::backColour(*data8), designButton);
    QCOMPARE(shell::backColour(*combo2), designBox); // nCombo 0
    QCOMPARE(form.palette().color(QPalette::Window), frames);
}

void ThemeTest::badCustomColourSkipsOnlyItsFamilies()
{
    QStringList colours = customColours();
    // Index 7 is the eighth entry.
    colours[7] = QStringLiteral("verde"); // Cor8: boxes
    Theme theme([&] { return StyleSettings{QStringLiteral("Person"), colours}; });
    QWidget form;
    auto* text1 = addControl<QLineEdit>(form, QStringLiteral("Text1"));
    auto* button = addControl<QPushButton>(form, QStringLiteral("SSCommand1"));
    const QColor designBox = text1->palette().color(QPalette::Base);

    theme.ApplyControlTheme(form, {.text = 1, .ssCommand = 1});

    // The unreadable entry leaves the boxes with their design colour, while the button (entry 10)
    // and the form (entry 9) are still painted.
    QCOMPARE(shell::backColour(*text1), designBox);
    QCOMPARE(shell::backColour(*button), QColor(232, 241, 201));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(9, 9, 9));
}

void ThemeTest::formThemeSetsOnlyTheBackground()
{
    Theme theme([] { return StyleSettings{QStringLiteral("2"), {}}; });
    QWidget form;
    auto* text1 = addControl<QLineEdit>(form, QStringLiteral("Text1"));
    const QColor before = text1->palette().color(QPalette::Base);
    theme.ApplyFormTheme(form);
    // Applying twice gives the same background and never reaches a child's Base colour.
    theme.ApplyFormTheme(form);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(231, 242, 245));
    QCOMPARE(text1->palette().color(QPalette::Base), before);
}

void ThemeTest::formThemeLeavesMenuAndStatusBarsPlain()
{
    Theme theme([] { return StyleSettings{QStringLiteral("Person"), customColours()}; });
    QMainWindow form;
    form.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    form.statusBar()->showMessage(QStringLiteral("Pronto"));
    form.statusBar()->setSizeGripEnabled(false);
    form.setCentralWidget(new QWidget);

    theme.ApplyFormTheme(form);

    const QColor pc9(9, 9, 9);
    QCOMPARE(form.palette().color(QPalette::Window), pc9);
    // As painted: the window's middle in PC9, each bar's free right part in the desktop's colour.
    form.resize(400, 300);
    // Each bar is sampled three-quarters of the way across, where no menu title or message is
    // drawn, and compared with the application palette for that bar's class.
    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.pixelColor(200, 150), pc9);
    for (QWidget* bar :
         {static_cast<QWidget*>(form.menuBar()), static_cast<QWidget*>(form.statusBar())})
        QCOMPARE(
            shown.pixelColor(bar->mapTo(&form, QPoint(bar->width() * 3 / 4, bar->height() / 2))),
            QApplication::palette(bar).color(QPalette::Window));
}

namespace {

// Builds a model with headers f0, f1 and so on and the text "linha n" in the first column of each
// row, and gives the grid one GridColumn per field, pairing a caption with the field name.
platform::grid::DataGrid* addGrid(QWidget& form, const QString& name, int columns, int rows)
{
    auto* grid = addControl<platform::grid::DataGrid>(form, name);
    auto* model = new QStandardItemModel(rows, columns, grid);
    std::vector<platform::grid::GridColumn> gridColumns;
    for (int column = 0; column < columns; ++column) {
        model->setHeaderData(column, Qt::Horizontal, QStringLiteral("f%1").arg(column));
        gridColumns.emplace_back(QStringLiteral("Coluna %1").arg(column),
                                 QStringLiteral("f%1").arg(column));
    }
    for (int row = 0; row < rows; ++row)
        model->setData(model->index(row, 0), QStringLiteral("linha %1").arg(row));
    grid->setModel(model);
    grid->setColumns(gridColumns);
    grid->setCaption(QStringLiteral("Contratos"));
    grid->resize(500, 300);
    return grid;
}

QColor pixel(const QImage& image, const QPoint& point)
{
    return image.pixelColor(point);
}

} // namespace

void ThemeTest::gridThemePaintsStyleOne()
{
    Theme theme([] { return StyleSettings{QStringLiteral("1"), {}}; });
    QWidget form;
    auto* grid = addGrid(form, QStringLiteral("TDBGrid1"), 3, 3);
    form.resize(520, 320);
    form.show();
    grid->setCurrentCell(2, 1);

    // 1 selects TDBGrid1; gridThemeSkipsWhatIsMissing shows 2 picking TDBGrid2.
    theme.ApplyGridTheme(form, 1);

    // Caption back and fore use entries 1 and 2, headings use entry 3, footer text uses entry 4,
    // even and odd rows use entries 5 and 6, and the dead area uses entry 7.
    QCOMPARE(grid->captionBackColor(), QColor(0, 128, 0));
    QCOMPARE(grid->captionForeColor(), QColor(255, 255, 255));
    QVERIFY(grid->captionBold());
    QCOMPARE(grid->headBackColor(), QColor(192, 192, 255));
    QCOMPARE(grid->columnHeadingBackColor(1), QColor(192, 192, 255));
    QCOMPARE(grid->footerForeColor(), QColor(0, 0, 0));
    QVERIFY(grid->cellTips());
    const QImage painted = grid->grab().toImage();
    const auto inCell = [&](int row, int column) {
        const QRect cell = grid->cellRect(row, column);
        // Samples near the cell's right edge at mid-height, away from any text.
        return pixel(painted, QPoint(cell.right() - 3, cell.center().y()));
    };
    // Rows count from zero, so row 0 is even.
    QCOMPARE(inCell(0, 2), QColor(255, 250, 230));                 // even row
    QCOMPARE(inCell(1, 2), QColor(245, 245, 245));                 // odd row
    QCOMPARE(inCell(2, 2), grid->currentRowBackColor());           // highlighted row
    QVERIFY(grid->currentRowBackColor() != QColor(255, 250, 230)); // apart from the even rows
    const QRect lastRow = grid->cellRect(2, 0);
    QCOMPARE(pixel(painted, QPoint(lastRow.center().x(), lastRow.bottom() + 30)),
             QColor(234, 255, 234)); // dead area
    QCOMPARE(form.palette().color(QPalette::Window), QColor(234, 255, 234));
}

void ThemeTest::gridThemeKeepsTheCurrentRowReadable_data()
{
    QTest::addColumn<QString>("style");
    for (const char* style : {"1", "2", "3", "4"})
        QTest::newRow(style) << QString::fromLatin1(style);
}

// Every style gives the highlight the even rows' colour and, as its text colour, the odd rows'
// near-white: the grid paints the current row in a shade of the highlight that stands apart from
// both row colours, and keeps the current row's text and the current cell's frame readable on it.
void ThemeTest::gridThemeKeepsTheCurrentRowReadable()
{
    using platform::grid::contrastRatio;
    using platform::grid::readableContrast;
    QFETCH(QString, style);
    Theme theme([&] { return StyleSettings{style, {}}; });
    QWidget form;
    auto* grid = addGrid(form, QStringLiteral("TDBGrid1"), 3, 3);
    form.resize(520, 320);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    grid->setCurrentCell(1, 1);

    theme.ApplyGridTheme(form, 1);

    // The highlight is entry 5, the even rows' colour; the grid paints the current row in
    // currentRowBackColor instead.
    QCOMPARE(grid->highlightBackColor(), theme.palette().colour(5).value());
    const QColor highlight = grid->currentRowBackColor();
    for (const QColor& row : {grid->evenRowBackColor(), grid->oddRowBackColor()})
        QVERIFY(contrastRatio(highlight, row) >= platform::grid::distinctRowContrast);
    const QImage painted = grid->grab().toImage();
    // Returns the largest contrast ratio of any pixel in the area against the highlight, starting
    // from 1, so exactly 1 means no pixel beats that floor.
    const auto mostContrast = [&](const QRect& area) {
        double most = 1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, contrastRatio(painted.pixelColor(x, y), highlight));
        }
        return most;
    };
    const QRect text = grid->cellRect(1, 0); // "linha 1"
    // The current row's first cell is filled with the highlight at its left edge, and somewhere
    // inside it the text must be readable.
    QCOMPARE(pixel(painted, QPoint(text.left() + 1, text.center().y())), highlight);
    QVERIFY(mostContrast(text.adjusted(3, 3, -3, -3)) >= readableContrast);

    const QRect current = grid->cellRect(1, 1);
    // One pixel inside each of the four edges, the current cell's frame must contrast with the
    // highlight.
    for (const QPoint& edge : {QPoint(current.left() + 1, current.center().y()),
                               QPoint(current.center().x(), current.top() + 1),
                               QPoint(current.right() - 1, current.center().y()),
                               QPoint(current.center().x(), current.bottom() - 1)})
        QVERIFY(contrastRatio(pixel(painted, edge), highlight) >= readableContrast);
    QCOMPARE(mostContrast(current.adjusted(3, 3, -3, -3)), 1.0); // framed, not filled
    const QRect next = grid->cellRect(1, 2);
    // The next cell in the current row is painted with the highlight too.
    QCOMPARE(pixel(painted, QPoint(next.left() + 1, next.center().y())), highlight);
}

void ThemeTest::gridThemeSkipsWhatIsMissing()
{
    QStringList colours = customColours();
    // Index 0 is the first entry.
    colours[0] = QStringLiteral("nada"); // Cor1: caption bar
    Theme theme([&] { return StyleSettings{QStringLiteral("Person"), colours}; });
    QWidget form;
    auto* grid = addGrid(form, QStringLiteral("TDBGrid2"), 2, 1);
    const QColor captionBefore = grid->captionBackColor();

    theme.ApplyGridTheme(form, 6); // no such grid: only the window's colour
    QCOMPARE(form.palette().color(QPalette::Window), QColor(9, 9, 9));
    // The head colour matches a freshly built grid's, so TDBGrid2 was left untouched. The extra
    // grid is named "other", so later applies to grid 2 do not reach it.
    QCOMPARE(grid->headBackColor(), addGrid(form, QStringLiteral("other"), 1, 1)->headBackColor());

    theme.ApplyGridTheme(form, 2); // two columns only: the third heading is skipped
    // The unreadable caption entry leaves the caption colour as it was, while entries 3 and 5
    // still apply.
    QCOMPARE(grid->captionBackColor(), captionBefore);
    QCOMPARE(grid->columnHeadingBackColor(1), QColor(3, 3, 3));
    QCOMPARE(grid->evenRowBackColor(), QColor(5, 5, 5));
}

} // namespace tst_theme

SERVENTA_TEST_WIDGETS_MAIN(tst_theme, ThemeTest)
#include "tst_theme.moc"
