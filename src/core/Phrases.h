// Phrases in three languages, the language-dependent column names and name
// tables, and the texts of angles and zone offsets.
#pragma once

#include <functional>
#include <array>
#include <map>
#include <string>

#include "core/Konstanty.h"

namespace db { class Connection; }

// 0 Czech, 1 Slovak, 2 English; any other value is treated as English.
extern Byte LanguageIndex;
// Show degrees as decimal numbers (setting "StupneDecimal").
extern bool DegreesDecimal;
// Decimal separator of decimal texts; the shell sets the system's.
extern char DecimalSeparator;
// The text with its "." replaced by DecimalSeparator.
std::string WithDecimalSeparator(std::string text);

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

// "12° 30´" style text of a signed angle.
std::string FormatDegMin(double x);
// Decimal ("12.50°") or degrees-and-minutes by DegreesDecimal.
std::string FormatDegrees(double x);
// Degrees in the sign, sign name (phrases 894..905), minutes: "15 Taurus 30".
std::string FormatSignPosition(double longitude);
// Sign-relative, decimal or degrees-and-minutes text by the settings.
std::string FormatEclipticPosition(double longitude);
// "+5:30" style text of a zone offset in hours.
std::string FormatZoneOffset(double hours);
// "I".."XII"; empty for other numbers.
std::string RomanNumeral(int n);
