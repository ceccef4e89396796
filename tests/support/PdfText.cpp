#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

int pdfPageCount(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(file.readAll()).count(pageObject));
}

QList<PdfWord> pdfWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (!match.hasCaptured(1)) { // a page starts
            ++page;
            continue;
        }
        QString text = match.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({text, page, QRectF(topLeft, bottomRight)});
    }
    return words;
}
