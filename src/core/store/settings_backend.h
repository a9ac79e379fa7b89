// Where the settings store writes through to: the file, or nothing (tests).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class SettingsOp { Write, Delete };
// Writes (inserts or updates) or deletes one key in the file; false with a message on failure.
using SettingsBackend =
    std::function<bool(SettingsOp op, const std::string& key, const std::string& value, std::string* err)>;

// Replaces the mirror with the given rows and binds the writer. With `keepPending`
// the refused writes stay pending over the rows and are tried at once; without it
// they are dropped with the old mirror.
void SetSettingsBackend(SettingsBackend backend,
                        const std::vector<std::pair<std::string, std::string>>& rows, bool keepPending = false);
