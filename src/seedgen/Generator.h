// The seed database generator: builds the shipped databases from the text
// sources of data/ (schema-<db>.sql, seed/<db>/<Table>.tsv, phrases/*.tsv,
// texts/astro/*.tsv, texts/symbol/*.tsv).
// Header-only so that the generator's own tests can run it in-process.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace seedgen {

namespace fs = std::filesystem;

// The databases in the order they are built; each has data/schema-<name>.sql
// and may have a folder data/seed/<name>/ of table files.
inline const std::vector<std::string>& DatabaseNames() {
    // Built on the first call and shared after that. Run builds the databases in this order and
    // later renames the temporary files by the same index, so this order ties each temporary file
    // to its name.
    static const std::vector<std::string> names{"personal", "program", "texty",
                                                "lunar", "kelt", "color"};
    return names;
}

// A build error; the message already names the file and line where known.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives "path:line: " with forward slashes, for example "data/seed/program/X.tsv:12: ", and
// callers append their message straight after it.
inline std::string Where(const fs::path& file, int line) {
    return file.generic_string() + ":" + std::to_string(line) + ": ";
}

// Lowers ASCII letters only. Bytes of multibyte UTF-8 characters pass unchanged, so EqualsNoCase
// ignores case only for A..Z.
inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// Doubles each double quote and wraps the name in quotes, so a"b becomes "a""b" and can never end
// the identifier early.
inline std::string QuoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// True when s is well-formed UTF-8 (no overlong forms, no surrogates).
inline bool IsValidUtf8(std::string_view s) {
    // The lead byte fixes the length and its payload bits, and each continuation byte adds 6 bits.
    // For E2 82 AC: len 3, cp 0x2, then 0x82, then 0x20AC. That is at least 0x800, so it is
    // accepted. C0 80 decodes to 0 below 0x80 and is refused as overlong. A stray continuation
    // byte or a lead byte of F8 and above falls to the else branch and is refused.
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Splits one TSV line into fields and resolves the escapes \t \n \r \\ \#.
// Returns false with a message for an unknown or unfinished escape.
inline bool SplitTsvLine(std::string_view line, std::vector<std::string>& fields,
                         std::string& error) {
    // The line starts with one empty field, and each raw tab opens the next one. An empty line
    // gives one empty field, and "a\t" gives "a" and "". An escaped \t adds a tab inside the field
    // without splitting it.
    fields.assign(1, std::string());
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') { fields.emplace_back(); continue; }
        if (c != '\\') { fields.back() += c; continue; }
        // A lone backslash at the end has no escape letter to read.
        if (i + 1 >= line.size()) { error = "backslash at the end of the line"; return false; }
        const char e = line[++i];
        switch (e) {
            case 't': fields.back() += '\t'; break;
            case 'n': fields.back() += '\n'; break;
            case 'r': fields.back() += '\r'; break;
            case '\\': fields.back() += '\\'; break;
            case '#': fields.back() += '#'; break;
            default:
                error = std::string("unknown escape \\") + e;
                return false;
        }
    }
    return true;
}

// One data line of a TSV file: its line number and its fields.
struct TsvRow {
    // A 1-based physical line number that also counts blank and comment lines, so error messages
    // point at the real line in the file.
    int line = 0;
    std::vector<std::string> fields;
};

// A parsed TSV file: the header line's names and the data rows.
struct TsvFile {
    fs::path path;
    int headerLine = 0;
    std::vector<std::string> header;
    std::vector<TsvRow> rows;
};

// Reads a TSV file: UTF-8, an optional byte-order mark, "\n" or "\r\n" line
// ends; blank lines and lines starting with '#' are skipped; the first other
// line names the columns; every row has as many fields as the header.
inline TsvFile ReadTsv(const fs::path& path) {
    // The file is read in binary so "\r" survives and is stripped per line. A byte-order mark is
    // removed only at the very start.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildError(path.generic_string() + ": cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

    TsvFile file;
    file.path = path;
    std::string error;
    size_t start = 0;
    int lineNo = 0;
    // A last line without "\n" is still read. A file ending in "\n" gets no extra empty line,
    // because start then equals the size.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Validity is checked before the comment test, so comment lines must be valid UTF-8 too.
        if (!IsValidUtf8(line)) throw BuildError(Where(path, lineNo) + "the line is not valid UTF-8");
        // A raw '#' in the first column marks a comment. The \# escape lets a field start with '#'
        // without the line being taken for one.
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        if (!SplitTsvLine(line, fields, error)) throw BuildError(Where(path, lineNo) + error);
        // The first line that is not blank and not a comment is the header. Its names are
        // unescaped like any data field.
        if (file.header.empty()) {
            file.headerLine = lineNo;
            file.header = std::move(fields);
            continue;
        }
        if (fields.size() != file.header.size())
            throw BuildError(Where(path, lineNo) + std::to_string(fields.size()) +
                             " fields where the header names " +
                             std::to_string(file.header.size()) + " columns");
        file.rows.push_back({lineNo, std::move(fields)});
    }
    if (file.header.empty()) throw BuildError(Where(path, 1) + "no header line naming the columns");
    return file;
}

