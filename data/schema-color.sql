-- color.dbm: named colour schemes of the chart wheel.

CREATE TABLE Seznam (
  ID      INTEGER PRIMARY KEY,  -- scheme ID, assigned by the database
  NazevCZ TEXT,
  NazevSK TEXT,
  NazevEN TEXT
);

-- One row per colour key of a scheme: a copy of a "Color..." setting.
CREATE TABLE Color (
  ID    INTEGER,                -- Seznam.ID
  Klic  TEXT,
  Barva TEXT
);
CREATE INDEX ColorID ON Color (ID);
