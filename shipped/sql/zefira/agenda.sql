-- The suppliers' address book: one row per supplier contact.
CREATE TABLE agend (
    fornec TEXT,
    insumo TEXT,
    tel TEXT,
    mail TEXT,
    contato TEXT,
    outras TEXT,
    obser TEXT,
    url TEXT
);
INSERT INTO agend (fornec, insumo, tel, mail, contato, outras, obser, url)
VALUES ('Fornecedor de exemplo', 'Cimento', '(11) 5555-0100', 'vendas@example.com',
        'Setor de vendas', '', 'Substitua este registro pelos seus fornecedores.', '');
