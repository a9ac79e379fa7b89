// The settings store: an in-memory mirror of table "Sets", written through at once.
#include "core/Settings.h"

#include <algorithm>
#include <optional>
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
    // Folded keys whose last write or delete the file refused, oldest first, with
    // the key as the file knows it (a pending delete has no mirror entry left).
    std::vector<std::string> pending;
    std::unordered_map<std::string, std::string> pendingKey;
    bool told = false;   // the refusals since the last time nothing was pending were told
    bool muted = false;
    std::function<void(const std::string&)> refusalNotice;           // kept across reloads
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

bool IsPending(const Store& s, const std::string& f) {
    return std::find(s.pending.begin(), s.pending.end(), f) != s.pending.end();
}

// Writes what the mirror holds for a key to the file: its value, or its deletion.
bool WriteKeyThrough(Store& s, const std::string& f, const std::string& fileKey, std::string& err) {
    auto it = s.byFoldedKey.find(f);
    if (it != s.byFoldedKey.end()) return s.backend(SettingsOp::Write, it->second.key, it->second.value, &err);
    return s.backend(SettingsOp::Delete, fileKey, "", &err);
}

void Settled(Store& s, const std::string& f) {
    std::erase(s.pending, f);
    s.pendingKey.erase(f);
    if (!s.pending.empty()) return;
    s.writeFailed = false;
    s.writeError.clear();
    s.told = false;
}

// Tries the pending writes, oldest first; stops at the first refusal when asked.
void RetryPending(Store& s, bool stopAtRefusal) {
    for (const std::string& f : std::vector(s.pending)) {
        if (!IsPending(s, f)) continue;  // settled meanwhile
        std::string err;
        if (WriteKeyThrough(s, f, s.pendingKey[f], err)) {
            Settled(s, f);
        } else {
            s.writeError = err;
            if (stopAtRefusal) return;
        }
    }
}

// One key's change reaches the file, or stays pending and is told once.
void WriteThrough(Store& s, const std::string& f, const std::string& fileKey) {
    std::string err;
    if (WriteKeyThrough(s, f, fileKey, err)) {
        Settled(s, f);
        RetryPending(s, true);  // the file takes writes again: the older ones follow
        return;
    }
    if (!IsPending(s, f)) s.pending.push_back(f);
    s.pendingKey[f] = fileKey;
    s.writeFailed = true;
    s.writeError = err;
    if (s.told || s.muted || !s.refusalNotice) return;
    s.told = true;
    const auto notice = s.refusalNotice;  // the notice may write settings itself
    notice(err);
}

}  // namespace

void SetSettingsRefusalNotice(std::function<void(const std::string& why)> notice) {
    store().refusalNotice = std::move(notice);
}

void MuteSettingsRefusalNotice(bool muted) { store().muted = muted; }

std::vector<std::string> WritePendingSettings(std::string* why) {
    Store& s = store();
    if (s.backend) RetryPending(s, false);
    std::vector<std::string> keys;
    for (const std::string& f : s.pending) keys.push_back(s.pendingKey[f]);
    if (why) *why = keys.empty() ? std::string() : s.writeError;
    return keys;
}

void AddSettingsObserver(std::function<void(const std::string& foldedKey)> observer) {
    if (observer) store().observers.push_back(std::move(observer));
}

void SetSettingsBackend(SettingsBackend backend,
                        const std::vector<std::pair<std::string, std::string>>& rows, bool keepPending) {
    Store& s = store();
    // What the file has not taken yet: the mirror's values (none for a delete).
    std::vector<std::pair<std::string, std::optional<Entry>>> kept;
    if (keepPending)
        for (const std::string& f : s.pending) {
            auto it = s.byFoldedKey.find(f);
            kept.emplace_back(f, it == s.byFoldedKey.end() ? std::nullopt : std::optional<Entry>(it->second));
        }
    std::unordered_map<std::string, std::string> keptKeys = keepPending ? s.pendingKey
                                                                       : std::unordered_map<std::string, std::string>{};
    s.byFoldedKey.clear();
    s.order.clear();
    s.pending.clear();
    s.pendingKey.clear();
    s.writeFailed = false;
    s.writeError.clear();
    s.told = s.told && keepPending && !kept.empty();
    s.muted = s.muted && keepPending;
    for (const auto& [k, v] : rows) {
        std::string f = Fold(k);
        if (s.byFoldedKey.count(f)) continue;  // a duplicate row: the first one wins
        s.byFoldedKey[f] = Entry{k, v};
        s.order.push_back(f);
    }
    for (const auto& [f, entry] : kept) {
        auto it = s.byFoldedKey.find(f);
        if (!entry) {
            if (it != s.byFoldedKey.end()) {
                s.byFoldedKey.erase(it);
                std::erase(s.order, f);
            }
        } else if (it != s.byFoldedKey.end()) {
            it->second.value = entry->value;
        } else {
            s.byFoldedKey[f] = *entry;
            s.order.push_back(f);
        }
        s.pending.push_back(f);
        s.pendingKey[f] = it != s.byFoldedKey.end() && entry ? it->second.key : keptKeys[f];
    }
    s.writeFailed = !s.pending.empty();
    s.backend = std::move(backend);
    if (s.backend) RetryPending(s, true);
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
    if (s.backend) WriteThrough(s, f, storedKey);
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
    if (s.backend) WriteThrough(s, f, storedKey);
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
