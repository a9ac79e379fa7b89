// The main window's rules on its tables: the checks before a row is stored,
// the computed columns, the controls of the persons, places and lunar windows
// that follow the edit state (set only while those windows exist), the chart
// slots that follow a changed person or place, and the write of every change
// to its database file at once.
//
// The rules are the hooks of the main window's tables (DB). The windows that
// edit these tables observe them (DatasetModel) and never replace the hooks.
#pragma once

#include <functional>
#include <string>

namespace db {
class Connection;
class Dataset;
}  // namespace db

// Sets the hooks of every open table of DB.
void InstallTableHooks();
// The hooks of the active interpretation set's table, after it was replaced.
void InstallTextSetHooks();
// The write-through of "LC", installed when the table is read (Databases::LC).
void InstallStateRuleHooks();

// Writes the table's pending changes to its file in one transaction and clears
// them from the log; `alongside` runs first in the same transaction. A change
// the file refuses stays pending (the next write of the table or the close
// writes it again) and the user is told why: false then. True when nothing was
// pending.
bool WriteChangesThrough(db::Dataset& table, const std::function<bool(db::Connection&)>& alongside = {});

// What must be written in the same transaction as the table's pending changes:
// the events of deleted persons go with them (for the close).
std::function<bool(db::Connection&)> PendingWritesAlongside(const db::Dataset& table);

// Deletes the persons row the table stands on as the program's own clean-up
// (the temporary person at the close): without the last-person refusal and
// without any message. False when the delete failed.
namespace db { class Dataset; }
bool RemovePersonQuietly(db::Dataset& osoby);

// Test seam: where a failed write is told (default: the shared notice dialog).
extern std::function<void(const std::string& text)> WriteFailureNotice;

// Zone offset (hours east of UT) of the person or event being edited in the
// persons window; written into the row's Zona at its save.
extern double EditZone;

// The zone of the person or the event being edited in the persons window: on
// its persons tab from DateEdit1 and TimeEdit1, on its events tab from
// DateEditEvent and TimeEditEvent, for the state of the current place; the
// zone label of the tab shows it. Nothing without the persons window.
void RecalcEditZone();

// The persons window (object "FrmOsoby") while it is open, else null.
class QWidget;
QWidget* PersonsWindowIfOpen();
// The tab the persons window shows: 0 persons, 1 events, 2 notes; -1 without it.
int PersonsWindowTab();
