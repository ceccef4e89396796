#include "platform/process/FolderLayout.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform {

namespace {

bool sameCopy(const QFileInfo& image, const QFileInfo& user)
{
    return user.size() == image.size() && user.lastModified() == image.lastModified();
}

// Writes `from` into a new file beside `to` with the image's time and permissions, then moves it
// into place: over `to` when `replace`, else only while `to` does not exist (the user's file wins
// a race with another start). An empty answer when done.
QString copyInto(const QFileInfo& from, const QString& to, bool replace)
{
    QFile source(from.filePath());
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QTemporaryFile part(to + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        return part.errorString();
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        if (bytes.isEmpty() || part.write(bytes) != bytes.size())
            return part.errorString();
    }
    if (!part.flush() || !part.setFileTime(from.lastModified(), QFileDevice::FileModificationTime))
        return part.errorString();
    part.setPermissions(from.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    part.close();
    if (replace) {
        // rename(2) replaces the old copy in one step: a reader finds the old file or the new.
        if (std::rename(QFile::encodeName(part.fileName()).constData(),
                        QFile::encodeName(to).constData()) != 0)
            return QStringLiteral("não foi possível substituir o arquivo");
    } else if (!part.rename(to)) {
        if (!QFileInfo::exists(to))
            return part.errorString();
        return {};
    }
    part.setAutoRemove(false);
    return {};
}

} // namespace

ImageFileRule::ImageFileRule(const QString& pattern, ImageFileKind kind)
    : kind(kind), pattern(QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive))
{
}

bool ImageFileRule::matches(const QString& relative) const
{
    return pattern.match(relative).hasMatch();
}

const ImageFileRule* ruleFor(const QString& relative, const QList<ImageFileRule>& rules)
{
    for (const ImageFileRule& rule : rules) {
        if (rule.matches(relative))
            return &rule;
    }
    return nullptr;
}

QStringList layOutFolder(const QString& image, const QString& user,
                         const QList<ImageFileRule>& rules)
{
    QStringList failures;
    const QDir imageDir(image);
    const QDir userDir(user);
    if (!imageDir.exists())
        return {QStringLiteral("%1: pasta inexistente").arg(image)};
    if (!userDir.mkpath(QStringLiteral(".")))
        return {QStringLiteral("%1: a pasta não pôde ser criada").arg(user)};
    QDirIterator entries(image, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString relative = imageDir.relativeFilePath(entry.filePath());
        const QString target = userDir.filePath(relative);
        if (entry.isDir()) {
            if (!userDir.mkpath(relative))
                failures.append(QStringLiteral("%1: a pasta não pôde ser criada").arg(target));
            continue;
        }
        const ImageFileRule* rule = ruleFor(relative, rules);
        const ImageFileKind kind = rule ? rule->kind : ImageFileKind::UserOwned;
        if (kind == ImageFileKind::Program)
            continue;
        const QFileInfo present(target);
        const bool replace = kind == ImageFileKind::ProgramOwned;
        if (present.exists() && (!replace || sameCopy(entry, present)))
            continue;
        if (!userDir.mkpath(QFileInfo(relative).path())) {
            failures.append(QStringLiteral("%1: a pasta não pôde ser criada").arg(target));
            continue;
        }
        const QString failure = copyInto(entry, target, replace);
        if (!failure.isEmpty())
            failures.append(QStringLiteral("%1: %2").arg(target, failure));
    }
    return failures;
}

} // namespace platform
