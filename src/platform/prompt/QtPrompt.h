#pragma once

#include "platform/prompt/Prompt.h"

namespace platform {

// The production prompt: Qt's standard dialogs, parented to the active window.
class QtPrompt final : public Prompt {
  public:
    PromptAnswer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QColor> colour(const QColor& initial, const QString& title) override;
    bool printer(QPrinter& printer, const PrinterRequest& request) override;

  protected:
    QString chooseOpenFileName(const FileRequest& request) override;
    QString chooseSaveFileName(const FileRequest& request) override;
};

} // namespace platform
