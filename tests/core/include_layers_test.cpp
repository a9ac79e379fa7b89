// Every include of a folder of src/ in another keeps to the layer table of
// src/README.md: a folder includes its own headers and those of the folders
// its row names, and a folder without Qt includes no Qt header.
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

struct Layer {
    std::set<std::string> includes;  // the other folders it may include
    bool qt = true;
};
using LayerTable = std::map<std::string, Layer>;

// Reads the whole file in binary mode, so carriage returns stay in the text. A file that cannot be
// opened gives an empty string: an empty README then yields an empty table, and an empty source
// file yields no includes.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The rows "| `folder` | `a` `b` | Qt |" of the section "## Layers".
LayerTable ParseLayerTable(const std::string& readme) {
    // The heading is searched with its leading newline, so a "## Layers" on the very first byte of
    // the README is not found and the table stays empty.
    LayerTable table;
    const size_t start = readme.find("\n## Layers");
    if (start == std::string::npos) return table;
    // The search starts one past `start` because "\n## Layers" itself begins with "\n## " and
    // would otherwise end the section at once. The next heading, such as "## Windows" in the first
    // test, closes the section, so its rows are not read as layers.
    const size_t end = readme.find("\n## ", start + 1);
    std::istringstream section(readme.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // A row is a whole line: a backquoted folder, a cell up to the next pipe (possibly empty, as
    // for `db`), and one word. The header row and the "---" row fail because their first cell is
    // not backquoted. A trailing carriage return from a CRLF file is taken by the final \s*.
    static const std::regex row(R"(^\|\s*`(\w+)`\s*\|([^|]*)\|\s*(\w+)\s*\|\s*$)");
    // Picks each backquoted word out of the includes cell, so "`core` `db`" gives core and db, and
    // any other text in the cell is ignored.
    static const std::regex name("`(\\w+)`");
    std::string line;
    while (std::getline(section, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        // operator[] creates the row with qt true. A second row for the same folder adds its names
        // to the first, and its Qt word replaces the first row's.
        Layer& layer = table[m[1]];
        const std::string names = m[2];
        for (auto it = std::sregex_iterator(names.begin(), names.end(), name); it != std::sregex_iterator(); ++it)
            layer.includes.insert((*it)[1]);
        // Only the exact word "none" forbids Qt. Any other word, such as Gui or Widgets, allows
        // it.
        layer.qt = m[3] != "none";
    }
    return table;
}

// The faults of one file of folder `folder`, each as "line: what".
std::vector<std::string> IncludeFaults(const LayerTable& table, const std::string& folder, const std::string& text) {
    std::vector<std::string> faults;
    const auto layer = table.find(folder);
    // A folder without a row gets this one fault, and none of its lines are read.
    if (layer == table.end()) return {"folder " + folder + " has no row in the layer table"};
    // The ^ anchors at the start of the single line being searched, so "// #include ..." is not an
    // include. Group 1 is the opening delimiter and group 2 the path up to the first closing quote
    // or bracket.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::istringstream lines(text);
    std::string line;
    // n counts lines from 1 and leads each fault, as in "1: ui/Phrases.h (...)".
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string path = m[2];
        const std::string where = std::to_string(n) + ": " + path;
        const size_t slash = path.find('/');
        // target is the text before the first slash: "ui" for "ui/Phrases.h", ".." for
        // "../ui/Phrases.h", and empty for "QString".
        const std::string target = slash == std::string::npos ? std::string() : path.substr(0, slash);
        // The angle form reaches the program's own folders through the include
        // path just as the quoted form does, so only a path that names no folder
        // of the table is a system or library header.
        if (m[1] == "<" && !table.count(target) && path.find("..") == std::string::npos) {
            // Qt headers are recognised by name: a path starting "Qt" (QtCore/QString), or a
            // capital Q followed by another capital (QImage, QString). A lower-case name such as
            // "qsort.h" does not count.
            const bool qt = path.rfind("Qt", 0) == 0 ||
                            (path.size() > 1 && path[0] == 'Q' && std::isupper(static_cast<unsigned char>(path[1])));
            // Other system headers are never faults, and Qt headers are faults only in a folder
            // whose row says none.
            if (!layer->second.qt && qt)
                faults.push_back(where + " (no Qt here)");
            continue;
        }
        // An angle path with ".." reaches this line too, because the branch above excludes it. So
        // "<../ui/x.h>" and "<core/../x.h>" both count as climbing, even when the first part names
        // an allowed folder.
        if (path.find("..") != std::string::npos) {
            faults.push_back(where + " (a path that climbs)");
            continue;
        }
        if (slash == std::string::npos) continue;  // a file beside this one
        // A folder may always include its own headers. Any other folder must be named in its row,
        // whichever delimiter the include uses.
        if (target != folder && !layer->second.includes.count(target))
            faults.push_back(where + " (" + folder + " does not include " + target + ")");
    }
    return faults;
}

// ORBELUN_SOURCE_DIR must be defined as a macro when this test is compiled.
LayerTable ProgramLayers() { return ParseLayerTable(ReadFile(fs::path(ORBELUN_SOURCE_DIR) / "src/README.md")); }

}  // namespace

