-- A contracts file: contracts, their addenda and measurements, free notes, the user's own
-- firm with the alert settings, and the register of clients and suppliers. A new contracts
-- file is a copy of the template made from it. A contract is identified by empresa + nrcontr.

-- One contract per row, in the order of the contract sheet's columns.
CREATE TABLE contrato (
    nrordem INTEGER,
    empresa TEXT,
    ender TEXT,
    cidade TEXT,
    tipo2 TEXT,
    cnpj TEXT,
    tipo TEXT,
    nrcontr TEXT,
    ano TEXT,
    data DATE TEXT,
    objeto TEXT,
    valor CURRENCY,
    recursos TEXT,
    prazo INTEGER,
    ordem TEXT,
    art TEXT,
    conclu DATE TEXT,
    diasu INTEGER,
    adt INTEGER DEFAULT 0
);

-- One addendum per row; pr is the number of days it adds to the contract's term.
CREATE TABLE adt (
    nrcontr TEXT,
    empresa TEXT,
    nr TEXT,
    data DATE TEXT,
    valor CURRENCY,
    ref TEXT,
    pr INTEGER,
    obs TEXT
);

-- One measurement of a contract per row.
CREATE TABLE med (
    nrcontr TEXT,
    empresa TEXT,
    nr TEXT,
    ref TEXT,
    data DATE TEXT,
    valor CURRENCY,
    obs TEXT
);

-- Free notes, the text as RTF. The notes page never deletes the last one, so a file starts
-- with one.
CREATE TABLE Textos (
    titulos TEXT,
    textos TEXT
);
INSERT INTO Textos VALUES ('Anotações',
    '{\rtf1\ansi\ansicpg1252\deff0\deflang1046{\fonttbl{\f0\fnil\fcharset0 Arial;}}' || char(10) ||
    '\pard\f0\fs18 Insira nesta tela seus novos dados.\par' || char(10) || '}');

-- The user's own firm and the alert settings, in exactly one row. Per bidding modality: the
-- switch, the value limit and the percentage the addenda may reach (0: no limit); dd is the
-- warning days before a due date; h and w the logo's size in twips. Every alert starts off.
CREATE TABLE empresa (
    nome TEXT,
    cnpj TEXT,
    "end" TEXT,
    ref TEXT,
    data DATE TEXT,
    usu TEXT,
    obs TEXT,
    cc INTEGER DEFAULT 0,
    cconvite CURRENCY,
    l1 REAL,
    tm INTEGER DEFAULT 0,
    tomada CURRENCY,
    l2 REAL,
    cp INTEGER DEFAULT 0,
    concorre CURRENCY,
    l3 REAL,
    check4 INTEGER DEFAULT 0,
    limite4 CURRENCY,
    l4 REAL,
    pz INTEGER DEFAULT 0,
    dd INTEGER,
    checkmed INTEGER DEFAULT 0,
    bol INTEGER DEFAULT 0,
    h REAL,
    w REAL
);
INSERT INTO empresa VALUES (
    '', '', '', '', NULL, '', '',
    0, 0, 0,
    0, 0, 0,
    0, 0, 0,
    0, 0, 0,
    0, 30, 0, 0, 240, 165
);

-- The register of clients and suppliers; C3 holds the entry's date as text.
CREATE TABLE Cadastro (
    C1 TEXT, C2 TEXT, C3 TEXT, C4 TEXT, C5 TEXT, C6 TEXT, C7 TEXT, C8 TEXT, C9 TEXT, C10 TEXT,
    C11 TEXT, C12 TEXT, C13 TEXT, C14 TEXT, C15 TEXT, C16 TEXT, C17 TEXT, C18 TEXT, C19 TEXT
);
