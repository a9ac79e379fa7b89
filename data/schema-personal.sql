-- personal.dbm: persons, events, places, states with their yearly rules,
-- settings, the orb table and the notes on chart objects.
-- Date-time columns hold REAL day counts since 1899-12-30 (before that day:
-- whole days minus the time fraction). Booleans are INTEGER 0/1.

CREATE TABLE Osoby (
  ID     INTEGER PRIMARY KEY,   -- assigned by the database
  Jmeno  TEXT,
  Sex    INTEGER,               -- 0 female, 1 male, 2 not given
  Datum  REAL,                  -- local date and time of birth
  Misto  INTEGER,               -- Mista.ID
  Zona   REAL,                  -- hours east of UT at the last save
  Necas  INTEGER DEFAULT 0,     -- birth time not given
  Ulice  TEXT,
  Mesto  TEXT,
  PSC    TEXT,
  Kraj   TEXT,
  Stat   TEXT,                  -- contact country as typed, not Stat.ID
  Mail   TEXT,
  Web    TEXT,
  Tel    TEXT,
  Adresa TEXT,
  Pozn   TEXT
);

CREATE TABLE Event (
  ID     INTEGER NOT NULL,      -- assigned by the program (largest ID + 1)
  Osoba  INTEGER,               -- Osoby.ID
  Nazev  TEXT,
  Datum  REAL,                  -- local date and time
  Misto  INTEGER,               -- Mista.ID
  Zona   REAL,
  Pozn   TEXT
);
CREATE INDEX EventOsoba ON Event (Osoba);

CREATE TABLE Mista (
  ID      INTEGER PRIMARY KEY,  -- assigned by the database
  NazevCZ TEXT,
  NazevSK TEXT,
  NazevEN TEXT,
  Sirka   REAL,                 -- latitude, north positive
  Delka   REAL,                 -- longitude, east positive
  Stat    INTEGER               -- Stat.ID
);

CREATE TABLE Stat (
  ID      INTEGER PRIMARY KEY,  -- assigned by the database
  StatCZ  TEXT,
  StatSK  TEXT,
  StatEN  TEXT,
  Zona    REAL,                 -- standard offset, hours east of UT
  Skupina INTEGER DEFAULT 0,    -- 1: follows the EU summer-time rule
  Kod     TEXT,                 -- ISO country code, may be empty
  Lock    INTEGER DEFAULT 0     -- cannot be deleted
);

CREATE TABLE LC (
  Stat     INTEGER,             -- Stat.ID
  Rok      INTEGER,
  Typ      INTEGER,             -- 0 own offset, 1 one window, 2 two windows
  Standard REAL,
  Start1   REAL,                -- local clock bounds, both inclusive
  Stop1    REAL,
  Posun1   REAL,
  Start2   REAL,
  Stop2    REAL,
  Posun2   REAL
);
CREATE UNIQUE INDEX LCStatRok ON LC (Stat, Rok);

CREATE TABLE Sets (
  Klic  TEXT,
  Value TEXT
);
CREATE UNIQUE INDEX SetsKlic ON Sets (Klic COLLATE NOCASE);

-- 108 rows in group-major order, read in rowid order.
CREATE TABLE Orbis (
  o1 INTEGER, o2 INTEGER, o3 INTEGER, o4 INTEGER, o5 INTEGER, o6 INTEGER,
  o7 INTEGER, o8 INTEGER, o9 INTEGER, o10 INTEGER, o11 INTEGER, o12 INTEGER,
  o13 INTEGER, o14 INTEGER, o15 INTEGER, o16 INTEGER, o17 INTEGER, o18 INTEGER
);

-- The note column is TEXT so that a note which looks like a number stays text.
CREATE TABLE PoznObjekt (
  ID     INTEGER NOT NULL,      -- object code (cusps 31..42)
  Pozice INTEGER,
  Text   TEXT
);
