// The colour schemes file "color.dbm" of the colour window, on a connection of
// its own: table "Seznam" (one row per scheme, its name in three languages)
// and table "Color" (the copied colour settings of each scheme).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/Connection.h"
#include "db/Dataset.h"

namespace color {

using ColorRows = std::vector<std::pair<std::string, std::string>>;  // key, value

// True for a key of the three colour families: "ColorC", "ColorP" or
// "ColorPoz", a group digit 0..2, "_" and an item number (letter case ignored).
bool IsColorKey(const std::string& key);

class SchemeFile {
public:
    SchemeFile() = default;
    ~SchemeFile();
    SchemeFile(const SchemeFile&) = delete;
    SchemeFile& operator=(const SchemeFile&) = delete;

    // Opens the file; a missing file is copied from `seedPath` (when that exists)
    // or made with both tables empty. A file that cannot be read as the schemes
    // file is left as it is; false with the reason.
    bool open(const std::string& path, const std::string& seedPath, std::string* error);
    bool isOpen() const { return schemes_ != nullptr; }
    // Writes what is pending and closes the tables and the connection.
    void close();

    // Table "Seznam" with cached updates, ordered by the name column `nameField`.
    db::Dataset& schemes() { return *schemes_; }
    const std::string& nameField() const { return nameField_; }
    void setNameField(const std::string& field);

    // The scheme whose name in the name column equals `name`, letter case ignored.
    std::optional<int64_t> findByName(const std::string& name);
    // Saves the rows as the scheme of that name in one transaction: a new scheme
    // (all three names := name) or the existing one, whose rows are all replaced.
    // The scheme's ID, or nothing (with the reason) when the file refused it and
    // nothing changed.
    std::optional<int64_t> save(const std::string& name, const ColorRows& rows, std::string* error);
    // The rows of a scheme in the order they were saved.
    ColorRows rowsOf(int64_t id, std::string* error);
    // Deletes a scheme with its rows in one transaction.
    bool remove(int64_t id, std::string* error);
    // Writes the pending changes of "Seznam" (a renamed scheme): apply, commit.
    bool applySchemeUpdates(std::string* error);

    db::Connection& connection() { return conn_; }

private:
    bool reload(std::string* error);

    db::Connection conn_;
    std::unique_ptr<db::Dataset> schemes_;
    std::string nameField_ = "NazevCZ";
};

}  // namespace color
