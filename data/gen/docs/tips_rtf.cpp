// orbelun_tipsgen SOURCE.txt OUT.rtf: the tips document of the data folder
// from its UTF-8 source.
//
// The source: "# " starts the document's heading, "## " a tip's title, other
// lines are the tip's text; an empty line ends a paragraph. The document is
// RTF in 7-bit ASCII: every character beyond ASCII is written as \uN?.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code points of a UTF-8 text; a broken sequence stands as U+FFFD.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// One UTF-16 unit as RTF's signed \uN with "?" for readers without Unicode.
void Unit(std::string& out, unsigned u) {
    out += "\\u" + std::to_string(static_cast<int>(static_cast<short>(u))) + "?";
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char32_t cp : Decode(text)) {
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp >= 0x20 && cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x20) {
            continue;
        } else if (cp < 0x10000) {
            Unit(out, cp);
        } else {
            const char32_t v = cp - 0x10000;
            Unit(out, 0xD800 + (v >> 10));
            Unit(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orbelun_tipsgen SOURCE.txt OUT.rtf\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "orbelun_tipsgen: error: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Liberation Sans;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red26\\green79\\blue160;}\n";
    std::string paragraph;
    auto flush = [&] {
        if (paragraph.empty()) return;
        rtf += "\\pard\\sa160\\f0\\fs22\\cf1 " + Escape(paragraph) + "\\par\n";
        paragraph.clear();
    };
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.rfind("## ", 0) == 0) {
            flush();
            rtf += "\\pard\\sb240\\sa80\\keepn\\f0\\fs26\\b\\cf2 " + Escape(line.substr(3)) + "\\b0\\par\n";
        } else if (line.rfind("# ", 0) == 0) {
            flush();
            rtf += "\\pard\\qc\\sa240\\f0\\fs36\\b\\cf1 " + Escape(line.substr(2)) + "\\b0\\par\n";
        } else if (line.empty()) {
            flush();
        } else {
            if (!paragraph.empty()) paragraph += ' ';
            paragraph += line;
        }
    }
    flush();
    rtf += "}\n";
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << rtf;
        if (!out) {
            std::cerr << "orbelun_tipsgen: error: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "orbelun_tipsgen: error: cannot write " << argv[2] << "\n";
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
