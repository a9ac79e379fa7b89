// The settings store: key/value rows of table "Sets" in "personal.dbm".
//
// Every read is served from an in-memory mirror loaded once; every write
// updates the mirror and reaches the file at once. Keys are matched without
// regard to letter case; a key keeps the case of the write that created it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db { class Connection; }

// The stored value, else the default (an empty stored value stays empty).
std::string ReadSetting(const std::string& key, const std::string& def);
// The stored value, or nothing when the key has no row.
std::optional<std::string> FindSetting(const std::string& key);
void WriteSetting(const std::string& key, const std::string& value);
// True only for a stored "1"; any other stored value is false; no row gives the default.
bool ReadBoolSetting(const std::string& key, bool def);
void WriteBoolSetting(const std::string& key, bool value);

// Numeric readers: "." and "," both accepted as decimal separator; a value
// that cannot be read gives the default.
int ReadIntSetting(const std::string& key, int def);
double ReadNumberSetting(const std::string& key, double def);
// Parses a stored number the same way; false when it is not a number.
bool ParseSettingNumber(const std::string& text, double& out);

// Binds the store to table "Sets" of an open connection and loads the mirror.
// Returns false (with a message) when the table cannot be read. With
// `keepPending` the writes the file refused so far stay in the mirror over the
// file's rows and are tried again at once (the same file read anew).
bool OpenSettingsStore(db::Connection* conn, std::string* error = nullptr, bool keepPending = false);
// Detaches the store from any file and empties the mirror: reads give the
// defaults, writes stay in memory (tests, and before start-up).
void ResetSettingsStore();
// True while a write or delete that the file refused is pending; the message says
// why the last one was refused.
bool SettingsWriteFailed(std::string* message = nullptr);

// A refused write stays in the mirror and is pending: every later write that the
// file takes tries the pending ones again (oldest first, up to the first refusal).
// The notice is called with the reason at the first refusal only, and again only
// after every pending write has reached the file; it is not called while muted
// (the close, which tells what is left by name).
void SetSettingsRefusalNotice(std::function<void(const std::string& why)> notice);
void MuteSettingsRefusalNotice(bool muted);
// Tries every pending write once more; the keys still refused, as the file knows
// them (the reason of the last refusal in `why`).
std::vector<std::string> WritePendingSettings(std::string* why = nullptr);
// Every key/value pair of the mirror (the colour schemes copy "Color" keys).
std::vector<std::pair<std::string, std::string>> AllSettings();
// Removes a key (older keys deleted at start).
void DeleteSetting(const std::string& key);

// Called after every write or delete of a key, with the key in lower case, and
// after the mirror is replaced, with an empty key (any value may have changed).
// For caches of settings that must never serve an old value.
void AddSettingsObserver(std::function<void(const std::string& foldedKey)> observer);

// The table of keys and defaults, and the readers that take both from it.
#include "core/store/keys.h"
