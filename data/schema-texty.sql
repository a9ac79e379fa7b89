-- texty.dbm: interpretation text sets, degree symbolism and numerology texts.

CREATE TABLE Sady (
  Nazev TEXT,                   -- display name of the set
  Popis TEXT,                   -- free description
  Tbl   TEXT                    -- name of the table holding the set's texts
);

-- One table per text set, all with the same columns.
CREATE TABLE AstroCZ (
  Typ INTEGER, Planeta1 INTEGER, Znameni1 INTEGER, Dum1 INTEGER, Aspekt INTEGER,
  Planeta2 INTEGER, Znameni2 INTEGER, Dum2 INTEGER, Titul TEXT, Vyklad TEXT
);
CREATE TABLE AstroSK (
  Typ INTEGER, Planeta1 INTEGER, Znameni1 INTEGER, Dum1 INTEGER, Aspekt INTEGER,
  Planeta2 INTEGER, Znameni2 INTEGER, Dum2 INTEGER, Titul TEXT, Vyklad TEXT
);
CREATE TABLE AstroEN (
  Typ INTEGER, Planeta1 INTEGER, Znameni1 INTEGER, Dum1 INTEGER, Aspekt INTEGER,
  Planeta2 INTEGER, Znameni2 INTEGER, Dum2 INTEGER, Titul TEXT, Vyklad TEXT
);

CREATE TABLE Symbol (
  Typ    INTEGER,               -- symbol system 1..3
  Uhel   INTEGER,               -- zodiac degree 0..359
  NoteCZ TEXT,
  NoteSK TEXT,
  NoteEN TEXT
);

CREATE TABLE Numera (
  Typ     INTEGER,              -- 1 life number, 2 digit occurring Krat times
  Cislo   INTEGER,              -- 1..9
  Krat    INTEGER,              -- 0..9
  TitulCZ TEXT,
  TitulSK TEXT,
  TitulEN TEXT,
  TextCZ  TEXT,
  TextSK  TEXT,
  TextEn  TEXT                  -- spelled with a lower-case n
);
