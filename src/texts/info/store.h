// The object notes of the detail window: table "PoznObjekt" of personal.dbm
// (the main window's TablePoznObjekt), one row per object code ("ID"; cusps
// 31..42), "Pozice" 0, the note in "Text". A post reaches the file at once
// through the table's hooks.
#pragma once

#include <string>

#include "db/Dataset.h"

// Moves the notes table to the row of the code, inserting and posting one when
// it has none; the note's text ("" for a new row). False when the table is not
// open; a new row the file refused stays pending and takes the note.
bool OpenObjectNote(db::Dataset& notes, int code, std::string* text);

// Stores the note of the code in its row (made when missing) and writes the
// table's pending changes, also a note the file refused before (unchanged text
// writes only those). False when something stays pending: the user was told.
bool SaveObjectNote(db::Dataset& notes, int code, const std::string& text);