// The column affinity that SQLite derives from a declared type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

// Follows SQLite's rules in order, and the first match wins. "INTEGER" gives Integer,
// "VARCHAR(10)" gives Text, an empty type gives Blob, "DOUBLE" gives Real, and "DECIMAL" gives
// Numeric.
inline Affinity AffinityOf(std::string_view declared) {
    const std::string t = Lower(declared);
    if (t.find("int") != std::string::npos) return Affinity::Integer;
    if (t.find("char") != std::string::npos || t.find("clob") != std::string::npos ||
        t.find("text") != std::string::npos)
        return Affinity::Text;
    if (t.empty() || t.find("blob") != std::string::npos) return Affinity::Blob;
    if (t.find("real") != std::string::npos || t.find("floa") != std::string::npos ||
        t.find("doub") != std::string::npos)
        return Affinity::Real;
    return Affinity::Numeric;
}

// A leading '+' is dropped because from_chars does not accept it. The whole string must be used
// and must fit in 64 bits. "+7" gives 7, while "", "+" and "12a" fail.
inline bool ParseInteger(std::string_view s, int64_t& value) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The character filter rejects "inf", "nan", spaces and hex forms, and requiring a digit rejects
// "." or "e" alone. An overflow such as "1e999" fails because from_chars reports it out of range.
inline bool ParseReal(std::string_view s, double& value) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.find_first_not_of("-0123456789.eE") != std::string_view::npos ||
        s.find_first_of("0123456789") == std::string_view::npos)
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

// An open SQLite handle that is closed on every path.
class Database {
public:
    // The handle must be closed even when opening fails, and the destructor will not run after the
    // constructor throws. A null handle here means SQLite could not allocate one.
    explicit Database(const fs::path& file) : path_(file) {
        if (sqlite3_open_v2(file.string().c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw BuildError(file.generic_string() + ": cannot create the database: " + msg);
        }
    }
    // Closing a null handle does nothing in SQLite. Copying is deleted so each handle is closed
    // exactly once.
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* get() const { return db_; }
    std::string message() const { return sqlite3_errmsg(db_); }

    // The error text from sqlite3_exec is allocated by SQLite, so it is freed after being copied
    // into msg. When there is no such text, the handle's message is used instead.
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : message();
            sqlite3_free(err);
            throw BuildError(path_.generic_string() + ": " + msg);
        }
    }

    // Runs a script statement by statement so that an error names its line.
    void runScript(const fs::path& scriptPath) {
        std::ifstream in(scriptPath, std::ios::binary);
        if (!in) throw BuildError(scriptPath.generic_string() + ": cannot open the file");
        std::ostringstream buffer;
        buffer << in.rdbuf();
        const std::string sql = buffer.str();
        const char* begin = sql.c_str();
        const char* tail = begin;
        // Each pass skips leading blanks and comments, compiles and runs one statement, and moves
        // tail past it.
        while (*tail) {
            // Skip blanks and comments so that the line is the statement's own.
            for (;;) {
                while (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n') ++tail;
                if (tail[0] == '-' && tail[1] == '-') {
                    while (*tail && *tail != '\n') ++tail;
                } else if (tail[0] == '/' && tail[1] == '*') {
                    // A block comment that is never closed consumes the rest of the script.
                    const char* end = std::strstr(tail + 2, "*/");
                    tail = end ? end + 2 : tail + std::strlen(tail);
                } else {
                    break;
                }
            }
            if (!*tail) break;
            sqlite3_stmt* stmt = nullptr;
            const char* next = nullptr;
            const int line = 1 + static_cast<int>(std::count(begin, tail, '\n'));
            // Only the first statement at tail is compiled, and next is left pointing just past
            // it.
            if (sqlite3_prepare_v2(db_, tail, -1, &stmt, &next) != SQLITE_OK)
                throw BuildError(Where(scriptPath, line) + message());
            // stmt is null for an empty statement such as a lone ";", so there is nothing to step.
            if (stmt) {
                const int rc = sqlite3_step(stmt);
                sqlite3_finalize(stmt);
                if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                    throw BuildError(Where(scriptPath, line) + message());
            }
            // Stops if SQLite consumed nothing, which would otherwise repeat the same text
            // forever.
            if (next == tail) break;
            tail = next;
        }
    }

private:
    fs::path path_;
    sqlite3* db_ = nullptr;
};

