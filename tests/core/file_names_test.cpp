// The names of the files and folders of src/ keep to the rule of src/README.md
// ("Units"): unit headers in PascalCase at a layer's root, a one-file unit's
// source named as its header, a larger unit's folder named as its header in
// lower case, topic files in lower case, and any other folder listed there as
// shared machinery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which
// ParseMachinery turns into an empty set.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string Lower(std::string s) {
    // The cast to unsigned char keeps tolower defined for bytes above 127, such as those of UTF-8
    // names.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "FrameOsobyUloz" -> "frame_osoby_uloz", "NovinkyOB" -> "novinky_ob", "LC" -> "lc".
std::string Snake(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c) &&
            (std::islower(static_cast<unsigned char>(name[i - 1])) || std::isdigit(static_cast<unsigned char>(name[i - 1]))))
            out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// Used to compare a source's stem with a header name while ignoring where the underscores fall.
std::string Without(std::string s, char c) {
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}

// The shared-machinery folders of the bullet "Shared machinery" of the section
// "## Units": every `layer/folder/` named there.
std::set<std::string> ParseMachinery(const std::string& readme) {
    std::set<std::string> folders;
    // The search starts at the heading \n## Units, so text named Shared machinery in an earlier
    // section is not taken.
    const size_t units = readme.find("\n## Units");
    if (units == std::string::npos) return folders;
    const size_t start = readme.find("Shared machinery", units);
    // Searching from units + 1 skips the newline of ## Units itself, so the heading found is the
    // one that follows. A Shared machinery found past it belongs to another section and gives an
    // empty set.
    const size_t next = readme.find("\n## ", units + 1);
    if (start == std::string::npos || (next != std::string::npos && start > next)) return folders;
    // The bullet ends at the next line that starts with - or at a blank line, whichever comes
    // first. npos is the largest size_t, so std::min prefers any real position to a missing one.
    size_t end = readme.find("\n-", start);
    end = std::min(end, readme.find("\n\n", start));
    const std::string bullet = readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only names in backquotes with exactly two word parts and a closing slash match, so tools/
    // alone is not taken.
    static const std::regex folder("`(\\w+/\\w+)/`");
    for (auto it = std::sregex_iterator(bullet.begin(), bullet.end(), folder); it != std::sregex_iterator(); ++it)
        folders.insert((*it)[1]);
    return folders;
}

// The faults of the source tree `files` (paths below src/, "layer/…/name"),
// each as "path: what".
std::vector<std::string> NameFaults(const std::vector<std::string>& files, const std::set<std::string>& machinery) {
    // In the first pass, a file with exactly one slash that ends in .h is a unit header at its
    // layer's root, stored without .h. For core/Vypocty.h the slash is at 4 and the length is 14,
    // so 14 - 4 - 3 = 7 characters give Vypocty.
    static const std::regex unitHeader("[A-Z][A-Za-z0-9]*\\.h");
    static const std::regex lowerFile("[a-z][a-z0-9_]*\\.(cpp|h|cxx)");
    static const std::regex lowerFolder("[a-z][a-z0-9]*");
    // The unit headers at each layer's root, by layer.
    std::map<std::string, std::vector<std::string>> headers;
    for (const std::string& f : files) {
        const size_t slash = f.find('/');
        if (slash != std::string::npos && f.find('/', slash + 1) == std::string::npos && f.size() > 2 &&
            f.compare(f.size() - 2, 2, ".h") == 0)
            headers[f.substr(0, slash)].push_back(f.substr(slash + 1, f.size() - slash - 3));
    }
    std::vector<std::string> faults;
    std::set<std::string> foldersSeen;
    for (const std::string& f : files) {
        std::vector<std::string> parts;
        std::stringstream split(f);
        for (std::string part; std::getline(split, part, '/');) parts.push_back(part);
        // A path without a layer folder has nothing to check.
        if (parts.size() < 2) continue;
        const std::string& layer = parts[0];
        const std::string& name = parts.back();
        // At a layer's root, headers must be PascalCase and sources lower case with _.
        if (parts.size() == 2) {
            if (name.size() > 2 && name.compare(name.size() - 2, 2, ".h") == 0) {
                if (!std::regex_match(name, unitHeader)) faults.push_back(f + ": a header at the root is a unit's, in PascalCase");
                continue;
            }
            if (!std::regex_match(name, lowerFile)) {
                faults.push_back(f + ": a source is in lower case with _ between words");
                continue;
            }
            // A one-file unit's source is its header's name in lower case with _.
            const std::string stem = name.substr(0, name.find('.'));
            for (const std::string& h : headers[layer])
                if (Lower(h) == Without(stem, '_') && Snake(h) != stem)
                    faults.push_back(f + ": the source of " + h + ".h is named " + Snake(h) + name.substr(name.find('.')));
            continue;
        }
        const std::string folder = layer + "/" + parts[1];
        // More than three parts means a folder inside a unit's folder. Below a tools folder, such
        // deeper files are not checked at all.
        if (parts.size() > 3) {
            if (parts[1] != "tools") faults.push_back(f + ": a unit's folder holds no folders");
            continue;
        }
        const bool shared = parts[1] == "tools" || machinery.count(folder) > 0;
        // Each folder is judged once, at its first file, so a badly named folder gives one fault
        // however many files it holds.
        if (foldersSeen.insert(folder).second) {
            const auto& roots = headers[layer];
            // A folder belongs to a unit when a root header of its layer, lowered, equals the
            // folder's name, as shell/hlavni/ does for Hlavni.h.
            const bool unit = std::any_of(roots.begin(), roots.end(), [&](const std::string& h) { return Lower(h) == parts[1]; });
            if (!std::regex_match(parts[1], lowerFolder))
                faults.push_back(folder + "/: a folder is named in lower case without _");
            else if (!unit && !shared)
                faults.push_back(folder + "/: no unit header " + layer + "/" + parts[1] +
                                 ".h (in any case), and not listed as shared machinery");
        }
        // Inside a folder a lower-case name passes. A PascalCase header passes only in shared
        // folders, as ui/grid/StringGrid.h does.
        if (std::regex_match(name, lowerFile)) continue;
        if (shared && std::regex_match(name, unitHeader)) continue;
        faults.push_back(f + (shared ? ": a source is in lower case with _ between words"
                                     : ": a unit's topic file is in lower case with _ between words"));
    }
    return faults;
}

}  // namespace

