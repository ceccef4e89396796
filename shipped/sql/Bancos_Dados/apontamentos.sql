-- Notes: a name of up to 80 characters and the page as RTF. The rows come from the note files.
CREATE TABLE Table2 (
    Item TEXT,
    Memo TEXT
);
