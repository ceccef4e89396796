-- A programming file: the service programming of a work over one or two weeks, each activity
-- as a planned (P) and a realized (R) row with one text per day, its header with the sheet's
-- options, and a column row. A new programming file is a copy of the template made from it.

-- One activity row or title row, the fields in the order of the sheet's columns. A day holds
-- a quantity or any mark ("." greys the cell), so the days are text.
CREATE TABLE med (
    i INTEGER,
    Item TEXT,
    "Serviços" TEXT,
    um TEXT,
    totss REAL,
    QuantTotal REAL,
    Un TEXT,
    seg TEXT, ter TEXT, qua TEXT, qui TEXT, sex TEXT, sab TEXT, dom TEXT,
    seg2 TEXT, ter2 TEXT, qua2 TEXT, qui2 TEXT, sex2 TEXT, sab2 TEXT, dom2 TEXT,
    conclu TEXT,
    bolea INTEGER DEFAULT 0,
    "Observações" TEXT
);

-- The one header row. boton keeps the caption of the title-mode button: a new programming
-- starts in direct mode.
CREATE TABLE Dados (
    Obra TEXT,
    Empresa TEXT,
    Cliente TEXT,
    logo BLOB,
    Contrato TEXT,
    TotalMedido CURRENCY,
    data DATE TEXT,
    dataini DATE TEXT,
    dataterm DATE TEXT,
    feito TEXT,
    "Númerodamed" TEXT,
    "NomedaMedição" TEXT,
    "Período" TEXT,
    Memo TEXT,
    boton TEXT,
    sabadobol INTEGER DEFAULT 0,
    domingobol INTEGER DEFAULT 0,
    travabol INTEGER DEFAULT 0
);
INSERT INTO Dados VALUES (
    '', '', '', NULL, '', 0, NULL, NULL, NULL, '', '', '', '', '',
    'Bloquear títulos da planilha', 0, 0, 0
);

-- One column-visibility row, a yes/no per sheet column 1 to 23 (the names are those of the
-- measurement file's row): every column shown but the service total (Perc) and the contract
-- conclusion (z7).
CREATE TABLE exibb (
    Item INTEGER, "Serviços" INTEGER, Un INTEGER, Perc INTEGER, "R$" INTEGER,
    QuantTotal INTEGER, PercTotal INTEGER, qperc INTEGER, Medir INTEGER, preco INTEGER,
    tots INTEGER, acumur INTEGER, saldor INTEGER, saldop INTEGER,
    z1 INTEGER, z2 INTEGER, z3 INTEGER, z4 INTEGER, z5 INTEGER, z6 INTEGER, z7 INTEGER,
    z8 INTEGER, "Observações" INTEGER
);
INSERT INTO exibb VALUES (-1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, 0, -1, -1);