// A prepared statement that is finalised on every path.
class Statement {
public:
    // A failing prepare throws with the SQL text and the error. The destructor finalises a null
    // statement harmlessly.
    Statement(Database& db, const std::string& sql) {
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw BuildError("cannot prepare \"" + sql + "\": " + db.message());
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

struct ColumnInfo {
    std::string name;
    Affinity affinity;
};

// The schema's spelling of a table name matched without regard to case; empty when unknown.
inline std::string FindTable(Database& db, const std::string& name) {
    // Returns the spelling stored in the schema, so later SQL and messages use the real table
    // name. The column text is copied into the returned string before the statement is finalised.
    Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    sqlite3_bind_text(st.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) == SQLITE_ROW)
        return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return {};
}

inline std::vector<ColumnInfo> TableColumns(Database& db, const std::string& table) {
    Statement st(db, "PRAGMA table_info(" + QuoteIdentifier(table) + ")");
    std::vector<ColumnInfo> cols;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
        cols.push_back({name ? name : "", AffinityOf(type ? type : "")});
    }
    return cols;
}

// Binds one field: empty is NULL; text columns always take the text as it
// stands; other columns take integers and reals when the field reads as one.
inline void BindField(sqlite3_stmt* stmt, int index, const std::string& value, Affinity affinity) {
    // An empty field becomes NULL in every column, including text columns. Non-text columns try an
    // integer before a real, so "42" binds as an integer, "4.2" as a double, and "0x10" as text. A
    // text column keeps "007" with its zeros.
    if (value.empty()) { sqlite3_bind_null(stmt, index); return; }
    if (affinity != Affinity::Text) {
        int64_t i;
        double d;
        if (ParseInteger(value, i)) { sqlite3_bind_int64(stmt, index, i); return; }
        if (ParseReal(value, d)) { sqlite3_bind_double(stmt, index, d); return; }
    }
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// Loads the rows of one table file into the table its file name names.
inline size_t LoadTableFile(Database& db, const std::string& dbName, const fs::path& path) {
    // The table is named by the file name without extension, matched without case. Header names
    // are mapped to the schema's spelling, and columns left out of the header get the schema's
    // defaults. Returns the number of rows inserted.
    const TsvFile tsv = ReadTsv(path);
    const std::string table = FindTable(db, path.stem().string());
    if (table.empty())
        throw BuildError(Where(path, tsv.headerLine) + "unknown table \"" + path.stem().string() +
                         "\" in " + dbName + ".dbm");
    const std::vector<ColumnInfo> columns = TableColumns(db, table);

    std::vector<ColumnInfo> used;
    std::string names, params;
    for (const std::string& h : tsv.header) {
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const ColumnInfo& c) { return EqualsNoCase(c.name, h); });
        if (it == columns.end())
            throw BuildError(Where(path, tsv.headerLine) + "unknown column \"" + h +
                             "\" in table \"" + table + "\"");
        // Names are compared after mapping to the schema spelling, so "Jmeno" and "JMENO" in one
        // header count as the same column named twice.
        if (std::any_of(used.begin(), used.end(),
                        [&](const ColumnInfo& c) { return c.name == it->name; }))
            throw BuildError(Where(path, tsv.headerLine) + "column \"" + h + "\" named twice");
        used.push_back(*it);
        if (!names.empty()) { names += ", "; params += ", "; }
        names += QuoteIdentifier(it->name);
        params += "?";
    }

    Statement insert(db, "INSERT INTO " + QuoteIdentifier(table) + " (" + names + ") VALUES (" +
                             params + ")");
    for (const TsvRow& row : tsv.rows) {
        // The statement is reset so it can run again, and its bindings are cleared before this
        // row's fields are bound.
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
        for (size_t k = 0; k < used.size(); ++k)
            BindField(insert.get(), static_cast<int>(k + 1), row.fields[k], used[k].affinity);
        // Constraint failures such as a duplicate key also land here and are reported at the TSV
        // line.
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw BuildError(Where(path, row.line) + db.message());
    }
    return tsv.rows.size();
}

