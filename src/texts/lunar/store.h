// The writes of the lunar activity editor on the main window's table "Luna":
// each save and each delete reaches the file at once (the table's after-post
// and after-delete write it through and tell the user when the file refuses).
#pragma once

#include <string>

#include "db/Dataset.h"
#include "texts/lunar/edit_rules.h"

// Stores the draft into the row being edited or inserted (Tema 1, the text
// into the language's column, Sestup, Faze1..8, M1..12, Z1..12) and posts it.
// False when the row could not be posted or written; the row stays pending
// then, so nothing typed is lost.
bool SaveActivity(db::Dataset& luna, const std::string& textField, const ActivityDraft& draft);

// Deletes the current row. False when there is none or the file refused the
// deletion; the row is then back where it was.
bool DeleteActivity(db::Dataset& luna);

// The draft of the current row (NULL flags read as not ticked).
ActivityDraft ActivityOf(const db::Record& row, const std::string& textField);
