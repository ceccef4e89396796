-- Look of the suite: colour style ("1" to "4", or "Person" for the custom colours below,
-- each the decimal text of a 0x00BBGGRR colour number) and the background picture position.
CREATE TABLE ConfigDiversas (
    Num_estilo TEXT,
    Cor1 TEXT, Cor2 TEXT, Cor3 TEXT, Cor4 TEXT, Cor5 TEXT, Cor6 TEXT, Cor7 TEXT, Cor8 TEXT, Cor9 TEXT,
    Cor20 TEXT,
    PanoFundo INTEGER
);
INSERT INTO ConfigDiversas VALUES (
    '1',
    '6697728', '16777215', '15652797', '0', '16775920', '16777215', '15790320', '16777215', '16774625',
    '16771280',
    1
);
