#pragma once

#include "platform/database/Database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace diary {

// The first and last day of a range of pages; no span means the whole diary.
struct DaySpan {
    QDate first;
    QDate last;
};

// What a page save did.
enum class PageSave {
    Saved,
    ChangedByAnother, // another program stored, changed or removed the day's page since it was read
    Failed
};

// The one connection to the open diary file that every window of the program shares. A day's
// page is found by its date, bound as an ISO date; no query keeps anything open between calls.
class DiaryConnection {
  public:
    // Opens the diary at `path`, which must hold tbDiary with its two fields and pass the
    // engine's check of the whole file; a diary that cannot be written opens to be read only.
    // On failure the connection stays on the file it had.
    bool open(const QString& path, bool userPicked, platform::db::OpenError* error);
    bool isOpen() const;
    QString path() const;
    QString lastError() const { return error; }
    // Why the open diary can only be read; empty when it can be written.
    QString readOnlyReason() const { return readOnlyWhy; }

    // The page of a day: its RTF, or an empty optional when the day has no page. False on a
    // failed query.
    bool readPage(const QDate& day, std::optional<QString>* page);
    // Writes the day's page, or removes it for an empty optional, all or nothing, when the file
    // still holds the page as it was read (`asRead`, empty for no page) or already this one.
    // Otherwise nothing is written and the page the file now holds goes to `found`.
    PageSave savePage(const QDate& day, const std::optional<QString>& page,
                      const std::optional<QString>& asRead, std::optional<QString>* found);
    // The days of a month that have a page; nothing on a failed query.
    std::optional<QSet<int>> daysWithPages(int year, int month);

    // The number of pages in the span; nothing on a failed query.
    std::optional<int> countPages(const std::optional<DaySpan>& span);
    // Hands each page of the span to `take` in date order as it reads it; false on a failed
    // query, possibly after some pages.
    bool readPages(const std::optional<DaySpan>& span,
                   const std::function<void(const QDate& day, const QString& rtf)>& take);

  private:
    bool fail();

    platform::db::Database database;
    QString error;
    QString readOnlyWhy;
};

} // namespace diary