TEST(FileNames, TheCheckerFindsEveryWrongName) {
    // The sample bullet stops before the line that starts with - A tools/ folder, and ui/map/ lies
    // under ## Layers, so only the bullet's two folders are taken.
    const std::set<std::string> machinery = ParseMachinery(
        "# Source\n\n## Units\nA unit ...\n- Shared machinery without a unit has a folder named for what it is:\n"
        "  `core/store/` (the stores), `ui/grid/`.\n- A `tools/` folder ...\n\n## Layers\n`ui/map/`\n");
    EXPECT_EQ(machinery, (std::set<std::string>{"core/store", "ui/grid"}));

    const std::vector<std::string> good = {
        "core/Vypocty.h",          "core/vypocty/houses.cpp", "core/vypocty/houses.h", "core/store/keys.h",
        "core/Settings.h",         "ui/DatasetModel.h",       "ui/dataset_model.cpp",  "ui/grid/StringGrid.h",
        "ui/grid/string_grid.cpp", "shell/Hlavni.h",          "shell/hlavni.cpp",      "shell/commands.cpp",
        "shell/hlavni/widgets.h",  "texts/NovinkyOB.h",       "texts/novinky_ob.cpp",  "wheel/tools/SampleCharts.h",
        "wheel/tools/render_samples.cxx",
    };
    // The message, and with it the [0], is evaluated only when the check fails, that is, when the
    // list is not empty.
    EXPECT_TRUE(NameFaults(good, machinery).empty()) << NameFaults(good, machinery)[0];
    struct Case {
        const char* file;
        const char* fault;
    };
    // Each case adds one wrong file to the good tree and must give exactly one fault that contains
    // the text shown. core/astro_calcul/chart.cpp is a good file in a badly named folder, and
    // ui/grid/StringGrid.cpp fails because PascalCase is allowed only for headers.
    const Case cases[] = {
        {"texts/pillars/window.cpp", "texts/pillars/: no unit header"},  // a folder named for no unit
        {"core/vypocty/Houses.h", "a unit's topic file is in lower case"},
        {"core/vypocty/houses_Old.cpp", "a unit's topic file is in lower case"},
        {"core/settings.h", "a header at the root is a unit's"},
        {"db/Dataset.cpp", "a source is in lower case"},
        {"texts/novinkyob.cpp", "the source of NovinkyOB.h is named novinky_ob.cpp"},
        {"core/vypocty/old/sun.cpp", "a unit's folder holds no folders"},
        {"ui/grid/StringGrid.cpp", "a source is in lower case"},
        {"core/astro_calcul/chart.cpp", "a folder is named in lower case without _"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> files = good;
        files.push_back(c.file);
        const auto faults = NameFaults(files, machinery);
        ASSERT_EQ(faults.size(), 1u) << c.file;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

TEST(FileNames, EveryFileAndFolderOfTheSourcesKeepsToTheRule) {
    const fs::path src = fs::path(ORBELUN_SOURCE_DIR) / "src";
    const std::set<std::string> machinery = ParseMachinery(ReadFile(src / "README.md"));
    // These floors keep the check from passing on an empty or wrong tree: the README must list at
    // least three shared folders, and the scan must find more than 300 files.
    ASSERT_GE(machinery.size(), 3u) << "the shared machinery of src/README.md was not found";
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        // Only .cpp, .h and .cxx files are checked, so a folder that holds none of them is never
        // judged. generic_string gives / separators on every platform, and NameFaults splits on
        // them.
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".cxx"))
            files.push_back(fs::relative(entry.path(), src).generic_string());
    }
    // Sorting keeps the order of the report stable.
    std::sort(files.begin(), files.end());
    EXPECT_GT(files.size(), 300u);
    std::ostringstream out;
    for (const std::string& fault : NameFaults(files, machinery)) out << "  " << fault << "\n";
    EXPECT_TRUE(out.str().empty()) << "names against the rule of src/README.md:\n" << out.str();
    // Each listed folder is there.
    for (const std::string& folder : machinery) EXPECT_TRUE(fs::is_directory(src / folder)) << folder;
}