// True for an empty string or one made only of spaces, tabs and line ends.
inline bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Loads every phrase file into "Fraze": header ID CZ SK EN, a positive
// number and three non-empty texts per row, each number defined only once.
inline size_t LoadPhrases(Database& db, const std::vector<fs::path>& files) {
    // Maps each phrase number to the "path:line" where it was first defined, so a duplicate in
    // another file names both places. Its size equals the number of rows inserted.
    std::map<int64_t, std::string> definedAt;
    Statement insert(db, "INSERT INTO Fraze (ID, CZ, SK, EN) VALUES (?1, ?2, ?3, ?4)");
    static const char* const kHeader[] = {"ID", "CZ", "SK", "EN"};
    // Entry 0 is unused because field 0 holds the number.
    static const char* const kLanguage[] = {"", "Czech", "Slovak", "English"};
    for (const fs::path& path : files) {
        const TsvFile tsv = ReadTsv(path);
        bool headerOk = tsv.header.size() == 4;
        for (size_t k = 0; headerOk && k < 4; ++k) headerOk = EqualsNoCase(tsv.header[k], kHeader[k]);
        if (!headerOk)
            throw BuildError(Where(path, tsv.headerLine) + "the header must be ID, CZ, SK, EN");
        for (const TsvRow& row : tsv.rows) {
            int64_t id;
            // Accepts numbers 1..INT32_MAX; 0, negatives, larger values and non-numbers are
            // refused.
            if (!ParseInteger(row.fields[0], id) || id < 1 || id > INT32_MAX)
                throw BuildError(Where(path, row.line) + "\"" + row.fields[0] +
                                 "\" is not a phrase number");
            for (size_t k = 1; k < 4; ++k)
                if (IsBlank(row.fields[k]))
                    throw BuildError(Where(path, row.line) + "phrase " + std::to_string(id) +
                                     " has no " + kLanguage[k] + " text");
            const std::string here = path.generic_string() + ":" + std::to_string(row.line);
            // On a duplicate, emplace inserts nothing, and it points at the earlier definition.
            auto [it, fresh] = definedAt.emplace(id, here);
            if (!fresh)
                throw BuildError(here + ": phrase " + std::to_string(id) +
                                 " is already defined at " + it->second);
            sqlite3_reset(insert.get());
            sqlite3_bind_int64(insert.get(), 1, id);
            for (int k = 1; k < 4; ++k)
                sqlite3_bind_text(insert.get(), k + 1, row.fields[k].data(),
                                  static_cast<int>(row.fields[k].size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw BuildError(Where(path, row.line) + db.message());
        }
    }
    return definedAt.size();
}

// The files of one folder with the given extension, in name order; none when
// the folder does not exist.
inline std::vector<fs::path> FilesWithExtension(const fs::path& dir, const std::string& ext) {
    // Sorted, so files load in a fixed order and the first error reported is always the same one.
    // The extension is compared exactly, so ".TSV" files are not included.
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ext) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Refuses table files that would be silently ignored: a .tsv directly under
// seed/, a folder that names no database, Fraze outside the phrase files.
inline void CheckSeedFolder(const fs::path& seedDir) {
    // Files other than .tsv directly under seed/ are not checked.
    std::error_code ec;
    if (!fs::is_directory(seedDir, ec)) return;
    const auto& names = DatabaseNames();
    for (const auto& entry : fs::directory_iterator(seedDir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            if (std::find(names.begin(), names.end(), name) == names.end())
                throw BuildError(entry.path().generic_string() + ": no database is named \"" +
                                 name + "\"");
        } else if (entry.path().extension() == ".tsv") {
            throw BuildError(entry.path().generic_string() +
                             ": a table file belongs in the folder of its database");
        }
    }
    // BuildDatabase would load this file into Fraze through the table loop, alongside LoadPhrases.
    if (fs::exists(seedDir / "program" / "Fraze.tsv"))
        throw BuildError((seedDir / "program" / "Fraze.tsv").generic_string() +
                         ": phrases belong in data/phrases/*.tsv");
}

// ---- interpretation texts ------------------------------------------------
//
// data/texts/astro/<kind>[-<code>].<lang>.tsv hold the hand-written rows of the
// sets "AstroCZ", "AstroSK" and "AstroEN" (lang cz, sk, en), one kind per file,
// optionally split by the first object.

inline const std::vector<std::string>& TextKinds() {
    // A text file's stem must be one of these kinds, optionally followed by "-<code>".
    static const std::vector<std::string> kinds{"natal-sign",    "natal-house",    "cusp-sign",
                                                "natal-aspect",  "partner-house",  "partner-aspect",
                                                "transit-house", "transit-aspect"};
    return kinds;
}

// The kind of a set row by its key (Typ, Planeta1, Znameni1, Dum1, Aspekt,
// Planeta2, Znameni2, Dum2); empty for a key of no kind.
inline std::string TextKindOf(const int64_t k[8]) {
    // Traces: (1,5,3,0,0,0,0,0) is natal-sign; (1,35,3,0,...) is cusp-sign because Planeta1 lies
    // in 31..42; (1,5,0,7,0,0,0,0) is natal-house; (2,5,0,0,0,0,0,4) is partner-house. A Typ 1 key
    // with an aspect and Planeta2 skips the first branch and is natal-aspect. A Typ 1 key with
    // only Dum2 set is no kind, because the house branch requires typ != 1.
    const int64_t typ = k[0], p1 = k[1], z1 = k[2], d1 = k[3], asp = k[4], p2 = k[5], z2 = k[6], d2 = k[7];
    if (p1 <= 0) return {};
    if (typ == 1 && asp == 0 && p2 == 0 && z2 == 0 && d2 == 0) {
        if (z1 != 0 && d1 == 0) return p1 > 30 && p1 <= 42 ? "cusp-sign" : "natal-sign";
        if (z1 == 0 && d1 != 0 && !(p1 > 30 && p1 <= 42)) return "natal-house";
        return {};
    }
    if (z1 != 0 || d1 != 0 || z2 != 0) return {};
    const char* who = typ == 1 ? "natal" : typ == 2 ? "partner" : typ == 3 ? "transit" : nullptr;
    if (!who) return {};
    if (asp == 0 && p2 == 0 && typ != 1 && d2 != 0) return std::string(who) + "-house";
    if (asp != 0 && p2 != 0 && d2 == 0) return std::string(who) + "-aspect";
    return {};
}

struct TextFileName {
    std::string kind;
    int64_t part = 0;  // Planeta1 of every row, 0 for a whole kind
    std::string table; // AstroCZ, AstroSK, AstroEN
};

// For "natal-aspect-3.en.tsv": ext points at ".tsv", dot points at the dot before "en", the table
// is AstroEN, and the stem "natal-aspect-3" gives kind natal-aspect with part 3. The fail lambda
// always throws; its return type only lets it appear in return statements.
inline TextFileName ParseTextFileName(const fs::path& path) {
    const std::string name = path.filename().string();
    const auto fail = [&](const std::string& why) -> TextFileName {
        throw BuildError(path.generic_string() + ": " + why);
    };
    const size_t ext = name.rfind(".tsv");
    const size_t dot = ext == std::string::npos ? ext : name.rfind('.', ext - 1);
    // dot == 0 means an empty stem, as in ".cz.tsv".
    if (dot == std::string::npos || dot == 0) return fail("the name must be <kind>.<lang>.tsv");
    const std::string lang = name.substr(dot + 1, ext - dot - 1);
    TextFileName out;
    if (lang == "cz") out.table = "AstroCZ";
    else if (lang == "sk") out.table = "AstroSK";
    else if (lang == "en") out.table = "AstroEN";
    else return fail("the language \"" + lang + "\" is none of cz, sk, en");
    std::string stem = name.substr(0, dot);
    for (const std::string& kind : TextKinds()) {
        if (stem == kind) {
            out.kind = kind;
            return out;
        }
        if (stem.rfind(kind + "-", 0) == 0) {
            int64_t code;
            // The code must be a positive whole number, so "natal-sign-0" and "natal-sign-x" are
            // refused.
            if (!ParseInteger(stem.substr(kind.size() + 1), code) || code <= 0)
                return fail("\"" + stem.substr(kind.size() + 1) + "\" is not an object code");
            out.kind = kind;
            out.part = code;
            return out;
        }
    }
    return fail("\"" + stem + "\" is no kind of text");
}

// Loads data/texts/astro/*.tsv into the three set tables. A row whose key is
// not of its file's kind, or a key that two hand-written rows of one language
// give, is an error naming the file and line.
inline size_t LoadTextSources(Database& db, const fs::path& dir) {
    // Works in three passes. First every file is parsed and each row's key and kind are checked.
    // Then duplicate keys are looked for across all files. Only after that are rows inserted.
    // keys[r] always belongs to tsv.rows[r], because each row either adds its key or throws.
    static const char* const kColumns[10] = {"Typ",      "Planeta1", "Znameni1", "Dum1",  "Aspekt",
                                             "Planeta2", "Znameni2", "Dum2",     "Titul", "Vyklad"};
    struct Loaded {
        TextFileName name;
        TsvFile tsv;
        std::vector<std::array<int64_t, 8>> keys;
    };
    std::vector<Loaded> files;
    for (const fs::path& path : FilesWithExtension(dir, ".tsv")) {
        Loaded f{ParseTextFileName(path), ReadTsv(path), {}};
        bool headerOk = f.tsv.header.size() == 10;
        for (size_t k = 0; headerOk && k < 10; ++k) headerOk = EqualsNoCase(f.tsv.header[k], kColumns[k]);
        if (!headerOk)
            throw BuildError(Where(path, f.tsv.headerLine) +
                             "the header must be Typ, Planeta1, Znameni1, Dum1, Aspekt, Planeta2, "
                             "Znameni2, Dum2, Titul, Vyklad");
        for (const TsvRow& row : f.tsv.rows) {
            std::array<int64_t, 8> key{};
            for (size_t k = 0; k < 8; ++k)
                if (!ParseInteger(row.fields[k], key[k]))
                    throw BuildError(Where(path, row.line) + kColumns[k] + " \"" + row.fields[k] +
                                     "\" is not a whole number");
            const std::string kind = TextKindOf(key.data());
            if (kind != f.name.kind)
                throw BuildError(Where(path, row.line) + "the key is " +
                                 (kind.empty() ? std::string("of no kind") : "of kind " + kind) + ", not " +
                                 f.name.kind);
            // In a split file every row's Planeta1 must equal the code from the file name.
            if (f.name.part != 0 && key[1] != f.name.part)
                throw BuildError(Where(path, row.line) + "Planeta1 is " + std::to_string(key[1]) +
                                 " in a file of object " + std::to_string(f.name.part));
            f.keys.push_back(key);
        }
        files.push_back(std::move(f));
    }

    // A key given twice in one language, also across files, names both places.
    std::map<std::string, std::map<std::array<int64_t, 8>, std::string>> written;
    for (const Loaded& f : files)
        for (size_t r = 0; r < f.keys.size(); ++r) {
            const std::string here = Where(f.tsv.path, f.tsv.rows[r].line);
            auto [it, fresh] = written[f.name.table].emplace(f.keys[r], here);
            if (!fresh)
                throw BuildError(here + "the key is already given at " + it->second.substr(0, it->second.size() - 2));
        }

    size_t rows = 0;
    for (const Loaded& f : files) {
        // Each file gets its own statement because the target table depends on the file's
        // language.
        Statement insert(db, "INSERT INTO " + QuoteIdentifier(f.name.table) +
                                 " (Typ, Planeta1, Znameni1, Dum1, Aspekt, Planeta2, Znameni2, Dum2, Titul, "
                                 "Vyklad) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        for (size_t r = 0; r < f.keys.size(); ++r) {
            const TsvRow& row = f.tsv.rows[r];
            sqlite3_reset(insert.get());
            // The parsed key values are bound rather than the field text, so "+5" is stored as 5.
            for (int k = 0; k < 8; ++k) sqlite3_bind_int64(insert.get(), k + 1, f.keys[r][size_t(k)]);
            for (int k = 8; k < 10; ++k)
                sqlite3_bind_text(insert.get(), k + 1, row.fields[size_t(k)].data(),
                                  static_cast<int>(row.fields[size_t(k)].size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw BuildError(Where(f.tsv.path, row.line) + db.message());
            ++rows;
        }
    }
    return rows;
}

// ---- degree symbolism ------------------------------------------------------
//
// data/texts/symbol/<system>-<NN>-<sign>.tsv hold the hand-written texts of
// table "Symbol": one file per symbol system (1..3) and sign (01 aries .. 12
// pisces), one row per degree of the sign (Stupen 0..29) with its Czech,
// Slovak and English text. A row whose three texts are empty stands for a
// degree not yet written and is skipped.

inline const std::vector<std::string>& SymbolSignNames() {
    // Entry sign - 1 is the name a symbol file must carry for sign number sign.
    static const std::vector<std::string> names{"aries", "taurus", "gemini",      "cancer",    "leo",      "virgo",
                                                "libra", "scorpio", "sagittarius", "capricorn", "aquarius", "pisces"};
    return names;
}

struct SymbolFileName {
    int64_t system = 0;  // 1..3
    int64_t sign = 0;    // 1..12
};

// For "2-05-leo", a = 1 and b = 4, giving system 2 and "05", which is sign 5. The rest must be
// exactly "leo". "5" is refused for not being two characters, and "1-01-aries-x" fails the name
// comparison.
inline SymbolFileName ParseSymbolFileName(const fs::path& path) {
    const std::string stem = path.stem().string();
    const auto fail = [&](const std::string& why) -> SymbolFileName {
        throw BuildError(path.generic_string() + ": " + why);
    };
    const size_t a = stem.find('-'), b = a == std::string::npos ? a : stem.find('-', a + 1);
    if (b == std::string::npos) return fail("the name must be <system>-<NN>-<sign>.tsv, as 1-01-aries.tsv");
    SymbolFileName out;
    if (!ParseInteger(stem.substr(0, a), out.system) || out.system < 1 || out.system > 3)
        return fail("the symbol system \"" + stem.substr(0, a) + "\" is none of 1, 2, 3");
    const std::string nn = stem.substr(a + 1, b - a - 1);
    if (nn.size() != 2 || !ParseInteger(nn, out.sign) || out.sign < 1 || out.sign > 12)
        return fail("the sign number \"" + nn + "\" is none of 01 .. 12");
    if (stem.substr(b + 1) != SymbolSignNames()[size_t(out.sign - 1)])
        return fail("sign " + nn + " is \"" + SymbolSignNames()[size_t(out.sign - 1)] + "\", not \"" +
                    stem.substr(b + 1) + "\"");
    return out;
}

// Loads data/texts/symbol/*.tsv into "Symbol" (Typ = system, Uhel = 30 x (sign - 1) + degree).
inline size_t LoadSymbolSources(Database& db, const fs::path& dir) {
    static const char* const kColumns[4] = {"Stupen", "NoteCZ", "NoteSK", "NoteEN"};
    static const char* const kLanguage[3] = {"Czech", "Slovak", "English"};
    // Maps (system, sign) to the first file that gave it, so a second file for the same pair names
    // both files.
    std::map<std::pair<int64_t, int64_t>, std::string> files;
    const std::vector<fs::path> paths = FilesWithExtension(dir, ".tsv");
    // With no files the insert is never prepared, and the Symbol table is not touched.
    if (paths.empty()) return 0;
    Statement insert(db, "INSERT INTO Symbol (Typ, Uhel, NoteCZ, NoteSK, NoteEN) VALUES (?1, ?2, ?3, ?4, ?5)");
    size_t rows = 0;
    for (const fs::path& path : paths) {
        const SymbolFileName name = ParseSymbolFileName(path);
        auto [at, fresh] = files.emplace(std::make_pair(name.system, name.sign), path.generic_string());
        if (!fresh) throw BuildError(path.generic_string() + ": the same system and sign as " + at->second);
        const TsvFile tsv = ReadTsv(path);
        bool headerOk = tsv.header.size() == 4;
        for (size_t k = 0; headerOk && k < 4; ++k) headerOk = EqualsNoCase(tsv.header[k], kColumns[k]);
        if (!headerOk) throw BuildError(Where(path, tsv.headerLine) + "the header must be Stupen, NoteCZ, NoteSK, NoteEN");
        // Maps each degree to the line that gave it, for this file only.
        std::map<int64_t, int> seen;
        for (const TsvRow& row : tsv.rows) {
            int64_t degree;
            if (!ParseInteger(row.fields[0], degree) || degree < 0 || degree > 29)
                throw BuildError(Where(path, row.line) + "Stupen \"" + row.fields[0] + "\" is no degree 0 .. 29");
            auto [it, first] = seen.emplace(degree, row.line);
            if (!first)
                throw BuildError(Where(path, row.line) + "degree " + std::to_string(degree) + " is already given at line " +
                                 std::to_string(it->second));
            // Counts blank texts. All three blank skips the row; one or two blank is an error.
            int blank = 0;
            for (size_t k = 1; k < 4; ++k) blank += IsBlank(row.fields[k]);
            if (blank == 3) continue;  // not written yet
            for (size_t k = 1; k < 4; ++k)
                if (IsBlank(row.fields[k]))
                    throw BuildError(Where(path, row.line) + "degree " + std::to_string(degree) + " has no " +
                                     kLanguage[k - 1] + " text");
            sqlite3_reset(insert.get());
            sqlite3_bind_int64(insert.get(), 1, name.system);
            // Sign 5 at degree 12 gives 30 × 4 + 12 = 132, so Uhel runs from 0 to 359 across the
            // twelve signs.
            sqlite3_bind_int64(insert.get(), 2, 30 * (name.sign - 1) + degree);
            for (int k = 1; k < 4; ++k)
                sqlite3_bind_text(insert.get(), k + 2, row.fields[size_t(k)].data(),
                                  static_cast<int>(row.fields[size_t(k)].size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw BuildError(Where(path, row.line) + db.message());
            ++rows;
        }
    }
    return rows;
}

// Builds one database into a temporary file and returns the number of rows loaded.
inline size_t BuildDatabase(const fs::path& dataDir, const std::string& name, const fs::path& target) {
    std::error_code ec;
    // A temporary file left by an earlier run is removed first, so the schema is built into a
    // fresh file.
    fs::remove(target, ec);
    const fs::path schema = dataDir / ("schema-" + name + ".sql");
    if (!fs::exists(schema)) throw BuildError(schema.generic_string() + ": the schema is missing");
    Database db(target);
    // Without a journal a failed build cannot be rolled back. Run removes the temporary file
    // instead.
    db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
    // The schema and all loads run in one transaction, and COMMIT is reached only when nothing
    // threw.
    db.exec("BEGIN");
    db.runScript(schema);
    size_t rows = 0;
    for (const fs::path& file : FilesWithExtension(dataDir / "seed" / name, ".tsv"))
        rows += LoadTableFile(db, name, file);
    // Phrases go only into "program", and the interpretation and symbol texts only into "texty".
    if (name == "program") rows += LoadPhrases(db, FilesWithExtension(dataDir / "phrases", ".tsv"));
    if (name == "texty") {
        rows += LoadTextSources(db, dataDir / "texts" / "astro");
        rows += LoadSymbolSources(db, dataDir / "texts" / "symbol");
    }
    db.exec("COMMIT");
    return rows;
}

// Builds every database of DatabaseNames() into outDir as <name>.dbm. All
// files are written under temporary names first and renamed only when every
// one of them was built, so a failed run leaves the previous output intact.
// Returns 0, or 1 after writing one error line to err.
inline int Run(const fs::path& dataDir, const fs::path& outDir, std::ostream& err,
               std::ostream* log = nullptr) {
    // Each temporary path is recorded before its build starts, so cleanup also removes the
    // half-built file of the database that failed.
    std::vector<fs::path> temps;
    auto cleanup = [&] {
        std::error_code ec;
        for (const auto& t : temps) fs::remove(t, ec);
    };
    try {
        std::error_code ec;
        if (!fs::is_directory(dataDir, ec))
            throw BuildError(dataDir.generic_string() + ": the data folder does not exist");
        // Failures to create the folder are not thrown here. The is_directory test right after
        // catches them.
        fs::create_directories(outDir, ec);
        if (!fs::is_directory(outDir, ec))
            throw BuildError(outDir.generic_string() + ": cannot create the output folder");
        CheckSeedFolder(dataDir / "seed");
        size_t rows = 0;
        for (const std::string& name : DatabaseNames()) {
            temps.push_back(outDir / (name + ".dbm.tmp"));
            rows += BuildDatabase(dataDir, name, temps.back());
        }
        // temps[k] was built for DatabaseNames()[k], because both were filled in the same loop
        // order.
        for (size_t k = 0; k < temps.size(); ++k) {
            const fs::path target = outDir / (DatabaseNames()[k] + ".dbm");
            fs::rename(temps[k], target, ec);
            if (ec) throw BuildError(target.generic_string() + ": cannot write: " + ec.message());
        }
        // The summary line is written only when the caller passes a log stream.
        if (log) *log << "orbelun_seedgen: " << temps.size() << " databases, " << rows << " rows\n";
        return 0;
    } catch (const BuildError& e) {
        cleanup();
        err << "orbelun_seedgen: error: " << e.what() << "\n";
    } catch (const std::exception& e) {
        cleanup();
        err << "orbelun_seedgen: error: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace seedgen
