#pragma once

#include <QString>

#include <functional>

class QObject;
class QPrintPreviewDialog;

// Once the command the caller runs next shows a print preview, runs `steps` in it, active as a
// user's window is, then closes it if the steps left it open. Whatever else shows is closed, so
// that the test fails instead of hanging. Gives the preview's title through `title`, empty when
// none showed. `context` keeps the step scheduled no longer than the test's object lives.
void inNextPreview(QObject* context, QString& title,
                   const std::function<void(QPrintPreviewDialog&)>& steps);
