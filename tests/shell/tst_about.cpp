#include "platform/process/ProgramStart.h"
#include "shell/AboutWindow.h"
#include "platform/window/MousePointer.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void versionAndTexts();
    void linkColours();
    void linksOpenWithTheDesktop();
    void okCloses();
};

namespace {

shell::AboutLinks links()
{
    return {QStringLiteral("Construtora Exemplo"), QStringLiteral("Aviso"), QStringLiteral("https://example.org/"),
            QStringLiteral("ajuda@example.org"), QStringLiteral("Quintara Serventa")};
}

QColor colourOf(QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

void AboutWindowTest::versionAndTexts()
{
    shell::spc1 about(links());
    QVERIFY(about.findChild<QLabel*>(QStringLiteral("Label1"))->text().contains(QRegularExpression(QStringLiteral("^Versão \\d+\\.\\d+\\.\\d+$"))));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Construtora Exemplo"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("https://example.org/"));
    QCOMPARE(about.windowTitle(), QStringLiteral(" Sobre..."));
}

void AboutWindowTest::linkColours()
{
    shell::spc1 about(links());
    about.show();
    auto* web = about.findChild<QLabel*>(QStringLiteral("Label4"));
    const QColor initial = colourOf(web);
    platform::installDesktopOpener([](const QString&) { return true; });

    QTest::mouseMove(web, QPoint(3, 3));
    QCOMPARE(colourOf(web), initial);
    QCOMPARE(platform::programPointer(), Qt::UpArrowCursor);

    QTest::mousePress(web, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(colourOf(web), shell::spc1::pressedColour());
    QTest::mouseRelease(web, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(colourOf(web), shell::spc1::releasedColour());
    QTest::mouseMove(web, QPoint(4, 4));
    QCOMPARE(colourOf(web), shell::spc1::pressedColour());
    QTest::mouseMove(web, QPoint(5, 4));
    QCOMPARE(colourOf(web), shell::spc1::releasedColour());

    QTest::mouseMove(&about, QPoint(2, 2));
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
    platform::installDesktopOpener({});
}

void AboutWindowTest::linksOpenWithTheDesktop()
{
    QStringList opened;
    platform::installDesktopOpener([&](const QString& address) { opened.append(address); return true; });
    shell::spc1 about(links());
    about.show();
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Label6")), Qt::LeftButton, {}, QPoint(3, 3));
    platform::installDesktopOpener({});
    QCOMPARE(opened, QStringList({QStringLiteral("https://example.org/"),
                                  QStringLiteral("mailto:ajuda@example.org?subject=Suporte%20Quintara%20Serventa")}));
}

void AboutWindowTest::okCloses()
{
    auto* about = new shell::spc1(links());
    QPointer<shell::spc1> watch = about;
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
}

QTEST_MAIN(AboutWindowTest)
#include "tst_about.moc"
