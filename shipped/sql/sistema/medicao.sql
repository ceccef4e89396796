-- A measurement file: its rows, its header and which of its 22 sheet columns are shown. The
-- quantity and the percentage sheets share this format; a new measurement file is a copy of
-- the template made from it.

-- One measured service per row, the fields in the order of the sheet's columns.
CREATE TABLE med (
    item TEXT,
    cod TEXT,
    "serviços" TEXT,
    un TEXT,
    prunit CURRENCY,
    qcontrato REAL,
    vcontrato CURRENCY,
    medidoq REAL,
    medidov CURRENCY,
    amedirq REAL,
    amedirr CURRENCY,
    sn1 INTEGER DEFAULT 0,
    medq REAL,
    medperc REAL,
    medv CURRENCY,
    acumulq REAL,
    acumulv CURRENCY,
    saldop REAL,
    saldoq REAL,
    saldov CURRENCY,
    sn2 INTEGER DEFAULT 0,
    obs TEXT
);

-- The one header row of the sheet and its reports. Company, work, client and logo are the
-- defaults that new files inherit: the general settings and the header dialogs write them.
CREATE TABLE Dados (
    Obra TEXT,
    Empresa TEXT,
    Cliente TEXT,
    logo BLOB,
    Contrato TEXT,
    data DATE TEXT,
    TotalMedido CURRENCY,
    dataini DATE TEXT,
    dataterm DATE TEXT,
    feito TEXT,
    "Númerodamed" TEXT,
    "NomedaMedição" TEXT,
    "Período" TEXT,
    "Classificação" TEXT,
    Memo TEXT
);
INSERT INTO Dados VALUES (
    '', '', '', NULL, '', NULL, 0, NULL, NULL, '', '', '', '', '', ''
);

-- The one column-visibility row: a yes/no per sheet column (the column of amedirr is amedirv).
CREATE TABLE exibb (
    item INTEGER, cod INTEGER, "serviços" INTEGER, un INTEGER, prunit INTEGER,
    qcontrato INTEGER, vcontrato INTEGER, medidoq INTEGER, medidov INTEGER, amedirq INTEGER,
    amedirv INTEGER, sn1 INTEGER, medq INTEGER, medperc INTEGER, medv INTEGER,
    acumulq INTEGER, acumulv INTEGER, saldop INTEGER, saldoq INTEGER, saldov INTEGER,
    sn2 INTEGER, obs INTEGER
);
INSERT INTO exibb VALUES (-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
