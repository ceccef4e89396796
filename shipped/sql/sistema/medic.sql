-- A measurement control file: planned (P) and realized (R) rows of the activities of a
-- contract over up to 18 periods, its header with the sheet's options, and a column row.
-- A new control file is a copy of the template made from it.

-- One activity row or title row, the fields in the order of the sheet's columns: the
-- quantity and the value of each period side by side. A quantity holds a number, or the mark
-- the user types where a period has nothing to measure ("."), so it has no number type.
CREATE TABLE med (
    i INTEGER,
    Item TEXT,
    "Serviços" TEXT,
    um TEXT,
    prunit CURRENCY,
    totss REAL,
    QuantTotal CURRENCY,
    Un TEXT,
    q1, v1 CURRENCY, q2, v2 CURRENCY, q3, v3 CURRENCY,
    q4, v4 CURRENCY, q5, v5 CURRENCY, q6, v6 CURRENCY,
    q7, v7 CURRENCY, q8, v8 CURRENCY, q9, v9 CURRENCY,
    q10, v10 CURRENCY, q11, v11 CURRENCY, q12, v12 CURRENCY,
    q13, v13 CURRENCY, q14, v14 CURRENCY, q15, v15 CURRENCY,
    q16, v16 CURRENCY, q17, v17 CURRENCY, q18, v18 CURRENCY,
    bolea INTEGER DEFAULT 0,
    "Observações" TEXT
);

-- The one header row. boton keeps the caption of the title-mode button: a new control starts
-- in box entry mode, with twelve monthly periods and the title "Controle de medição".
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
    travabol INTEGER DEFAULT 0,
    domingobol INTEGER DEFAULT 0,
    tipocrono TEXT,
    periodocrono TEXT,
    duracrono TEXT
);
INSERT INTO Dados VALUES (
    '', '', '', NULL, '', 0, NULL, NULL, NULL, '', '', '', '', '',
    'Editar títulos diretamente na planilha', 0, 0, 'Controle de medição', '12', 'Mês'
);

-- One column-visibility row, a yes/no per field of med; the control sheet binds it but
-- applies none of it.
CREATE TABLE exibb (
    i INTEGER, Item INTEGER, "Serviços" INTEGER, um INTEGER, prunit INTEGER, totss INTEGER,
    QuantTotal INTEGER, Un INTEGER,
    q1 INTEGER, v1 INTEGER, q2 INTEGER, v2 INTEGER, q3 INTEGER, v3 INTEGER,
    q4 INTEGER, v4 INTEGER, q5 INTEGER, v5 INTEGER, q6 INTEGER, v6 INTEGER,
    q7 INTEGER, v7 INTEGER, q8 INTEGER, v8 INTEGER, q9 INTEGER, v9 INTEGER,
    q10 INTEGER, v10 INTEGER, q11 INTEGER, v11 INTEGER, q12 INTEGER, v12 INTEGER,
    q13 INTEGER, v13 INTEGER, q14 INTEGER, v14 INTEGER, q15 INTEGER, v15 INTEGER,
    q16 INTEGER, v16 INTEGER, q17 INTEGER, v17 INTEGER, q18 INTEGER, v18 INTEGER,
    bolea INTEGER, "Observações" INTEGER
);
INSERT INTO exibb VALUES (-1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1);
