-- The company defaults as the general settings last copied them: company, work, client and
-- logo, in one row.
CREATE TABLE PhoneList (
    titulo TEXT,
    obra TEXT,
    cliente TEXT,
    log BLOB
);
INSERT INTO PhoneList VALUES ('', '', '', NULL);
