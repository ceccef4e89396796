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

// The one connection to the open diary file that every window of the program shares. A day's
// page is found by its date, bound as an ISO date; no query keeps anything open between calls.
class DiaryConnection {
  public:
    // Opens the diary at `path`, which must hold tbDiary with its two fields; on failure the
    // connection stays on the file it had.
    bool open(const QString& path, bool userPicked, platform::db::OpenError* error);
    bool isOpen() const;
    QString path() const;
    QString lastError() const { return error; }

    // The page of a day: its RTF, or an empty optional when the day has no page. False on a
    // failed query.
    bool readPage(const QDate& day, std::optional<QString>* page);
    // Writes the day's page, replacing the row the day has or adding one; all or nothing.
    bool savePage(const QDate& day, const QString& rtf);
    // Removes the day's page; a day without a page stays without.
    bool deletePage(const QDate& day);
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
};

} // namespace diary
