#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace platform {

// What becomes of a file of the program's image in the user's folder.
enum class ImageFileKind {
    Program,      // an executable: runs from the image, never laid out
    ProgramOwned, // refreshed whenever the image's copy differs from the user's
    UserOwned,    // copied only while the user's folder lacks it; never replaced or removed
};

// A file or a set of files of the image (a wildcard pattern over its path relative to the
// image, "sistema/*.jpg", where "*" stays within one folder) and its kind.
struct ImageFileRule {
    ImageFileRule(const QString& pattern, ImageFileKind kind);
    bool matches(const QString& relative) const;

    ImageFileKind kind;

  private:
    QRegularExpression pattern;
};

// The kind of the first rule matching `relative`, else nullptr: a file no rule names is the
// user's, so it is never lost.
const ImageFileRule* ruleFor(const QString& relative, const QList<ImageFileRule>& rules);

// Lays out the `user` folder from the `image` folder: every folder of the image, every file the
// user's folder lacks, and every program-owned file whose size or modification time differs from
// the image's (a copy takes the image's time, so an unchanged image costs one look per file).
// Files the user's folder has and the image has not are left alone. Each copy is written beside
// its place and renamed into it, so a program that starts at the same time never reads half a
// file. Returns what could not be laid out, one line each; empty when all went well.
QStringList layOutFolder(const QString& image, const QString& user,
                         const QList<ImageFileRule>& rules);

} // namespace platform
