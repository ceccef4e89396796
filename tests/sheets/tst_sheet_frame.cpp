/*
 * Checks that SheetFrame builds a main window's menus, toolbar buttons and header boxes from
 * constant tables, and that each named entry can be found again. BuiltSheet makes a QMainWindow
 * with a toolbar, a header frame and a DataControl. Its constructor then has the frame add menus,
 * buttons and boxes, in that order. Every test builds its own BuiltSheet. Each test then compares
 * what the frame's lookups return with what the window's own object tree reports, such as menu bar
 * actions, toolbar actions, QLineEdit children and QLabel children.
 */
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/window/Twips.h"
#include "sheets/SheetFrame.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace tst_sheet_frame {

using sheets::HeaderBox;
using sheets::MenuEntry;
using sheets::SheetFrame;
using sheets::ToolbarButton;
using Kind = MenuEntry::Kind;

namespace {

// A sheet's frame as small as shows every kind of entry: nested menus, separators, checked items,
// shortcuts, a blank toolbar button and every binding of a header box.
const MenuEntry menus[] = {
    {"", "mnuarquivo", "&Arquivo", Kind::Menu},
    {"mnuarquivo", "mnunovo", "&Novo", Kind::Item, QKeySequence::New},
    {"mnuarquivo", "", "", Kind::Separator},
    {"mnuarquivo", "mnuim", "&Imprimir", Kind::Menu},
    {"mnuim", "mnuimprimir", "&Imprimir tabela", Kind::Item, QKeySequence::Print},
    {"", "mnuexibir", "&Exibir", Kind::Menu},
    {"mnuexibir", "mnusinal", "&Valores dos títulos ocultos", Kind::CheckedItem},
};
// The middle entry has no text and no key. The toolbar still gets an action for it, but the frame
// registers no item under an empty name.
const ToolbarButton buttons[] = {
    {"&Nova", "nova", "Cria nova", true},
    {"", "", "", true},
    {"A&tualizar", "atualizar", "Salva", false},
};
// The first box fills every optional field, and the test expects a maximum length of 95, bold text
// and a tool tip. The second box's flags show as centred text. The third box gives only its
// binding.
const HeaderBox boxes[] = {
    {"Empresa", "Text2", 240, 2415, QStringLiteral("Empresa"), HeaderBox::Binding::Text, true,
     false, 95, "A empresa"},
    {"Em", "Text3", 2800, 1215, QStringLiteral("Data"), HeaderBox::Binding::Date, false, true},
    {"Valor", "Text41(0)", 4100, 1815, QStringLiteral("Valor"), HeaderBox::Binding::Own},
};

// The window is declared first so that it exists before the members that take it as parent. The
// toolbar and header frame are its children, so the window deletes them with itself.
struct BuiltSheet {
    QMainWindow window;
    QToolBar* toolbar = new QToolBar(&window);
    QWidget* headerFrame = new QWidget(&window);
    platform::db::DataControl header{&window};
    SheetFrame frame;
    // These are the boxes addHeaderBoxes returns, kept so they can be compared with the frame's
    // own lookup by name.
    QList<QLineEdit*> headerBoxes;

    BuiltSheet()
    {
        // Building everything here means each test sees a complete sheet. The header boxes are
        // bound to the DataControl named header.
        frame.addMenus(*window.menuBar(), menus);
        frame.addToolbarButtons(*toolbar, buttons);
        headerBoxes = frame.addHeaderBoxes(*headerFrame, boxes, header);
    }
};

} // namespace

class SheetFrameTest : public QObject {
    Q_OBJECT

