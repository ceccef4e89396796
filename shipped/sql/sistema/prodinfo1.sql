-- Effects switch of the suite: whether toolbars play their transition before a command.
CREATE TABLE configura (efeitos INTEGER);
INSERT INTO configura (efeitos) VALUES (0);
