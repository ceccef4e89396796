-- Help topics, one per row, shown in stored order: a title and the topic's text. The rows
-- come from the topic files of the help folder.
CREATE TABLE Ajuda (
    tit TEXT,
    memo TEXT
);
