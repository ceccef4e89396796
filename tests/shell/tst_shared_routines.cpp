#include "ScriptedPrompt.h"
#include "shell/ErrorReport.h"
#include "shell/WindowCentring.h"
#include "window/MousePointer.h"
#include "window/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

class SharedRoutinesTest : public QObject {
    Q_OBJECT
private slots:
    void centreForm_data();
    void centreForm();
    void errorReport_data();
    void errorReport();
};

void SharedRoutinesTest::centreForm_data()
{
    QTest::addColumn<int>("widthFromScreen"); // the window's width minus the screen's, in pixels
    QTest::newRow("narrow") << -300;
    QTest::newRow("exact") << 0;
    QTest::newRow("too wide") << 200;
}

void SharedRoutinesTest::centreForm()
{
    QFETCH(int, widthFromScreen);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.resize(screen.width() + widthFromScreen, 300);
    window.move(77, 400);
    platform::setProgramPointer(Qt::CrossCursor);

    shell::CentreForm(window);

    const int left = window.frameGeometry().x() - screen.x();
    const int right = screen.width() - (left + window.frameGeometry().width());
    QVERIFY(qAbs(left - right) <= 1);
    if (widthFromScreen == 0)
        QCOMPARE(left, 0);
    if (widthFromScreen > 0)
        QVERIFY(left < 0);
    QCOMPARE(window.frameGeometry().y() - screen.y(), platform::twips(50));
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
}

void SharedRoutinesTest::errorReport_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("expected");
    QTest::newRow("load") << "Arquivo não encontrado" << 3024 << "MDIForm_Load"
                          << "Ocorreu um erro ao carregar o formulário!!\r\nError : Arquivo não encontrado"
                             "\r\nError No. : 3024\r\nProcedure : MDIForm_Load";
    QTest::newRow("empty description") << "" << 0 << "MDIForm_Load"
                                       << "Ocorreu um erro ao carregar o formulário!!\r\nError : "
                                          "\r\nError No. : 0\r\nProcedure : MDIForm_Load";
    QTest::newRow("negative number, no procedure")
        << "Falha" << -2147467259 << ""
        << "Ocorreu um erro ao carregar o formulário!!\r\nError : Falha\r\nError No. : -2147467259\r\nProcedure : ";
}

void SharedRoutinesTest::errorReport()
{
    QFETCH(QString, description);
    QFETCH(int, number);
    QFETCH(QString, procedure);
    QFETCH(QString, expected);
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    ScriptedPrompt prompt;
    prompt.answer(platform::PromptAnswer::Ok);

    shell::ShowErrorReport(QStringLiteral("Ocorreu um erro ao carregar o formulário!!"), procedure,
                           {description, number});

    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.last().text, expected);
    QCOMPARE(prompt.last().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(prompt.last().icon, platform::PromptIcon::Exclamation);
    QCOMPARE(prompt.last().buttons, platform::PromptButtons::Ok);
}

QTEST_MAIN(SharedRoutinesTest)
#include "tst_shared_routines.moc"
