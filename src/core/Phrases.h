// Phrases in three languages, the language-dependent column names and name
// tables. The texts of numbers are in NumberFormat.h.
#pragma once

#include <functional>
#include <array>
#include <map>
#include <string>

#include "core/Konstanty.h"

namespace db { class Connection; }

// 0 Czech, 1 Slovak, 2 English; any other value is treated as English.
extern Byte LanguageIndex;

// Column names of the language-dependent tables, set by ApplyLanguage.
extern std::string PhraseTextField, StateNameField, PlaceNameField, SumTextField,
    SymbolTextField, NumeraTitleField, NumeraTextField, KeltTreeField, KeltTextField,
    LunaTextField;

// The text of a phrase number in the current language; empty when missing.
std::string GetPhrase(int number);

// Loads every phrase of table "Fraze" into the cache. False with a message
// when the table cannot be read.
bool LoadPhrases(db::Connection* conn, std::string* error = nullptr);
// True when the phrase table has the number (in any language).
bool HasPhrase(int number);
// Replaces the cache (tests): number -> {CZ, SK, EN}.
void SetPhrasesForTest(const std::map<int, std::array<std::string, 3>>& phrases);

// Sets the column globals and the name tables for LanguageIndex, then calls
// the hooks the windows registered (main window lists, object list, sums).
void ApplyLanguage();
// Hooks that ApplyLanguage calls after the core's own steps, in order:
// the main window's lists (house-system selectors, aspect check list,
// FillBodySlotNames/FillObjectCheckList when ready) and LoadSumTexts.
extern std::function<void()> ApplyLanguageMainWindowHook;
extern std::function<void()> ApplyLanguageSumTextsHook;
// Notifies an owner of the state and place tables that their order columns changed.
extern std::function<void()> ApplyLanguageTableOrderHook;

// SignNames[n] := phrase 857 + n.
void LoadSignNames();
// Display name of an object code; empty for an unknown code.
std::string GetObjectName(int code);
