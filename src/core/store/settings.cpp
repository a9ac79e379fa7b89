// The settings store: an in-memory mirror of table "Sets", written through at once.
#include "core/Settings.h"

#include <string_view>
#include <unordered_map>

#include "core/store/settings_backend.h"
#include "db/Value.h"

namespace {

struct Entry {
    std::string key;    // as first written
    std::string value;
};

struct Store {
    std::unordered_map<std::string, Entry> byFoldedKey;
    std::vector<std::string> order;  // folded keys in load/insert order
    SettingsBackend backend;         // empty: in memory only
    bool writeFailed = false;
    std::string writeError;
    std::vector<std::function<void(const std::string&)>> observers;  // kept across reloads
};

Store& store() {
    static Store s;
    return s;
}

// Keys are ASCII in practice; fold ASCII letters only (whatever the C library's
// locale) so a key never changes length.
inline std::string Fold(const std::string& key) {
    std::string f = key;
    for (char& c : f)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return f;
}

void Notify(const std::string& foldedKey) {
    for (const auto& o : std::vector(store().observers)) o(foldedKey);
}

}  // namespace

void AddSettingsObserver(std::function<void(const std::string& foldedKey)> observer) {
    if (observer) store().observers.push_back(std::move(observer));
}

void SetSettingsBackend(SettingsBackend backend,
                        const std::vector<std::pair<std::string, std::string>>& rows) {
    Store& s = store();
    s.byFoldedKey.clear();
    s.order.clear();
    s.writeFailed = false;
    s.writeError.clear();
    for (const auto& [k, v] : rows) {
        std::string f = Fold(k);
        if (s.byFoldedKey.count(f)) continue;  // a duplicate row: the first one wins
        s.byFoldedKey[f] = Entry{k, v};
        s.order.push_back(f);
    }
    s.backend = std::move(backend);
    Notify(std::string());
}

void ResetSettingsStore() { SetSettingsBackend({}, {}); }

std::string ReadSetting(const std::string& key, const std::string& def) {
    const Store& s = store();
    auto it = s.byFoldedKey.find(Fold(key));
    return it == s.byFoldedKey.end() ? def : it->second.value;
}

std::optional<std::string> FindSetting(const std::string& key) {
    const Store& s = store();
    auto it = s.byFoldedKey.find(Fold(key));
    if (it == s.byFoldedKey.end()) return std::nullopt;
    return it->second.value;
}

bool ReadBoolSetting(const std::string& key, bool def) {
    const Store& s = store();
    auto it = s.byFoldedKey.find(Fold(key));
    return it == s.byFoldedKey.end() ? def : it->second.value == "1";
}

void WriteSetting(const std::string& key, const std::string& value) {
    Store& s = store();
    std::string f = Fold(key);
    auto it = s.byFoldedKey.find(f);
    bool insert = it == s.byFoldedKey.end();
    std::string storedKey = insert ? key : it->second.key;
    if (insert) {
        s.byFoldedKey[f] = Entry{key, value};
        s.order.push_back(f);
    } else {
        it->second.value = value;
    }
    if (s.backend) {
        std::string err;
        if (!s.backend(SettingsOp::Write, storedKey, value, &err)) {
            s.writeFailed = true;
            s.writeError = err;
        }
    }
    Notify(f);
}

void WriteBoolSetting(const std::string& key, bool value) { WriteSetting(key, value ? "1" : "0"); }

void DeleteSetting(const std::string& key) {
    Store& s = store();
    std::string f = Fold(key);
    auto it = s.byFoldedKey.find(f);
    if (it == s.byFoldedKey.end()) return;
    std::string storedKey = it->second.key;
    s.byFoldedKey.erase(it);
    std::erase(s.order, f);
    if (s.backend) {
        std::string err;
        if (!s.backend(SettingsOp::Delete, storedKey, "", &err)) {
            s.writeFailed = true;
            s.writeError = err;
        }
    }
    Notify(f);
}

std::vector<std::pair<std::string, std::string>> AllSettings() {
    const Store& s = store();
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(s.order.size());
    for (const auto& f : s.order) {
        const Entry& e = s.byFoldedKey.at(f);
        out.emplace_back(e.key, e.value);
    }
    return out;
}

bool SettingsWriteFailed(std::string* message) {
    const Store& s = store();
    if (message) *message = s.writeError;
    return s.writeFailed;
}

bool ParseSettingNumber(const std::string& text, double& out) {
    // The C library's conversions follow the locale Qt switches to at start
    // (a Czech locale takes only ","); db::ParseNumber never looks at it.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n");
    return db::ParseNumber(std::string_view(text).substr(first, last - first + 1), out);
}

double ReadNumberSetting(const std::string& key, double def) {
    double v;
    return ParseSettingNumber(ReadSetting(key, ""), v) ? v : def;
}

int ReadIntSetting(const std::string& key, int def) {
    double v;
    if (!ParseSettingNumber(ReadSetting(key, ""), v)) return def;
    if (v < -2147483648.0 || v > 2147483647.0) return def;
    return static_cast<int>(v);
}
