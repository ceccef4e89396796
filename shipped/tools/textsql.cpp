// Turns text files (help topics, notes) into the INSERT statements that fill a shipped table
// of a title field and a text field:
//   textsql <plain|rtf> <table> <title field> <text field> <output.sql> <text file>...
// A text file is UTF-8: its first line is the row's title, the lines after it the row's text,
// one paragraph per line. A line starting with "# " is a heading, written bold in RTF. The
// rows are written in the order of the files given.
#include "platform/richtext/Rtf.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <optional>

namespace {

const QLatin1String headingMark("# ");

struct TextRow {
    QString title;
    QStringList paragraphs;
};

bool isBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

std::optional<TextRow> readTextRow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    TextRow row{lines.takeFirst().trimmed(), {}};
    while (!lines.isEmpty() && isBlank(lines.first()))
        lines.removeFirst();
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    row.paragraphs = lines;
    if (row.title.isEmpty() || row.paragraphs.isEmpty())
        return std::nullopt;
    return row;
}

QString withoutMark(const QString& paragraph)
{
    return paragraph.startsWith(headingMark) ? paragraph.mid(headingMark.size()) : paragraph;
}

QString plainText(const QStringList& paragraphs)
{
    QStringList lines;
    for (const QString& paragraph : paragraphs)
        lines.append(withoutMark(paragraph));
    return lines.join(u'\n');
}

QString richText(const QStringList& paragraphs)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 9));
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        const bool isHeading = paragraphs[i].startsWith(headingMark);
        cursor.insertText(withoutMark(paragraphs[i]), isHeading ? heading : QTextCharFormat());
    }
    return platform::rtf::writeRtf(document);
}

QString sqlText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString sqlName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

int fail(const char* message, const QString& detail = {})
{
    std::fprintf(stderr, "textsql: %s %s\n", message, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool rich = args.value(1) == QLatin1String("rtf");
    if (args.size() < 7 || (!rich && args.value(1) != QLatin1String("plain"))) {
        std::fprintf(stderr, "usage: textsql <plain|rtf> <table> <title field> <text field> "
                             "<output.sql> <text file>...\n");
        return 2;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5);\n")
                               .arg(sqlName(args[2]), sqlName(args[3]), sqlName(args[4]));
    QString sql;
    for (const QString& path : args.mid(6)) {
        const std::optional<TextRow> row = readTextRow(path);
        if (!row)
            return fail("unreadable, or without a title line and text:", path);
        const QString text = rich ? richText(row->paragraphs) : plainText(row->paragraphs);
        sql += insert.arg(sqlText(row->title), sqlText(text));
    }
    QSaveFile output(args[5]);
    if (!output.open(QIODevice::WriteOnly) || output.write(sql.toUtf8()) < 0 || !output.commit())
        return fail("cannot write", args[5]);
    return 0;
}
