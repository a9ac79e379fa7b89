-- program.dbm: reference data shipped with the program (read only).

CREATE TABLE Fraze (
  ID INTEGER PRIMARY KEY,       -- phrase number
  CZ TEXT,
  SK TEXT,
  EN TEXT
);

-- Up to 26 rows; the k-th row in ID order is object code 100 + k.
CREATE TABLE Asteroid (
  ID    INTEGER,
  Nazev TEXT,
  JD    REAL,                   -- Julian day of the epoch of the elements
  Epoch INTEGER,                -- year the node is referred to
  m     REAL,                   -- mean anomaly at JD, degrees
  w     REAL,                   -- argument of perihelion, degrees
  n     REAL,                   -- longitude of the ascending node, degrees
  i     REAL,                   -- inclination, degrees
  e     REAL,                   -- eccentricity, 0 <= e < 1
  Den   REAL                    -- semi-major axis, AU
);

-- Fragments of the chart summary, entries 1..26 in ID order.
CREATE TABLE Suma (
  ID     INTEGER,
  SumaCZ TEXT,
  SumaSK TEXT,
  SumaEN TEXT
);
