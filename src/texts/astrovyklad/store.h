// Writes of the text set management on "texty.dbm": a set table is named in
// SQL only after its name was found in the file as a plain table name, and
// only in double quotes; each action runs in one transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace db {
class Connection;
class Dataset;
}  // namespace db

// Letters, digits and "_" only (never empty).
bool IsPlainTableName(const std::string& name);

// Why a set's table cannot be used.
enum class SetTableFault {
    None,
    NotPlain,    // the name holds other characters than letters, digits and "_"
    Missing,     // the file has no table of that name
    NotASet,     // the table lacks a column of a text set, or is one of the file's own tables
};

// The stored name of a set's table when it is a text set table of the file;
// otherwise nothing, with the fault.
std::optional<std::string> CheckedSetTable(db::Connection& texty, const std::string& tbl, SetTableFault* fault);

// Where the names of new set tables come from: a whole number in 1 .. 2^31 - 1
// (tests replace it to force a name).
extern std::function<uint32_t()> SetTableNameSource;

// A table name that neither the file nor a row of "Sady" has yet, drawn from
// SetTableNameSource (a bounded number of tries); nothing when every try collided.
std::optional<std::string> DrawSetTableName(db::Connection& texty);

// Creates a new set: its table (the ten columns, texts as TEXT) and its row of
// "Sady", in one transaction. The table name, or nothing with the reason (then
// nothing is left in the file).
std::optional<std::string> CreateInterpretationSet(db::Connection& texty, const std::string& name,
                                                   const std::string& description, std::string* error);

// Gives the current row of "Sady" a new name and description (nothing else of
// the row changes) and writes it; false with the reason.
bool RenameInterpretationSet(db::Dataset& sady, const std::string& name, const std::string& description,
                             std::string* error);

// What a deletion of a set will do.
struct SetDeletion {
    int64_t rowid = 0;       // the row of "Sady"
    std::string table;       // the checked table name ("" : no table goes)
};

// Plans the deletion of the current row of "Sady": its table goes with it when
// it is a text set table of the file that no other row of "Sady" names; a name
// that is no plain table name refuses the deletion (nothing, fault NotPlain).
std::optional<SetDeletion> PlanSetDeletion(db::Connection& texty, const db::Dataset& sady, SetTableFault* fault);

// Deletes the texts of the set, drops its table and removes its row of "Sady",
// in one transaction; false with the reason (then everything is as before).
bool DeleteInterpretationSetRows(db::Connection& texty, const SetDeletion& plan, std::string* error);

// Writes of the texts of the active set (the table object of its table, cached;
// its after-post and after-delete hooks write it through and tell a refusal).
// A change the file refuses stays pending in the table, so that a later write
// takes it again; `error` then is empty when the user was told already, or the
// reason still to be told.
struct EditorCombination;

// True while the table holds a change that is not in its file: a text being
// edited or made, or a change the file refused.
bool TextsPending(const db::Dataset& astro);

// Starts a new text of the combination with the title and an empty text; it
// carries its whole key from the start, so every post writes a complete key.
// Nothing is written yet.
void StartNewText(db::Dataset& astro, const EditorCombination& key, const std::string& title);

// Posts the text being edited or made and writes every pending change of the
// table, also one the file refused before; false while something stays pending.
bool WriteTexts(db::Dataset& astro, std::string* error);

// Deletes the current text and writes the deletion; false when there is no
// text to delete or the deletion stays pending.
bool RemoveText(db::Dataset& astro, std::string* error);

// Drops the text being edited or made and every change the file refused: the
// table shows what its file holds.
void CancelTexts(db::Dataset& astro);
