#include "PdfText.h"

#include <QProcess>
#include <QStringList>

QString pdfText(const QString& pdf, const PdfTextOptions& options)
{
    QStringList arguments;
    if (options.keepLayout)
        arguments << QStringLiteral("-layout");
    if (options.page > 0)
        arguments << QStringLiteral("-f") << QString::number(options.page) << QStringLiteral("-l")
                  << QString::number(options.page);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(process.errorString());
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QString letters;
    letters.reserve(text.size());
    for (const QChar character : text) {
        const bool ligature = character.unicode() >= 0xFB00 && character.unicode() <= 0xFB06;
        letters += ligature ? QString(character).normalized(QString::NormalizationForm_KC)
                            : QString(character);
    }
    return letters;
}