TEST(IncludeLayers, TheCheckerFindsIncludesUpAcrossAndQtWhereThereIsNone) {
    // A small README of its own, with four layer rows, followed by a later section whose row must
    // not be parsed.
    const LayerTable table = ParseLayerTable(
        "# Source\n\n## Layers\n| folder | includes from | Qt |\n| --- | --- | --- |\n"
        "| `db` | | none |\n| `core` | `db` | none |\n| `wheel` | `core` `db` | Gui |\n"
        "| `ui` | `core` `db` | Widgets |\n\n## Windows\n| `shell` | `ui` | Widgets |\n");
    ASSERT_EQ(table.size(), 4u);  // the rows of the next section are not the layers'
    EXPECT_EQ(table.at("wheel").includes, (std::set<std::string>{"core", "db"}));
    EXPECT_FALSE(table.at("core").qt);
    EXPECT_TRUE(table.at("wheel").qt);

    // A clean wheel file: a Qt header in a Qt folder, its own folder, an allowed folder, a header
    // beside it, and a commented-out include that the anchored pattern skips.
    EXPECT_TRUE(IncludeFaults(table, "wheel",
                              "#include <QImage>\n#include \"wheel/kresli/internal.h\"\n#include \"core/Konstanty.h\"\n"
                              "#include \"local.h\"\n// #include \"ui/Phrases.h\" is text, not an include\n")
                    .empty());
    struct Case {
        const char* folder;
        const char* line;
        const char* fault;
    };
    // Each case is a one-line file that must give exactly one fault, whose text contains the
    // expected fault. The shell case checks only the start of the longer "has no row" message.
    const Case cases[] = {
        {"wheel", "#include \"ui/Phrases.h\"", "1: ui/Phrases.h (wheel does not include ui)"},  // across
        {"core", "  #  include \"wheel/Kresli.h\"", "1: wheel/Kresli.h (core does not include wheel)"},  // up
        {"core", "#include <QString>", "1: QString (no Qt here)"},
        {"db", "#include <QtCore/QString>", "1: QtCore/QString (no Qt here)"},
        {"wheel", "#include \"../ui/Phrases.h\"", "1: ../ui/Phrases.h (a path that climbs)"},
        {"wheel", "#include <ui/Phrases.h>", "1: ui/Phrases.h (wheel does not include ui)"},  // angle form
        {"core", "#include <wheel/Kresli.h>", "1: wheel/Kresli.h (core does not include wheel)"},
        {"wheel", "#include <../ui/Phrases.h>", "1: ../ui/Phrases.h (a path that climbs)"},
        {"shell", "#include \"db/Dataset.h\"", "folder shell has no row"},
    };
    for (const Case& c : cases) {
        const auto faults = IncludeFaults(table, c.folder, c.line);
        ASSERT_EQ(faults.size(), 1u) << c.line;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    // In a Qt-less folder, angle headers of libraries pass. So do angle includes of its own folder
    // and of an allowed folder.
    EXPECT_EQ(IncludeFaults(table, "core", "#include <cmath>\n#include <sqlite3.h>\n#include <gtest/gtest.h>\n"
                                           "#include <core/Konstanty.h>\n#include <db/Dataset.h>\n")
                  .size(),
              0u);
}

TEST(IncludeLayers, EveryIncludeOfTheSourcesKeepsToTheLayerTable) {
    const LayerTable table = ProgramLayers();
    // at() below throws if a row is missing, and gtest reports that as a failure of this test.
    ASSERT_GE(table.size(), 10u) << "the layer table of src/README.md was not found";
    EXPECT_FALSE(table.at("core").qt);
    EXPECT_FALSE(table.at("db").qt);
    const fs::path src = fs::path(ORBELUN_SOURCE_DIR) / "src";
    std::ostringstream out;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        // Only .cpp, .h and .cxx regular files are checked. Directories and other files are
        // skipped.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".cxx")) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        // A relative path with a single part is a file placed directly in src, which belongs to no
        // folder of the table.
        if (std::distance(rel.begin(), rel.end()) < 2) continue;  // src/CMakeLists.txt's neighbours
        ++files;
        // The folder is the first part of the relative path, so "wheel/kresli/x.cpp" is checked as
        // wheel.
        const std::string folder = rel.begin()->string();
        // Faults are gathered into one report, so that a single run lists every bad include.
        for (const std::string& fault : IncludeFaults(table, folder, ReadFile(entry.path())))
            out << "  " << rel.generic_string() << ":" << fault << "\n";
    }
    // Checks that the walk really found the sources, and not a near-empty directory.
    EXPECT_GT(files, 300);
    EXPECT_TRUE(out.str().empty()) << "includes against the layer table of src/README.md:\n" << out.str();
}
