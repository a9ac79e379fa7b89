-- kelt.dbm: the 21 trees of the Celtic tree horoscope.

CREATE TABLE Kelt (
  ID      INTEGER NOT NULL,     -- tree sign 1..21 of the date
  StromCZ TEXT,
  StromSK TEXT,
  StromEN TEXT,
  TextCZ  TEXT,
  TextSK  TEXT,
  TextEN  TEXT
);
CREATE UNIQUE INDEX KeltID ON Kelt (ID);
