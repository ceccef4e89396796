#include "shell/DatePicker.h"

#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace shell {

namespace {

struct Target {
    const char* code;
    const char* window;
    const char* control;
    int gridColumn; // -1: a text box, which takes the date as short date text
};

const std::array<Target, 16> targets = {{
    {"1", "programacao", "Text3", -1},
    {"2", "dadosprog", "Text4", -1},
    {"3", "dadosprog", "Text7", -1},
    {"4", "dadosprog", "Text6", -1},
    {"5", "dadosprog", "Text3", -1},
    {"gg1", "Velmor", "TDBGrid1", 6},
    {"gg2", "Velmor", "TDBGrid1", 7},
    {"gg3", "Velmor", "TDBGrid1", 33},
    {"gg4", "Velmor", "TDBGrid1", 19},
    {"gg5", "Velmor", "TDBGrid1", 27},
    {"gg6", "Velmor", "TDBGrid1", 32},
    {"gg7", "Velmor", "TDBGrid1", 20},
    {"demo1", "Demonstrat", "TDBGrid1", 9},
    {"demo2", "Demonstrat", "TDBGrid1", 16},
    {"demo3", "Demonstrat", "TDBGrid6", 3},
    {"demo4", "Demonstrat", "TDBGrid2", 4},
}};

void writeDate(QWidget& window, const Target& target, const QDate& day)
{
    const QString control = QString::fromLatin1(target.control);
    if (target.gridColumn < 0) {
        if (auto* box = window.findChild<QLineEdit*>(control)) {
            box->setText(platform::formatShortDate(day));
            box->repaint();
        }
        return;
    }
    if (auto* grid = window.findChild<platform::grid::DataGrid*>(control)) {
        grid->setCellValue(target.gridColumn, day);
        grid->refresh();
    }
}

} // namespace

Calenda::Calenda(platform::WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      windows(windows)
{
    setObjectName(QStringLiteral("Calenda"));
    setWindowTitle(QStringLiteral("  Vadrel-Medic"));
    setFixedSize(platform::twips(2520), platform::twips(2385));
    move(platform::twips(4605), platform::twips(615));

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(0, 0, platform::twips(2490), platform::twips(2370));
    MonthView1->setSelectedDate(QDate::currentDate());
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(0, platform::twips(2370));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    connect(MonthView1, &QCalendarWidget::clicked, this, &Calenda::MonthView1_DateClick);
}

void Calenda::MonthView1_DateClick(const QDate& day)
{
    const QString code = Text1->text();
    for (const Target& target : targets) {
        if (code != QLatin1String(target.code))
            continue;
        // A caller that has closed meanwhile is not made again: the day goes nowhere.
        if (QWidget* window = windows.loaded(QString::fromLatin1(target.window)))
            writeDate(*window, target, day);
        break;
    }
    close();
}

void DatePicker(platform::WindowRegistry& windows, const QString& code,
                std::optional<QPoint> buttonTwips)
{
    windows.show(QStringLiteral("Calenda"));
    QWidget* picker = windows.loaded(QStringLiteral("Calenda"));
    if (!picker)
        return;
    picker->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(code);
    if (buttonTwips)
        picker->move(platform::twips(buttonTwips->x() + 700),
                     platform::twips(buttonTwips->y() + 1500));
}

} // namespace shell
