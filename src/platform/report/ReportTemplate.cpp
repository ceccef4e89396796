/*
 * Turns the text of a report template into a ReportTemplate, or into one TemplateError that
 * carries a line and a message. statementsOf first splits the text into statements, joining
 * indented continuation lines. A Parser then handles each statement in order, using tokensOf to
 * split its arguments into words and quoted texts. The Parser keeps state between statements: the
 * band chosen by header, footer, body or summary receives the line, paragraph, space, rule and
 * picture statements that follow, and the first totals statement drops the default totals rows.
 * The first failure stops the work, and check then validates the whole template.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportValues.h"

#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

#include <algorithm>

namespace platform::report {

QPageSize oficioPageSize()
{
    // ExactMatch keeps the 216 × 330 mm size exactly as given, instead of letting Qt snap it to a
    // nearby standard paper.
    return QPageSize(QSizeF(216, 330), QPageSize::Millimeter, QStringLiteral("Ofício"),
                     QPageSize::ExactMatch);
}

namespace {

struct Token {
    QString text;
    bool quoted = false;
};

struct Statement {
    // The 1-based line of the text where the statement starts; continuation lines do not change
    // it.
    int line = 0;
    QString keyword;
    QString rest; // the statement after its keyword, as written
};

// Statements with their continuation lines joined, comments and blank lines left out.
QList<Statement> statementsOf(const QString& text, TemplateError* error)
{
    // A line that is blank or starts with '#' is skipped before the indentation test, so an
    // indented comment does not become part of the statement above it.
    QList<Statement> statements;
    const QStringList lines =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // Indexing line[0] is valid because a non-empty trimmed line means the raw line is not
        // empty. Any leading space or tab marks a continuation line.
        if (line[0] == QLatin1Char(' ') || line[0] == QLatin1Char('\t')) {
            if (statements.isEmpty()) {
                *error = {index + 1, QStringLiteral("a linha começa recuada sem instrução acima")};
                return {};
            }
            // Continuation lines are joined with one space. For example, "record c SELECT *"
            // followed by "  FROM t" gives the keyword "record" and the rest "c SELECT * FROM t".
            statements.last().rest += QLatin1Char(' ') + trimmed;
            continue;
        }
        // The keyword ends at the first whitespace of any kind, and the rest is trimmed. A
        // statement with only a keyword, such as "rule", gets an empty rest.
        const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
        statements.append({index + 1, blank < 0 ? trimmed : trimmed.left(blank),
                           blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed()});
    }
    return statements;
}

// Words and quoted texts; false on a text without its closing quote.
bool tokensOf(const QString& text, QList<Token>* tokens)
{
    qsizetype at = 0;
    while (at < text.size()) {
        // Runs of whitespace between tokens are skipped, so an empty or all-blank text gives no
        // tokens and still succeeds.
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        Token token;
        if (text[at] == QLatin1Char('"')) {
            token.quoted = true;
            ++at;
            bool closed = false;
            while (at < text.size()) {
                const QChar c = text[at++];
                if (c == QLatin1Char('\\') && at < text.size()) {
                    token.text += text[at++];
                } else if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                } else {
                    token.text += c;
                }
            }
            if (!closed)
                return false;
        } else {
            // An unquoted word runs to the next whitespace, so a quote in the middle of a word is
            // kept as an ordinary character.
            while (at < text.size() && !text[at].isSpace())
                token.text += text[at++];
        }
        tokens->append(token);
    }
    return true;
}

// "record.field" written as one word; nothing for anything else.
std::optional<RecordField> recordFieldOf(const Token& token)
{
    const qsizetype dot = token.text.indexOf(QLatin1Char('.'));
    // The text splits at the first dot, and the dot must have text on both sides. "a.b.c" gives
    // record "a" and field "b.c", while ".x", "x." and a quoted "a.b" give nothing.
    if (token.quoted || dot <= 0 || dot == token.text.size() - 1)
        return std::nullopt;
    return RecordField{token.text.left(dot), token.text.mid(dot + 1)};
}

class Parser {
  public:
    std::optional<ReportTemplate> parse(const QString& text, TemplateError* error);

  private:
    bool statement(const Statement& s);
    bool fail(const QString& text)
    {
        // The message is stored with the line of the statement being read, and parse hands it
        // back. Helpers that return false without calling fail rely on number having already
        // stored its own message.
        failure = {line, text};
        return false;
    }
    std::optional<double> number(const Token& token, bool positive);
    bool textStyle(const QString& word, TextStyle& style, bool justify);
    bool lineOf(const QList<Token>& tokens, BandItem& item);
    bool paragraphOf(const QList<Token>& tokens, BandItem& item);
    bool pictureOf(const QList<Token>& tokens);
    bool columnOf(const QList<Token>& tokens);
    bool totalsOf(const QList<Token>& tokens);
    bool check();
    bool checkText(const QString& text, bool inList);

    ReportTemplate report;
    Band* band = nullptr;
    QString bandName;
    int line = 0;
    // The totals rows the template starts with stay in place only when no totals statement
    // appears.
    bool totalsGiven = false; // the first totals statement replaces the default row
    TemplateError failure;
};

std::optional<double> Parser::number(const Token& token, bool positive)
{
    bool ok = false;
    const double value = token.text.toDouble(&ok);
    // Quoted numbers and negative values are rejected. Zero is allowed only when positive is
    // false, as for margins and space.
    if (token.quoted || !ok || value < 0 || (positive && value == 0)) {
        fail(QStringLiteral("\"%1\" não é uma medida válida").arg(token.text));
        return std::nullopt;
    }
    return value;
}

// Reads one style word into the style; false when the word is none.
bool Parser::textStyle(const QString& word, TextStyle& style, bool justify)
{
    if (word == QLatin1String("left"))
        style.align = Align::Left;
    else if (word == QLatin1String("center"))
        style.align = Align::Center;
    else if (word == QLatin1String("right"))
        style.align = Align::Right;
    else if (justify && word == QLatin1String("justify"))
        style.align = Align::Justify;
    else if (word == QLatin1String("bold"))
        style.bold = true;
    else if (word == QLatin1String("italic"))
        style.italic = true;
    else
        return false;
    return true;
}

bool Parser::lineOf(const QList<Token>& tokens, BandItem& item)
{
    TextStyle style;
    // Style words build up and apply only to the next quoted text, then reset. For example, bold
    // size 14 "Total:" "x" gives a bold 14-point "Total:" followed by a plain "x".
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.quoted) {
            item.segments.append({style, token.text});
            style = {};
        } else if (token.text == QLatin1String("size") && i + 1 < tokens.size()) {
            const std::optional<double> points = number(tokens[++i], true);
            if (!points)
                return false;
            style.points = *points;
        } else if (!textStyle(token.text, style, item.kind == BandItem::Kind::Paragraph)) {
            return fail(QStringLiteral("\"%1\" não é um estilo de texto").arg(token.text));
        }
    }
    // A line must end with a quoted text, so style words after the last text are an error instead
    // of being dropped silently.
    if (item.segments.isEmpty() || !tokens.last().quoted)
        return fail(QStringLiteral("falta o texto entre aspas"));
    return true;
}

bool Parser::paragraphOf(const QList<Token>& tokens, BandItem& item)
{
    if (!lineOf(tokens, item))
        return false;
    if (item.segments.size() != 1)
        return fail(QStringLiteral("um parágrafo tem um só texto"));
    return true;
}

bool Parser::pictureOf(const QList<Token>& tokens)
{
    // The picture is stored in the band itself, not as an item. A band can hold at most one
    // picture, and only the header may have one.
    if (band != &report.header)
        return fail(QStringLiteral("uma figura só cabe no cabeçalho"));
    if (band->picture)
        return fail(QStringLiteral("o cabeçalho já tem uma figura"));
    const std::optional<RecordField> source =
        tokens.size() < 3 ? std::nullopt : recordFieldOf(tokens[0]);
    if (!source)
        return fail(QStringLiteral("a figura pede registro.campo, largura e altura"));
    Picture picture;
    picture.record = source->record;
    picture.field = source->field;
    qsizetype next = 1;
    if (tokens[1].text == QLatin1String("left") || tokens[1].text == QLatin1String("right")) {
        picture.side = tokens[1].text == QLatin1String("left") ? Align::Left : Align::Right;
        ++next;
    }
    if (tokens.size() != next + 2)
        return fail(QStringLiteral("a figura pede registro.campo, largura e altura"));
    const std::optional<double> width = number(tokens[next], true);
    // Height is read only when width is valid, so the reported error is the first bad measure.
    const std::optional<double> height = width ? number(tokens[next + 1], true) : std::nullopt;
    if (!height)
        return false;
    picture.width = *width;
    picture.height = *height;
    band->picture = picture;
    return true;
}

bool Parser::columnOf(const QList<Token>& tokens)
{
    // A column is an unquoted field, a quoted heading and a positive weight, such as: valor
    // "Valor" 2 money total. The options that may follow are a format name, total, wrap or "when
    // record.field".
    if (tokens.size() < 3 || tokens[0].quoted || !tokens[1].quoted)
        return fail(QStringLiteral("a coluna pede o campo, o título entre aspas e a largura"));
    Column column;
    column.field = tokens[0].text;
    column.heading = tokens[1].text;
    const std::optional<double> weight = number(tokens[2], true);
    if (!weight)
        return false;
    column.weight = *weight;
    for (qsizetype i = 3; i < tokens.size(); ++i) {
        const QString& word = tokens[i].text;
        // A format name counts only when it is unquoted. A quoted word that happens to name a
        // format falls through to the other checks.
        if (const std::optional<Format> format = formatNamed(word); format && !tokens[i].quoted)
            column.format = *format;
        else if (word == QLatin1String("total"))
            column.total = true;
        else if (word == QLatin1String("wrap"))
            column.wrap = true;
        else if (word == QLatin1String("when") && !tokens[i].quoted && i + 1 < tokens.size()) {
            column.shownWhen = recordFieldOf(tokens[++i]);
            if (!column.shownWhen)
                return fail(QStringLiteral("a condição da coluna pede registro.campo"));
        } else {
            return fail(QStringLiteral("\"%1\" não é um formato de coluna").arg(word));
        }
    }
    report.columns.append(column);
    return true;
}

bool Parser::totalsOf(const QList<Token>& tokens)
{
    // There are two accepted shapes: "label" alone, or "label" field "value". The second shape
    // keeps the field and the value so that only some rows are summed.
    const bool plain = tokens.size() == 1 && tokens[0].quoted;
    const bool chosen =
        tokens.size() == 3 && tokens[0].quoted && !tokens[1].quoted && tokens[2].quoted;
    if (!plain && !chosen)
        return fail(QStringLiteral("a linha de totais pede o rótulo entre aspas e, para somar "
                                   "só algumas linhas, o campo e o valor entre aspas"));
    // The first totals statement clears the default rows, and each later one adds another row.
    if (!totalsGiven)
        report.totalsRows.clear();
    totalsGiven = true;
    report.totalsRows.append(
        {tokens[0].text, chosen ? tokens[1].text : QString(), chosen ? tokens[2].text : QString()});
    return true;
}

bool Parser::statement(const Statement& s)
{
    line = s.line;
    const QString& keyword = s.keyword;
    if (keyword == QLatin1String("record") || keyword == QLatin1String("detail") ||
        keyword == QLatin1String("document")) {
        // The rest of these statements is kept raw and never tokenized, so quotes and spaces
        // inside SQL pass through as written. Detail and document queries have an empty name.
        Query query{{}, s.rest, s.line};
        if (keyword == QLatin1String("record")) {
            // For record, the name is the text before the first space. "record c" with no SQL gets
            // an empty sql and fails below.
            const qsizetype blank = s.rest.indexOf(QLatin1Char(' '));
            query.name = s.rest.left(blank);
            query.sql = blank < 0 ? QString() : s.rest.mid(blank + 1).trimmed();
            for (const Query& other : report.records) {
                if (other.name == query.name)
                    return fail(QStringLiteral("o registro %1 já foi declarado").arg(query.name));
            }
        }
        // The name "total" is refused because {total.field} placeholders refer to column totals,
        // not to a record.
        if (query.name == QLatin1String("total") || query.sql.isEmpty())
            return fail(QStringLiteral("falta a consulta"));
        if (keyword == QLatin1String("record"))
            report.records.append(query);
        else if (report.detail || report.document)
            return fail(QStringLiteral("o modelo já tem a sua consulta principal"));
        else
            (keyword == QLatin1String("detail") ? report.detail : report.document) = query;
        return true;
    }

    QList<Token> tokens;
    if (!tokensOf(s.rest, &tokens))
        return fail(QStringLiteral("falta fechar as aspas"));
    const auto oneText = [&](QString& target) {
        if (tokens.size() != 1 || !tokens[0].quoted)
            return fail(QStringLiteral("falta o texto entre aspas"));
        target = tokens[0].text;
        return true;
    };
    static const QStringList bands = {QStringLiteral("header"), QStringLiteral("footer"),
                                      QStringLiteral("body"), QStringLiteral("summary")};
    if (bands.contains(keyword)) {
        if (!tokens.isEmpty())
            return fail(QStringLiteral("%1 não leva argumentos").arg(keyword));
        // The order here must match the bands list above, since indexOf picks the band by
        // position.
        Band* const all[] = {&report.header, &report.footer, &report.body, &report.summary};
        band = all[bands.indexOf(keyword)];
        bandName = keyword;
        return true;
    }
    if (keyword == QLatin1String("title"))
        return oneText(report.title);
    if (keyword == QLatin1String("totals"))
        return totalsOf(tokens);
    if (keyword == QLatin1String("empty"))
        return oneText(report.emptyText);
    if (keyword == QLatin1String("column"))
        return columnOf(tokens);
    if (keyword == QLatin1String("titlerow")) {
        if (tokens.size() != 2 || tokens[0].quoted || tokens[1].quoted)
            return fail(QStringLiteral("a linha de título pede o campo do teste e o do texto"));
        report.titleRows = TitleRows{tokens[0].text, tokens[1].text};
        return true;
    }
    if (keyword == QLatin1String("paper")) {
        if (tokens.isEmpty() || tokens.size() > 2)
            return fail(QStringLiteral("o papel pede o tamanho e a orientação"));
        const QString& size = tokens[0].text;
        if (size == QLatin1String("A4"))
            report.pageSize = QPageSize(QPageSize::A4);
        else if (size == QLatin1String("A3"))
            report.pageSize = QPageSize(QPageSize::A3);
        else if (size == QLatin1String("Letter"))
            report.pageSize = QPageSize(QPageSize::Letter);
        else if (size == QLatin1String("Oficio") || size == QStringLiteral("Ofício"))
            report.pageSize = oficioPageSize();
        else
            return fail(QStringLiteral("o papel \"%1\" não é conhecido").arg(size));
        // When the orientation is left out, the template's current orientation stays as it is.
        if (tokens.size() == 2) {
            if (tokens[1].text == QLatin1String("portrait"))
                report.orientation = QPageLayout::Portrait;
            else if (tokens[1].text == QLatin1String("landscape"))
                report.orientation = QPageLayout::Landscape;
            else
                return fail(
                    QStringLiteral("a orientação \"%1\" não é conhecida").arg(tokens[1].text));
        }
        return true;
    }
    if (keyword == QLatin1String("margins")) {
        if (tokens.size() != 4)
            return fail(QStringLiteral("as margens são quatro medidas"));
        double sides[4];
        for (int i = 0; i < 4; ++i) {
            const std::optional<double> side = number(tokens[i], false);
            if (!side)
                return false;
            sides[i] = *side;
        }
        // The four measures are passed in QMarginsF order: left, top, right, bottom. Zero is
        // allowed.
        report.margins = QMarginsF(sides[0], sides[1], sides[2], sides[3]);
        return true;
    }
    if (keyword == QLatin1String("font")) {
        if (tokens.size() != 2 || !tokens[0].quoted)
            return fail(QStringLiteral("a fonte pede o nome entre aspas e o tamanho"));
        const std::optional<double> points = number(tokens[1], true);
        if (!points)
            return false;
        report.fontFamily = tokens[0].text;
        report.fontPoints = *points;
        return true;
    }

    // Every statement below needs a band chosen earlier, and items are added to the band most
    // recently named.
    if (!band)
        return fail(QStringLiteral("\"%1\" fora de uma faixa (header, footer, body, summary)")
                        .arg(keyword));
    BandItem item;
    if (keyword == QLatin1String("line")) {
        if (!lineOf(tokens, item))
            return false;
    } else if (keyword == QLatin1String("paragraph")) {
        item.kind = BandItem::Kind::Paragraph;
        if (!paragraphOf(tokens, item))
            return false;
    } else if (keyword == QLatin1String("space")) {
        item.kind = BandItem::Kind::Space;
        const std::optional<double> space =
            tokens.size() == 1 ? number(tokens[0], false) : std::nullopt;
        if (!space)
            return tokens.size() == 1 ? false : fail(QStringLiteral("o espaço é uma medida"));
        item.millimetres = *space;
    } else if (keyword == QLatin1String("rule")) {
        item.kind = BandItem::Kind::Rule;
    } else if (keyword == QLatin1String("picture")) {
        // A picture returns here directly, so it is never appended as a band item.
        return pictureOf(tokens);
    } else {
        return fail(QStringLiteral("a instrução \"%1\" não é conhecida").arg(keyword));
    }
    band->items.append(item);
    return true;
}

bool Parser::checkText(const QString& text, bool inList)
{
    for (const Placeholder& p : placeholdersOf(text)) {
        // The placeholder is rebuilt as {source.field} or {field} only for use in error messages.
        const QString written =
            QLatin1Char('{') + (p.source.isEmpty() ? p.field : p.source + '.' + p.field) + '}';
        // The only format name accepted without formatNamed knowing it is "long", and only on
        // {today}.
        if (!p.format.isEmpty() && !formatNamed(p.format) &&
            !(p.field == QLatin1String("today") && p.format == QLatin1String("long")))
            return fail(QStringLiteral("o formato \"%1\" não é conhecido").arg(p.format));
        if (p.source.isEmpty()) {
            // Page names are allowed everywhere, and {count} only in lists. Other fields without a
            // source are refused in lists but accepted in documents.
            if (isPageName(p.field) || (inList && p.field == QLatin1String("count")))
                continue;
            if (inList)
                return fail(QStringLiteral("%1 não nomeia um registro").arg(written));
        } else if (p.source == QLatin1String("total")) {
            const bool totalled =
                std::any_of(report.columns.begin(), report.columns.end(),
                            [&](const Column& c) { return c.total && c.field == p.field; });
            // {total.x} is valid only in a list and only when some column on field x has total
            // set.
            if (!inList || !totalled)
                return fail(QStringLiteral("%1 não é o total de uma coluna").arg(written));
        } else if (std::none_of(report.records.begin(), report.records.end(),
                                [&](const Query& q) { return q.name == p.source; })) {
            return fail(
                QStringLiteral("o registro %1 de %2 não foi declarado").arg(p.source, written));
        }
    }
    return true;
}

// What can only be judged on the whole template; errors here name no line.
bool Parser::check()
{
    line = 0;
    if (!report.detail && !report.document)
        return fail(QStringLiteral("falta a consulta principal (detail ou document)"));
    // A detail query makes the template a list, and a document query makes it a document. Each
    // allows different bands and placeholders.
    const bool inList = report.detail.has_value();
    if (inList && report.columns.isEmpty())
        return fail(QStringLiteral("a lista não tem colunas"));
    if (!inList && (!report.columns.isEmpty() || !report.summary.items.isEmpty()))
        return fail(QStringLiteral("colunas e resumo são só de listas (detail)"));
    if (inList && !report.body.items.isEmpty())
        return fail(QStringLiteral("o corpo de texto é só de documentos (document)"));
    if (!checkText(report.title, inList))
        return false;
    for (const Column& column : report.columns) {
        // Column conditions and pictures are checked by writing them as {record.field}
        // placeholders, so their record must be declared like any other.
        if (column.shownWhen && !checkText(QStringLiteral("{%1.%2}").arg(column.shownWhen->record,
                                                                         column.shownWhen->field),
                                           inList))
            return false;
    }
    for (const Band* b : {&report.header, &report.footer, &report.body, &report.summary}) {
        for (const BandItem& item : b->items) {
            for (const Segment& segment : item.segments) {
                if (!checkText(segment.text, inList))
                    return false;
            }
        }
        if (b->picture &&
            !checkText(QStringLiteral("{%1.%2}").arg(b->picture->record, b->picture->field),
                       inList))
            return false;
    }
    return true;
}

std::optional<ReportTemplate> Parser::parse(const QString& text, TemplateError* error)
{
    TemplateError split;
    const QList<Statement> statements = statementsOf(text, &split);
    // statementsOf only ever sets a line of 1 or more, so a nonzero line means splitting the text
    // failed.
    if (split.line != 0) {
        *error = split;
        return std::nullopt;
    }
    for (const Statement& s : statements) {
        if (!statement(s)) {
            *error = failure;
            return std::nullopt;
        }
    }
    if (!check()) {
        *error = failure;
        return std::nullopt;
    }
    return report;
}

} // namespace

std::optional<ReportTemplate> parseTemplate(const QString& text, TemplateError* error)
{
    TemplateError ignored;
    // A null error pointer is allowed, and the message then goes into a local that is thrown away.
    // Each call builds a new Parser, so band, totals and failure state never carry over from one
    // template to the next.
    return Parser().parse(text, error ? error : &ignored);
}

} // namespace platform::report