  private slots:
    // Rows cover each kind of named entry. The separator and the blank button have no name, so
    // they cannot be looked up and are left out.
    void everyNamedItemIsFoundWhereTheWindowHasIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("menu") << "mnuarquivo"
                              << "&Arquivo" << false << true;
        QTest::newRow("item with shortcut") << "mnunovo"
                                            << "&Novo" << false << true;
        QTest::newRow("submenu") << "mnuim"
                                 << "&Imprimir" << false << true;
        QTest::newRow("item of a submenu") << "mnuimprimir"
                                           << "&Imprimir tabela" << false << true;
        QTest::newRow("checked item") << "mnusinal"
                                      << "&Valores dos títulos ocultos" << true << true;
        QTest::newRow("toolbar button") << "nova"
                                        << "&Nova" << false << true;
        QTest::newRow("disabled button") << "atualizar"
                                         << "A&tualizar" << false << false;
    }
    void everyNamedItemIsFoundWhereTheWindowHasIt()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        BuiltSheet sheet;
        // item returns a reference. The last check below proves it is the same QAction that Qt
        // finds among the window's children by that name.
        QAction& item = sheet.frame.item(name);
        QCOMPARE(item.objectName(), name);
        QCOMPARE(item.text(), text);
        QCOMPARE(item.isChecked(), checked);
        QCOMPARE(item.isEnabled(), enabled);
        QCOMPARE(sheet.window.findChild<QAction*>(name), &item);
    }

    // Only entries whose parent is empty reach the menu bar. A submenu shows up in its parent menu
    // as an action whose menu() carries the submenu's name, and the separator keeps its place
    // between its neighbours.
    void menusNestAndKeepTheirOrderAndShortcuts()
    {
        BuiltSheet sheet;
        const QList<QAction*> bar = sheet.window.menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar.at(0), &sheet.frame.item("mnuarquivo"));
        QCOMPARE(bar.at(1), &sheet.frame.item("mnuexibir"));
        const QList<QAction*> file = bar.at(0)->menu()->actions();
        QCOMPARE(file.size(), 3);
        QCOMPARE(file.at(0), &sheet.frame.item("mnunovo"));
        QVERIFY(file.at(1)->isSeparator());
        QCOMPARE(file.at(2), &sheet.frame.item("mnuim"));
        QCOMPARE(file.at(2)->menu()->objectName(), QStringLiteral("mnuim"));
        QCOMPARE(file.at(2)->menu()->actions(), QList<QAction*>{&sheet.frame.item("mnuimprimir")});
        // The shortcut comes from the table's standard key. Only the CheckedItem kind is
        // checkable.
        QCOMPARE(sheet.frame.item("mnunovo").shortcut(), QKeySequence(QKeySequence::New));
        QVERIFY(sheet.frame.item("mnusinal").isCheckable());
        QVERIFY(!sheet.frame.item("mnunovo").isCheckable());
    }

    void toolbarButtonsReportTheirKeyAndTheBlankOneIsNoItem()
    {
        BuiltSheet sheet;
        const QList<QAction*> actions = sheet.toolbar->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->data().toString(), QStringLiteral("nova"));
        QCOMPARE(actions.at(0)->toolTip(), QStringLiteral("Cria nova"));
        QCOMPARE(actions.at(1)->data().toString(), QString());
        QVERIFY(!sheet.frame.hasItem(QString()));
        // There are eight names: six named menu entries plus the two named buttons. The separator
        // and the blank button add none.
        QCOMPARE(sheet.frame.itemNames().size(), 8);
        QVERIFY(!sheet.frame.hasItem(QStringLiteral("mnusalvarcomo")));
    }

    // Boxes come back in table order. Each one is a named QLineEdit child of the header frame,
    // starts disabled, and sits at its table left converted from twips.
    void headerBoxesAreMadeInTableOrderUnderTheirLabels()
    {
        BuiltSheet sheet;
        QCOMPARE(sheet.headerBoxes.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString name = QString::fromUtf8(boxes[i].name);
            QCOMPARE(sheet.headerBoxes.at(i), &sheet.frame.headerBox(name));
            QCOMPARE(sheet.headerFrame->findChild<QLineEdit*>(name), sheet.headerBoxes.at(i));
            QVERIFY(!sheet.headerBoxes.at(i)->isEnabled());
            QCOMPARE(sheet.headerBoxes.at(i)->x(), platform::twips(boxes[i].left));
        }
        QLineEdit& company = sheet.frame.headerBox("Text2");
        QCOMPARE(company.maxLength(), 95);
        QVERIFY(company.font().bold());
        QCOMPARE(company.toolTip(), QStringLiteral("A empresa"));
        // The alignment is tested as a flag because other alignment bits may be set alongside it.
        QVERIFY(sheet.frame.headerBox("Text3").alignment() & Qt::AlignHCenter);
        QStringList labels;
        // The expected list is in table order, so the labels must come out of findChildren in the
        // order the boxes were added.
        for (const QLabel* label : sheet.headerFrame->findChildren<QLabel*>())
            labels << label->text();
        QCOMPARE(labels, QStringList({"Empresa", "Em", "Valor"}));
    }
};

} // namespace tst_sheet_frame

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_frame, SheetFrameTest)
#include "tst_sheet_frame.moc"
