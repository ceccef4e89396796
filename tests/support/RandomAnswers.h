#pragma once

#include "ScriptedPrompt.h"

#include <QString>
#include <QVariant>

class RandomDraw;

// What a user acting at random answers to a box, drawn from the run's seed: any of the box's
// buttons; a number, a date, a word, an odd or a long text, nothing or a refusal in an input box;
// in a file dialog an existing file of the asked kind, a missing one, a new name or a refusal,
// always a path inside `folder`; a colour or a refusal; a PDF inside `folder` or a refusal for a
// printer, never a real printer.
class RandomAnswers {
  public:
    RandomAnswers(RandomDraw& draw, QString folder);

    QVariant operator()(const ScriptedPrompt::Record& asked);

  private:
    QVariant message(platform::PromptButtons buttons);
    QVariant input(const QString& proposed);
    QString openFile(const QString& filter);
    QString saveFile(const ScriptedPrompt::Record& asked);
    QString inside(const QString& folderAsked) const;
    QStringList filesOfKind(const QString& filter) const;

    RandomDraw& draw;
    QString folder;
    int made = 0; // names given to new files so far
};
