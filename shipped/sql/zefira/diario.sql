-- A work's site diary: one page per day. The day is the page's key, kept as an ISO date
-- (YYYY-MM-DD); the page is its rich text as RTF. The index of the unique key finds a day's
-- page and a month's days with pages at once.
CREATE TABLE tbDiary (
    dtDate TEXT NOT NULL UNIQUE,
    DDiary TEXT
);
