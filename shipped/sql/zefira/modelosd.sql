-- The diary's models file: page models, the user's notes, the help topics and the password.
-- Page models: a name for the list and the model's page as RTF.
CREATE TABLE "Table" (
    Titulo TEXT,
    Memo TEXT
);
-- Notes: a name of up to 80 characters and the page as RTF.
CREATE TABLE Table2 (
    Item TEXT,
    Memo TEXT
);
-- Help topics, shown in stored order: a title and the topic's text.
CREATE TABLE Ajuda (
    tit TEXT,
    memo TEXT
);
-- One row: the diary's password as a salted hash; empty when the diary has no password.
CREATE TABLE arq (
    caminho TEXT
);
INSERT INTO arq (caminho) VALUES ('');
