/*
 * Answers each scripted prompt from a seeded RandomDraw, so one seed always gives the same
 * answers; operator() dispatches on the prompt's kind to a helper. File answers are drawn from a
 * sorted listing of the run's folder, so they do not depend on directory order. New names are
 * numbered by one counter shared by file and printer answers.
 */
#include "RandomAnswers.h"

#include "RandomDraw.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

using platform::PromptAnswer;
using platform::PromptButtons;
using Kind = ScriptedPrompt::Kind;

namespace {

// The name patterns of a dialog's filter, "Medições (*.mdb);;Todos (*)": *.mdb and *.
QStringList namePatterns(const QString& filter)
{
    QStringList patterns;
    // Every bracketed group is read and split on spaces: "(*.mdb *.MDB)" gives two patterns, and a
    // filter with no brackets gives none.
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
    for (auto found = inBrackets.globalMatch(filter); found.hasNext();)
        patterns << found.next().captured(1).split(u' ', Qt::SkipEmptyParts);
    return patterns;
}

// Texts a user types into an input box: numbers as written here and there, dates right and
// wrong, words, quotes and wildcards, and a long line.
const QStringList typedTexts = {QString(),
                                QStringLiteral("0"),
                                QStringLiteral("12,5"),
                                QStringLiteral("-3"),
                                QStringLiteral("1.500,00"),
                                QStringLiteral("99999999999999999999"),
                                QStringLiteral("abc"),
                                QStringLiteral("Fundações"),
                                QStringLiteral("05/03/2024"),
                                QStringLiteral("31/02/2024"),
                                QStringLiteral("'; \"%_*?[]"),
                                QStringLiteral("Muro de arrimo ").repeated(40)};

} // namespace

RandomAnswers::RandomAnswers(RandomDraw& draw, QString folder)
    : draw(draw), folder(QDir::cleanPath(std::move(folder)))
{
}

QVariant RandomAnswers::operator()(const ScriptedPrompt::Record& asked)
{
    switch (asked.kind) {
    case Kind::Message:
        return message(asked.buttons);
    case Kind::Input:
        return input(asked.proposed);
    case Kind::OpenFile:
        return openFile(asked.filter);
    case Kind::SaveFile:
        return saveFile(asked);
    case Kind::Colour:
        // 30% of the time a null QVariant refuses; otherwise each channel is drawn from 0 to 255.
        return draw.chance(30)
                   ? QVariant()
                   : QVariant(QColor::fromRgb(draw.below(256), draw.below(256), draw.below(256)));
    case Kind::Printer:
        // 40% of the time the path is empty; otherwise it is a new numbered PDF in the folder,
        // with a second value of 1 or 2.
        if (draw.chance(40))
            return QVariantList{QString(), 1};
        // made is incremented first, so the first name is "impressão 1.pdf".
        return QVariantList{QDir(folder).filePath(QStringLiteral("impressão %1.pdf").arg(++made)),
                            draw.between(1, 2)};
    }
    return {};
}

QVariant RandomAnswers::message(PromptButtons buttons)
{
    QList<PromptAnswer> offered;
    switch (buttons) {
    case PromptButtons::Ok:
        offered = {PromptAnswer::Ok};
        break;
    case PromptButtons::OkCancel:
        offered = {PromptAnswer::Ok, PromptAnswer::Cancel};
        break;
    case PromptButtons::YesNo:
        offered = {PromptAnswer::Yes, PromptAnswer::No};
        break;
    case PromptButtons::YesNoCancel:
        offered = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
        break;
    case PromptButtons::RetryCancel:
        offered = {PromptAnswer::Retry, PromptAnswer::Cancel};
        break;
    }
    // The answer is the PromptAnswer's int value, drawn evenly among the listed buttons.
    return static_cast<int>(draw.pick(offered));
}

QVariant RandomAnswers::input(const QString& proposed)
{
    // A refusal 20% of the time; then an independent 20% keeps the proposed text (16% overall);
    // the remaining 64% picks from typedTexts.
    if (draw.chance(20))
        return {};
    if (draw.chance(20))
        return proposed;
    return draw.pick(typedTexts);
}

QString RandomAnswers::openFile(const QString& filter)
{
    // One draw splits the cases: 0 to 14 refuse, 15 to 24 give a missing file, 25 to 84 a file the
    // filter offers, 85 to 99 any file; an empty listing also refuses.
    const int choice = draw.below(100);
    if (choice < 15)
        return {};
    if (choice < 25)
        return QDir(folder).filePath(QStringLiteral("não existe.mdb"));
    const QStringList files = filesOfKind(choice < 85 ? filter : QString());
    return files.isEmpty() ? QString() : draw.pick(files);
}

QString RandomAnswers::saveFile(const ScriptedPrompt::Record& asked)
{
    const int choice = draw.below(100);
    if (choice < 15)
        return {};
    // 15 to 29 pick an existing file of the filter's kind; when none exists the choice falls
    // through and is below 65, so the proposed name is used.
    if (choice < 30) {
        const QStringList files = filesOfKind(asked.filter);
        if (!files.isEmpty())
            return draw.pick(files);
    }
    const QDir target(inside(asked.folder));
    const QString proposed = QFileInfo(asked.proposed).fileName();
    // Below 65 the proposed file name is kept and placed in the asked folder; otherwise a new
    // numbered name is made.
    if (choice < 65 && !proposed.isEmpty())
        return target.filePath(proposed);
    QString suffix;
    const QStringList patterns = namePatterns(asked.filter);
    // The suffix comes from the first pattern only when it has the form "*.x": "*.mdb" gives
    // ".mdb", making "novo 3.mdb"; "*" gives no suffix.
    if (!patterns.isEmpty() && patterns.first().startsWith(QLatin1String("*.")))
        suffix = patterns.first().mid(1);
    return target.filePath(QStringLiteral("novo %1%2").arg(++made).arg(suffix));
}

// The folder a dialog opened in when it lies inside the run's folder, else the run's folder.
QString RandomAnswers::inside(const QString& folderAsked) const
{
    // A relative folder resolves against the run's folder; the added slash stops a sibling such as
    // "run2" from passing for "run", and the run's folder itself falls back to folder.
    const QString asked = QDir::cleanPath(QDir(folder).absoluteFilePath(folderAsked));
    return asked.startsWith(folder + u'/') && QFileInfo(asked).isDir() ? asked : folder;
}

// The files under the run's folder that the filter offers, every file for an empty filter, in
// the order of their paths.
QStringList RandomAnswers::filesOfKind(const QString& filter) const
{
    QStringList patterns = namePatterns(filter);
    // An empty filter, or one without brackets, lists every file.
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    QStringList files;
    QDirIterator found(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    // Sorting fixes the order, so the same seed picks the same file however the directory lists
    // them.
    files.sort();
    return files;
}
