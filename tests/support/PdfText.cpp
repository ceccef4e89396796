#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// What pdftotext writes with these arguments on the pages the options choose.
QString pdftotext(const QString& pdf, const PdfTextOptions& options, QStringList arguments)
{
    if (options.page > 0)
        arguments << QStringLiteral("-f") << QString::number(options.page) << QStringLiteral("-l")
                  << QString::number(options.page);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(process.errorString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text with the ligatures written out as their letters.
QString withoutLigatures(const QString& text)
{
    QString letters;
    letters.reserve(text.size());
    for (const QChar character : text) {
        const bool ligature = character.unicode() >= 0xFB00 && character.unicode() <= 0xFB06;
        letters += ligature ? QString(character).normalized(QString::NormalizationForm_KC)
                            : QString(character);
    }
    return letters;
}

QString unescapedXml(QString text)
{
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

QString pdfText(const QString& pdf, const PdfTextOptions& options)
{
    return withoutLigatures(pdftotext(
        pdf, options, options.keepLayout ? QStringList{QStringLiteral("-layout")} : QStringList{}));
}

QList<PdfWord> pdfWords(const QString& pdf, const PdfTextOptions& options)
{
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = options.page > 0 ? options.page - 1 : 0;
    const QString html = pdftotext(pdf, options, {QStringLiteral("-bbox")});
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({withoutLigatures(unescapedXml(match.captured(5))),
                      QRectF(topLeft, bottomRight), page});
    }
    return words;
}

QList<PdfWord> moneyJoined(const QList<PdfWord>& words)
{
    QList<PdfWord> joined;
    for (const PdfWord& word : words) {
        if (!joined.isEmpty() && joined.last().text == QStringLiteral("R$") &&
            joined.last().page == word.page &&
            qAbs(joined.last().box.center().y() - word.box.center().y()) < 1)
            joined.last() = {"R$ " + word.text, joined.last().box.united(word.box), word.page};
        else
            joined.append(word);
    }
    return joined;
}

QList<QList<PdfWord>> pdfLines(const QList<PdfWord>& words)
{
    QList<QList<PdfWord>> lines;
    for (const PdfWord& word : words) {
        const auto line =
            std::find_if(lines.begin(), lines.end(), [&word](const QList<PdfWord>& at) {
                return at.first().page == word.page &&
                       qAbs(at.first().box.center().y() - word.box.center().y()) < 1;
            });
        if (line == lines.end())
            lines.append({word});
        else
            line->append(word);
    }
    for (QList<PdfWord>& line : lines)
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    return lines;
}

int pdfPageCount(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(file.readAll()).count(pageObject));
}
