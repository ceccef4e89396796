#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "contracts/ContractsWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>

namespace {

const QString longestCnpj = QStringLiteral("00.000.000/0000-00");

// The room a control gives its text, and the text it shows, as the control paints them.
struct TextRoom {
    QString text;
    QRect room;
};

QString withoutMnemonic(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

TextRoom roomOf(const QLabel& label)
{
    QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    // A framed label without an indent of its own keeps half an "x" from its aligned edge.
    const int indent = label.indent() >= 0      ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2
                                                : 0;
    room.setWidth(room.width() - indent);
    return {label.text(), room};
}

TextRoom roomOf(const QLineEdit& box)
{
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.contentsRect();
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    QRect room = box.style()
                     ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
                     .marginsRemoved(box.textMargins());
    // The box keeps two pixels on each side of its text.
    room.adjust(2, 0, -2, 0);
    return {box.text(), room};
}

TextRoom roomOf(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return {withoutMnemonic(button.text()),
            button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button)};
}

TextRoom roomOf(const QCheckBox& check)
{
    QStyleOptionButton option;
    option.initFrom(&check);
    option.text = check.text();
    return {withoutMnemonic(check.text()),
            check.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &check)};
}

// Why the control's text is cut; empty when it fits.
template <typename Control> QString cut(const Control& control)
{
    const TextRoom shown = roomOf(control);
    const QFontMetrics metrics = control.fontMetrics();
    const int width = metrics.horizontalAdvance(shown.text);
    if (width > shown.room.width() || metrics.height() > shown.room.height())
        return QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
            .arg(control.objectName(), shown.text)
            .arg(width)
            .arg(metrics.height())
            .arg(shown.room.width())
            .arg(shown.room.height());
    return {};
}

template <typename Control> void collectCut(const QWidget& page, QStringList& cuts)
{
    for (const Control* control : page.findChildren<Control*>()) {
        // A label that wraps its text fits it in its height instead.
        if constexpr (std::is_same_v<Control, QLabel>) {
            if (control->wordWrap() || control->text().isEmpty())
                continue;
        }
        if (control->isVisible() && !cut(*control).isEmpty())
            cuts.append(cut(*control));
    }
}

} // namespace

// Every text of every tab of the contracts window shows whole at the window's own size.
class ContractsTextFitTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup()
    {
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }
    void noTextIsCutAtTheDefaultSize_data();
    void noTextIsCutAtTheDefaultSize();

  private:
    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractsTextFitTest::noTextIsCutAtTheDefaultSize_data()
{
    QTest::addColumn<int>("tab");
    const QStringList captions = {"Bem-vindo", "Cadastro", "Aditamentos", "Medições", "Textos"};
    for (int tab = 0; tab < captions.size(); ++tab)
        QTest::addRow("%s", qPrintable(captions[tab])) << tab;
}

void ContractsTextFitTest::noTextIsCutAtTheDefaultSize()
{
    QFETCH(int, tab);
    // Values as long as a user's usually are, and the longest CNPJ.
    QVERIFY(fixture->addContracts({"12, 'Alfa Obras Ltda', 'CT-2024/001', 1234567.89, "
                                   "'2024-12-31', 365, 'Ouro Preto / MG', '2024', '" +
                                   longestCnpj + "', -1"}));
    QVERIFY(runSql(
        fixture->contractsFile(),
        {QStringLiteral("UPDATE contrato SET ender = 'Rua das Flores, 120', tipo2 = 'Reforma', "
                        "tipo = 'Concorrência Pública', objeto = 'Reforma da escola', "
                        "recursos = 'Recursos próprios', ordem = 'OC-118/2024', art = '1420', "
                        "conclu = '2025-12-31', diasu = 261"),
         QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr, obs) VALUES "
                        "('CT-2024/001', 'Alfa Obras Ltda', '2', '2024-12-31', 308641.97, "
                        "'Reajuste', 90, 'Prazo e valor')"),
         QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor, obs) VALUES "
                        "('CT-2024/001', 'Alfa Obras Ltda', '12', 'Dez/2024', "
                        "'2024-12-31', 1234567.89, 'Medição final')"),
         QStringLiteral("UPDATE empresa SET nome = 'Alfa Obras Ltda', cnpj = '%1', "
                        "data = '2024-12-31', cconvite = 150000, tomada = 1500000, "
                        "concorre = 1500000, limite4 = 1500000, l1 = 25, l2 = 25, l3 = 25, "
                        "l4 = 25, dd = 30")
             .arg(longestCnpj)}));
    QVERIFY(fixture->open());
    auto* tabs = fixture->find<QTabWidget>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(tab);
    const QWidget& page = *tabs->currentWidget();
    QStringList cuts;
    collectCut<QLabel>(page, cuts);
    collectCut<QLineEdit>(page, cuts);
    collectCut<QPushButton>(page, cuts);
    collectCut<QCheckBox>(page, cuts);
    if (tab == 0) {
        for (const char* cnpjBox : {"Text9", "Text25"})
            QCOMPARE(fixture->find<QLineEdit>(QLatin1String(cnpjBox))->text(), longestCnpj);
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1String("\n"))));
}

QTEST_MAIN(ContractsTextFitTest)
#include "tst_contracts_text_fit.moc"
