#pragma once

#include "platform/window/MousePointer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <chrono>

class QProgressDialog;

namespace platform {

// How far long work has got, told as it reads its data, then page by page as it lays out or
// prints them.
class WorkProgress {
  public:
    virtual ~WorkProgress() = default;
    // `done` rows read of the data the pages are made of. False once the user asked the work to
    // stop.
    virtual bool rowsRead(int done) = 0;
    // `done` pages of `total`; a total of 0 while the pages are still being counted. False once
    // the user asked the work to stop.
    virtual bool pagesLaidOut(int done, int total) = 0;
    // From here on what is done cannot be called back (pages gone to a printer): the work runs
    // to its end.
    virtual void holdToTheEnd() = 0;
};

// Long work as the user sees it: the busy pointer while this lives and, once the work has run
// longer than progressDelay(), a window with the rows read or the pages laid out and "Cancelar".
// The window keeps the program answering (it is modal, so the progress it shows is the only
// thing the user can act on).
class BusyWork final : public WorkProgress {
  public:
    explicit BusyWork(QString title);
    ~BusyWork() override;
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    bool rowsRead(int done) override;
    bool pagesLaidOut(int done, int total) override;
    void holdToTheEnd() override;
    bool cancelled() const { return stopped; }

  private:
    void show();
    // Shows `label` and `done` of `total` (0: not known yet) once the window is due.
    bool progressed(const QString& label, int done, int total);

    const BusyPointer busy;
    const QString title;
    QElapsedTimer clock;
    QPointer<QProgressDialog> dialog;
    bool held = false;
    bool stopped = false;
};

// How long work runs before its progress shows: two seconds. Tests shorten it.
std::chrono::milliseconds progressDelay();
void setProgressDelay(std::chrono::milliseconds delay);

} // namespace platform
