// The RTF reader: one pass over the bytes with a bounded stack of group states.
#include <QBuffer>
#include <QImageReader>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <cstring>
#include <map>

#include "ui/richtext/Document.h"
#include "ui/richtext/Rtf.h"

namespace richtext {
namespace {

// Letters without a break opportunity after which the reader adds one.
constexpr int kMaxUnbrokenRun = 200;

// The upper halves of the two code pages (0x80..0xFF); 0xFFFD where a byte has no character.
const char16_t kCp1250[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
// Decode indexes both tables with the byte minus 0x80; which table applies depends on the font
// charset and the document code page.
const char16_t kCp1252[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF};

// Where the bytes of the current group go. Text reaches the document; the two tables and the field
// instruction collect into reader state; Picture gathers image bytes; Skip drops everything.
enum class Dest { Text, FontTable, ColorTable, Skip, Picture, FieldInstruction };

// Character formatting carried by a group. size is in points, and font and color are indices into
// the font and colour tables. Consecutive text with equal state and link is joined into one
// insertion.
struct CharState {
    int font = -1;  // -1: the default font
    double size = 12;
    bool bold = false, italic = false, underline = false, strike = false;
    int color = 0;
    bool operator==(const CharState&) const = default;
};

// Paragraph formatting. BlockFormat turns the twip values into pixels at 15 twips per pixel, so li
// 720 gives a 48-pixel left margin. rule marks a bottom border that is drawn as a horizontal rule.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;  // twips
    bool rule = false;
    int ruleColor = 0;
};

struct Group {
    Dest dest = Dest::Text;
    CharState c;
    ParaState p;
    int uc = 1;
    bool field = false;
    QString link;
};

struct FontDef {
    QString name;
    int charset = 0;
};

// Names of destinations whose content is no text of the document.
bool IsSkippedDestination(const char* w) {
    static const char* const kNames[] = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "annotation", "atnid", "atnauthor", "xe", "tc", "txe", "rxe", "themedata",
        "colorschememapping", "datastore", "latentstyles", "listtable", "listoverridetable", "rsidtbl",
        "generator", "xmlnstbl", "mmathPr", "pgdsctbl", "revtbl", "filetbl", "objdata", "objclass", "objname",
        "nonshppict", "bkmkstart", "bkmkend", "userprops", "docvar", "template", "protusertbl", "pn", "ftnsep",
        "ftnsepc", "aftnsep", "aftnsepc", "falt", "panose", "fname", "listpicture", "shpinst", "fldtype",
        "background", "pnseclvl", "ud", "upr", "pntxta", "pntxtb", "blipuid", "picprop", "wgrffmtfilter",
        "passwordhash", "formfield", "datafield"};
    // A linear search of the whole list, run for each control word not matched by the destination
    // checks before it; an unknown name returns false.
    for (const char* n : kNames)
        if (std::strcmp(w, n) == 0) return true;
    return false;
}

// Parses RTF bytes into the document through one cursor. Text is buffered in run_ and written with
// one insertText when the character state or link changes, at a paragraph, before a picture and at
// the end. Fonts, colours, pictures and field instructions are gathered in members while their
// groups are open, and used when the group closes.
class Reader {
public:
    Reader(const QByteArray& data, QTextDocument* doc) : doc_(doc), cursor_(doc) {
        data_ = data.constData();
        // Input is cut at kMaxRtfBytes. The cut is reported as TooLarge, which also keeps Run from
        // reporting Unbalanced later.
        end_ = std::min<qsizetype>(data.size(), kMaxRtfBytes);
        if (data.size() > kMaxRtfBytes) Issue(RtfIssue::TooLarge);
        defaultFamily_ = doc->defaultFont().family();
        // One edit: the document is laid out and its cursors told once, at the end.
        cursor_.beginEditBlock();
    }

    // Dispatches one byte at a time. The loop stops as soon as the outermost group closes, so
    // bytes after the final '}' are ignored. Raw line ends are skipped.
    void Run() {
        while (pos_ < end_) {
            const char ch = data_[pos_++];
            switch (ch) {
            case '{': OpenGroup(); break;
            case '}':
                CloseGroup();
                if (done_) {
                    Finish();
                    return;
                }
                break;
            case '\\': ControlWord(); break;
            case '\r':
            case '\n': break;
            default: Byte(uchar(ch)); break;
            }
        }
        // Running out of input with groups still open is reported, unless the input was cut, in
        // which case open groups are expected.
        if (!stack_.empty() && !HasIssue(RtfIssue::TooLarge)) Issue(RtfIssue::Unbalanced);
        Finish();
    }

    std::vector<RtfIssue> issues;

private:
    // ---- groups ----
    void OpenGroup() {
        skip_ = 0;
        // The first '{' creates the root group with default state.
        if (stack_.empty()) {
            stack_.push_back(Group{});
            return;
        }
        // Beyond the depth limit no group is pushed. overflow_ counts these groups so their '}'
        // bytes are consumed without popping real groups; formatting inside them applies to the
        // deepest kept group.
        if (int(stack_.size()) >= kMaxRtfDepth) {
            ++overflow_;
            Issue(RtfIssue::TooDeep);
            return;
        }
        Group g = stack_.back();
        g.field = false;
        stack_.push_back(g);
        // A pending \* never carries over a brace into the new group.
        star_ = false;
    }

    void CloseGroup() {
        skip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) {
            Issue(RtfIssue::Unbalanced);
            return;
        }
        // The popped group is copied before its end actions run, because those actions compare it
        // with the parent, which is now at the back.
        const Group g = stack_.back();
        stack_.pop_back();
        // A picture or field instruction is finished only when the outermost group of that kind
        // closes; nested groups with the same destination close without finishing it. The root's
        // parent counts as Skip.
        const Dest parent = stack_.empty() ? Dest::Skip : stack_.back().dest;
        if (g.dest == Dest::Picture && parent != Dest::Picture) EndPicture();
        if (g.dest == Dest::FieldInstruction && parent != Dest::FieldInstruction) EndFieldInstruction();
        // A font entry without a closing ';' is still recorded when its group ends.
        if (g.dest == Dest::FontTable) EndFont();
        if (g.field) pendingLink_.clear();
        // Closing the root group sets done_, which makes Run finish and stop.
        if (stack_.empty()) done_ = true;
    }

    Group& Top() { return stack_.back(); }

    // ---- control words ----
    void ControlWord() {
        // A backslash at the very end of the input is dropped.
        if (pos_ >= end_) return;
        const char c = data_[pos_];
        if (!std::isalpha(uchar(c))) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        // Names longer than 32 letters are read in full but cut to 32, so they match no known
        // word.
        char word[33];
        int n = 0;
        while (pos_ < end_ && std::isalpha(uchar(data_[pos_]))) {
            if (n < 32) word[n++] = data_[pos_];
            ++pos_;
        }
        word[n] = 0;
        bool hasParam = false, negative = false;
        long long param = 0;
        // A '-' counts as a sign only when a digit follows it.
        if (pos_ < end_ && data_[pos_] == '-' && pos_ + 1 < end_ && std::isdigit(uchar(data_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < end_ && std::isdigit(uchar(data_[pos_]))) {
            // Only the first 10 digits are added up, which keeps param within long long; the
            // result is then clamped to int range. For example, \fs99999999999999 gives
            // 9999999999, clamped to 2147483647.
            if (digits++ < 10) param = param * 10 + (data_[pos_] - '0');
            hasParam = true;
            ++pos_;
        }
        // One space after a control word is its delimiter, not text.
        if (pos_ < end_ && data_[pos_] == ' ') ++pos_;
        param = std::clamp<long long>(negative ? -param : param, -2147483647LL, 2147483647LL);
        // Control words before the first '{' are ignored.
        if (stack_.empty()) return;
        const bool star = star_;
        star_ = false;
        // \bin carries raw bytes in every destination.
        if (std::strcmp(word, "bin") == 0) {
            Binary(hasParam ? param : 0);
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        Word(word, hasParam, int(param), star);
    }

    void ControlSymbol(char c) {
        if (stack_.empty()) return;
        switch (c) {
        case '\'': {
            int value = 0, got = 0;
            // Reads up to two hex digits. With fewer, the escape is dropped and does not count
            // against skip_.
            while (got < 2 && pos_ < end_ && std::isxdigit(uchar(data_[pos_]))) {
                value = value * 16 + HexValue(data_[pos_++]);
                ++got;
            }
            if (got < 2) return;
            if (skip_ > 0) {
                --skip_;
                return;
            }
            // escaped is true, so an escaped control-range byte still reaches the text, and an
            // escaped ';' does not end a font-table entry.
            Char8(uchar(value), true);
            return;
        }
        // Marks the next control word. Word sends any starred word that is not one of the
        // destinations it checks first to Skip.
        case '*': star_ = true; return;
        case '\\':
        case '{':
        case '}':
            if (skip_ > 0) {
                --skip_;
                return;
            }
            // Escaped braces and backslashes are literal text.
            Text(QChar(c));
            return;
        // \~ becomes a non-breaking space and \_ a non-breaking hyphen.
        case '~': Text(QChar(QChar::Nbsp)); return;
        case '_': Text(QChar(0x2011)); return;
        case '\n':
        // A backslash before a raw line end acts as \par.
        case '\r': Paragraph(); return;
        default: return;  // \- optional hyphen, \| and \: index marks
        }
    }

    void Word(const char* w, bool hasParam, int param, bool star) {
        Group& g = Top();
        auto is = [w](const char* s) { return std::strcmp(w, s) == 0; };
        // A word without a parameter switches a property on, and a parameter of 0 switches it off:
        // \b turns bold on, \b0 turns it off.
        const bool on = !hasParam || param != 0;

        // Destinations.
        if (g.dest == Dest::Skip) return;
        if (is("fonttbl")) { g.dest = Dest::FontTable; return; }
        if (is("colortbl")) { g.dest = Dest::ColorTable; colorSeen_ = false; return; }
        if (is("pict")) { BeginPicture(); g.dest = Dest::Picture; return; }
        if (is("fldinst")) { fieldInst_.clear(); g.dest = Dest::FieldInstruction; return; }
        // The field result is ordinary text that carries the link read from the field's
        // instruction.
        if (is("fldrslt")) { g.dest = Dest::Text; g.link = pendingLink_; return; }
        if (is("field")) { g.field = true; return; }
        if (is("shppict")) return;  // holds the picture itself
        // A listed destination, or any word marked with \*, hides the content of its group.
        if (IsSkippedDestination(w) || star) { g.dest = Dest::Skip; return; }

        switch (g.dest) {
        case Dest::FontTable:
            // Each \f starts a new font entry, storing first the one still open.
            if (is("f")) { EndFont(); fontNumber_ = param; fontName_.clear(); fontCharset_ = 0; fontOpen_ = true; }
            else if (is("fcharset")) fontCharset_ = param;
            return;
        case Dest::ColorTable:
            // Components are clamped to 0..255; a ';' seen in Char8 closes the entry.
            if (is("red")) { red_ = std::clamp(param, 0, 255); colorSeen_ = true; }
            else if (is("green")) { green_ = std::clamp(param, 0, 255); colorSeen_ = true; }
            else if (is("blue")) { blue_ = std::clamp(param, 0, 255); colorSeen_ = true; }
            return;
        case Dest::Picture:
            // Only PNG and JPEG data is kept. The other kinds mark the picture unsupported, and
            // EndPicture drops it unless a supported kind was also named.
            if (is("pngblip")) picture_.kind = PictureKind::Png;
            else if (is("jpegblip")) picture_.kind = PictureKind::Jpeg;
            else if (is("emfblip") || is("wmetafile") || is("macpict") || is("pmmetafile") || is("dibitmap") ||
                     is("wbitmap"))
                picture_.unsupported = true;
            else if (is("picwgoal")) picture_.wgoal = param;
            else if (is("pichgoal")) picture_.hgoal = param;
            else if (is("picscalex")) picture_.scalex = param;
            else if (is("picscaley")) picture_.scaley = param;
            return;
        case Dest::FieldInstruction:
        case Dest::Skip: return;
        case Dest::Text: break;
        }

        // Document.
        if (is("ansicpg")) { ansiCodePage_ = param; return; }
        if (is("deff")) { defaultFont_ = param; return; }
        if (is("uc")) { g.uc = std::clamp(param, 0, 10); return; }
        if (is("u")) {
            int u = param;
            if (u < 0) u += 65536;
            if (u >= 0 && u <= 0xFFFF) Text(QChar(char16_t(u)));
            skip_ = g.uc;
            return;
        }
        // Paragraphs and breaks.
        if (is("par") || is("sect") || is("page") || is("row") || is("nestrow")) {
            // A table row ends with the tab written for its last cell; if that tab is still
            // buffered, it is removed before the row becomes a paragraph.
            if ((is("row") || is("nestrow")) && run_.endsWith(QLatin1Char('\t'))) run_.chop(1);
            Paragraph();
            return;
        }
        if (is("line")) { Text(QChar(QChar::LineSeparator)); return; }
        if (is("tab") || is("cell") || is("nestcell")) { Text(QChar('\t')); return; }
        // A paragraph word also updates lastPara_, so the format reaches the block that Finish
        // closes even when no text follows.
        if (ParagraphWord(g, w, param)) {
            lastPara_ = g.p;
            return;
        }
        // Characters.
        if (is("plain")) { g.c = CharState{}; return; }
        if (is("b")) { g.c.bold = on; return; }
        if (is("i")) { g.c.italic = on; return; }
        if (is("ul") || is("uld") || is("uldb") || is("ulw") || is("ulwave") || is("ulth") || is("uldash") ||
            is("uldashd") || is("uldashdd") || is("ulhwave") || is("ulldash") || is("ulth")) {
            g.c.underline = on;
            return;
        }
        if (is("ulnone")) { g.c.underline = false; return; }
        if (is("strike")) { g.c.strike = on; return; }
        // \fs is in half points, capped at 3276, so \fs24 gives 12 points; 0 or a negative value
        // falls back to 12.
        if (is("fs")) { g.c.size = param > 0 ? std::min(param, 3276) / 2.0 : 12.0; return; }
        if (is("f")) { g.c.font = param; return; }
        if (is("cf")) { g.c.color = param; return; }
        // Special characters.
        static const struct { const char* name; char16_t ch; } kSpecial[] = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C}};
        for (const auto& s : kSpecial)
            if (is(s.name)) {
                Text(QChar(s.ch));
                return;
            }
    }

    // The paragraph words; false for any other word.
    bool ParagraphWord(Group& g, const char* w, int param) {
        auto is = [w](const char* s) { return std::strcmp(w, s) == 0; };
        // Twip values are clamped to plus or minus 31680, which is 22 inches.
        const int twips = std::clamp(param, -31680, 31680);
        if (is("pard")) g.p = ParaState{};
        else if (is("ql")) g.p.align = Qt::AlignLeft;
        else if (is("qc")) g.p.align = Qt::AlignHCenter;
        else if (is("qr")) g.p.align = Qt::AlignRight;
        else if (is("qj")) g.p.align = Qt::AlignJustify;
        else if (is("li")) g.p.li = twips;
        else if (is("ri")) g.p.ri = twips;
        else if (is("fi")) g.p.fi = twips;
        else if (is("sb")) g.p.sb = twips;
        else if (is("sa")) g.p.sa = twips;
        else if (is("brdrb")) { g.p.rule = true; lastBorderBottom_ = true; }
        else if (is("brdrt") || is("brdrl") || is("brdrr") || is("box")) lastBorderBottom_ = false;
        else if (is("brdrcf")) { if (lastBorderBottom_) g.p.ruleColor = param; }
        else return false;
        return true;
    }

    void Binary(long long n) {
        // \bin with no count, or a count of 0 or below, skips nothing.
        if (n <= 0) return;
        // A count past the end is cut to what remains, and the problem is reported.
        if (n > end_ - pos_) {
            Issue(RtfIssue::BadBinary);
            n = end_ - pos_;
        }
        // The raw bytes join the picture only inside a picture group that is under the cap;
        // anywhere else they are skipped.
        if (!stack_.empty() && Top().dest == Dest::Picture && !picture_.overCap)
            picture_.bytes.append(data_ + pos_, qsizetype(n));
        pos_ += qsizetype(n);
    }

    // ---- text ----
    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        // Callers pass only hex digits, so anything reaching this line is an upper-case letter.
        return c - 'A' + 10;
    }

    void Byte(uchar b) {
        if (stack_.empty()) return;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        Char8(b, false);
    }

    // A byte of text or of a \'hh escape, in the code page of the current font.
    void Char8(uchar b, bool escaped) {
        Group& g = Top();
        switch (g.dest) {
        case Dest::Picture:
            // Picture data is hex text, so an escaped byte inside a picture is ignored.
            if (!escaped) PictureHex(b);
            return;
        case Dest::ColorTable:
            if (b == ';') {
                // Each ';' ends one colour entry. An entry with no component words becomes an
                // invalid QColor, which FormatOf and BlockFormat skip, so that text keeps its
                // default colour.
                colors_.push_back(colorSeen_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorSeen_ = false;
            }
            return;
        case Dest::FontTable:
            // Only a literal ';' ends the entry; an escaped one stays part of the name.
            if (b == ';' && !escaped) {
                EndFont();
                return;
            }
            if (fontOpen_) fontName_ += Decode(b, fontCharset_);
            return;
        case Dest::FieldInstruction: fieldInst_ += Decode(b, CharsetOf(g.c.font)); return;
        case Dest::Skip: return;
        case Dest::Text: break;
        }
        // Raw control bytes in text are dropped; escaped ones pass.
        if (b < 0x20 && !escaped) return;
        Text(Decode(b, CharsetOf(g.c.font)));
    }

    int CharsetOf(int font) const {
        // Font -1 maps to the \deff font, and a font missing from the table decodes as charset 0.
        auto it = fonts_.find(font < 0 ? defaultFont_ : font);
        return it == fonts_.end() ? 0 : it->second.charset;
    }

    QChar Decode(uchar b, int charset) const {
        if (b < 0x80) return QChar(b);
        // The 1250 table is used for charset 238, or for charset 0 or 1 when \ansicpg is 1250;
        // every other case uses the 1252 table. Bytes below 0x80 pass unchanged.
        const bool eastern = charset == 238 || ((charset == 0 || charset == 1) && ansiCodePage_ == 1250);
        return QChar((eastern ? kCp1250 : kCp1252)[b - 0x80]);
    }

    void Text(QChar ch) {
        if (stack_.empty()) return;
        Group& g = Top();
        // Characters inside a field instruction or an open font entry join those strings instead
        // of the document.
        if (g.dest == Dest::FieldInstruction) {
            fieldInst_ += ch;
            return;
        }
        if (g.dest == Dest::FontTable && fontOpen_) {
            fontName_ += ch;
            return;
        }
        if (g.dest != Dest::Text) return;
        // A new run starts whenever the formatting or link differs from the buffered run, so each
        // insertText has a single format.
        if (!runOpen_ || !(runState_ == g.c) || runLink_ != g.link) {
            FlushRun();
            runState_ = g.c;
            runLink_ = g.link;
            runOpen_ = true;
        }
        // A line breaker looks for a break opportunity through the rest of a
        // text without one, for every line it makes: a run of thousands of
        // letters gets a break of no width now and then.
        if (IsBreakOpportunity(ch))
            unbroken_ = 0;
        else if (++unbroken_ > kMaxUnbrokenRun) {
            // With the limit of 200, the 201st letter without a space or hyphen gets kLayoutBreak
            // before it, and the count restarts at 1 for that letter.
            run_ += QChar(kLayoutBreak);
            unbroken_ = 1;
        }
        run_ += ch;
        // Each character records the paragraph state so that Finish can format the last block.
        lastPara_ = g.p;
    }

    static bool IsBreakOpportunity(QChar ch) {
        // isSpace counts a non-breaking space, but it must not reset the count.
        if (ch == QChar(QChar::Nbsp)) return false;
        return ch.isSpace() || ch == QLatin1Char('-') || ch == QChar(kLayoutBreak);
    }

    QTextCharFormat FormatOf(const CharState& c, const QString& link) const {
        QTextCharFormat f;
        auto it = fonts_.find(c.font < 0 ? defaultFont_ : c.font);
        // A font with an empty name, or one not in the table, uses the document's default family.
        const QString family = it != fonts_.end() && !it->second.name.isEmpty() ? ResolveFamily(it->second.name)
                                                                                 : defaultFamily_;
        f.setFontFamilies(QStringList{family});
        f.setFontPointSize(c.size);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        // Colour index 0, an out-of-range index and an invalid entry all leave the foreground
        // unset.
        if (c.color > 0 && c.color < int(colors_.size()) && colors_[c.color].isValid())
            f.setForeground(colors_[c.color]);
        if (!link.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(link);
        }
        return f;
    }

    void FlushRun() {
        // An empty run inserts nothing but still closes the run state.
        if (runOpen_ && !run_.isEmpty()) cursor_.insertText(run_, FormatOf(runState_, runLink_));
        run_.clear();
        runOpen_ = false;
    }

    void Paragraph() {
        // A paragraph break outside text destinations does nothing.
        if (stack_.empty() || Top().dest != Dest::Text) return;
        FlushRun();
        unbroken_ = 0;
        // The format is set on the block being closed before the new block is inserted, so the
        // paragraph state applies to the text just written. The new block starts with a copy of
        // that format until its own paragraph ends.
        cursor_.setBlockFormat(BlockFormat(Top().p));
        cursor_.insertBlock();
        lastPara_ = Top().p;
    }

    QTextBlockFormat BlockFormat(const ParaState& p) const {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        // 15 twips per pixel: 1440 twips per inch over 96 pixels per inch.
        f.setLeftMargin(p.li / 15.0);
        f.setRightMargin(p.ri / 15.0);
        f.setTextIndent(p.fi / 15.0);
        f.setTopMargin(p.sb / 15.0);
        f.setBottomMargin(p.sa / 15.0);
        if (p.rule) {
            // A rule without a usable colour index is black.
            QColor c = Qt::black;
            if (p.ruleColor > 0 && p.ruleColor < int(colors_.size()) && colors_[p.ruleColor].isValid())
                c = colors_[p.ruleColor];
            SetRule(f, c);
        }
        return f;
    }

    void Finish() {
        FlushRun();
        // The block still open at the end gets the last paragraph state seen.
        cursor_.setBlockFormat(BlockFormat(lastPara_));
        cursor_.endEditBlock();
    }

    // ---- fonts ----
    void EndFont() {
        // Called on ';', on the next \f and on group close; the flag keeps one entry from being
        // stored twice.
        if (!fontOpen_) return;
        // A repeated font number replaces the earlier entry, and the name is trimmed of
        // surrounding whitespace.
        fonts_[fontNumber_] = FontDef{fontName_.trimmed(), fontCharset_};
        fontOpen_ = false;
    }

    // ---- pictures ----
    struct Picture {
        // Scales are in percent and goals in twips. nibble holds a first hex digit until its pair
        // arrives, and is -1 when none is waiting.
        PictureKind kind = PictureKind::None;
        bool unsupported = false, overCap = false;
        int wgoal = 0, hgoal = 0, scalex = 100, scaley = 100;
        QByteArray bytes;
        int nibble = -1;
    };

    void BeginPicture() {
        picture_ = Picture{};
        // At or past kMaxRtfPictures the data is not collected, and EndPicture reports the picture
        // instead.
        if (pictures_ >= kMaxRtfPictures) picture_.overCap = true;
    }

    void PictureHex(uchar b) {
        // Non-hex bytes between digits are ignored, and an odd trailing digit is dropped.
        if (picture_.overCap || !std::isxdigit(b)) return;
        const int v = HexValue(char(b));
        if (picture_.nibble < 0) {
            picture_.nibble = v;
        } else {
            picture_.bytes.append(char(picture_.nibble * 16 + v));
            picture_.nibble = -1;
        }
    }

    void EndPicture() {
        if (picture_.unsupported && picture_.kind == PictureKind::None) return;  // metafiles are left out
        if (picture_.overCap) {
            Issue(RtfIssue::TooManyPictures);
            return;
        }
        // The cap counts every picture that gets this far, including ones refused afterwards.
        ++pictures_;
        if (stack_.empty()) return;
        PictureRefusal refusal = PictureRefusal::None;
        QString name = AddPicture(doc_, picture_.bytes, &refusal);
        QSize natural;
        // When the picture is refused for memory, a frame takes its place, sized from the header
        // alone.
        if (name.isEmpty() && refusal == PictureRefusal::MemoryCap) {
            // Its frame stands where it was, at the size it would have had.
            Issue(RtfIssue::PictureMemory);
            natural = PictureSize(picture_.bytes);
            name = AddPictureFrame(doc_);
        } else if (name.isEmpty()) {
            Issue(RtfIssue::BadPicture);
            return;
        } else {
            natural = doc_->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
        }
        if (name.isEmpty()) return;
        // Goals are in twips and scales in percent: picwgoal 1440 with picscalex 50 gives 96 × 0.5
        // = 48 pixels.
        double w = picture_.wgoal > 0 ? picture_.wgoal / 15.0 : natural.width();
        double h = picture_.hgoal > 0 ? picture_.hgoal / 15.0 : natural.height();
        w *= std::clamp(picture_.scalex, 1, 1000) / 100.0;
        h *= std::clamp(picture_.scaley, 1, 1000) / 100.0;
        // Keep the picture within a sane page.
        w = std::clamp(w, 1.0, 4000.0);
        h = std::clamp(h, 1.0, 4000.0);
        // The group that held the picture decides where it goes: only into text.
        Group* textGroup = nullptr;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            if (it->dest != Dest::Picture) {
                textGroup = &*it;
                break;
            }
        if (!textGroup || textGroup->dest != Dest::Text) return;
        // Buffered text is written first so the image lands after it.
        FlushRun();
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(w);
        f.setHeight(h);
        cursor_.insertImage(f);
    }

    // The size an encoded picture states, without decoding it.
    static QSize PictureSize(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // QImageReader::size reads only the header. It gives an invalid size when the format
        // states none, and the clamp in EndPicture then makes each side at least 1.
        return QImageReader(&buffer).size();
    }

    void EndFieldInstruction() {
        const QString inst = fieldInst_.trimmed();
        pendingLink_.clear();
        // Only HYPERLINK fields produce a link; any other instruction leaves the result as plain
        // text.
        if (!inst.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return;
        // 9 is the length of HYPERLINK.
        QString rest = inst.mid(9).trimmed();
        QString url;
        if (rest.startsWith(QLatin1Char('"'))) {
            const int close = rest.indexOf(QLatin1Char('"'), 1);
            // A quoted URL ends at the next quote, or runs to the end if there is none, so
            // HYPERLINK "page.html" \o "tip" gives page.html. An unquoted URL ends at the first
            // space.
            url = close > 0 ? rest.mid(1, close - 1) : rest.mid(1);
        } else {
            url = rest.section(QLatin1Char(' '), 0, 0);
        }
        pendingLink_ = url.trimmed();
    }

    void Issue(RtfIssue i) {
        // Each kind of issue is recorded once, in the order first seen.
        if (!HasIssue(i)) issues.push_back(i);
    }
    // Problems found while reading, each kind once; ReadRtf reads the list after Run.
    bool HasIssue(RtfIssue i) const { return std::find(issues.begin(), issues.end(), i) != issues.end(); }

    QTextDocument* doc_;
    QTextCursor cursor_;
    const char* data_ = nullptr;
    qsizetype pos_ = 0, end_ = 0;
    // Not empty between the root '{' and its '}'; handlers check for that before calling Top.
    std::vector<Group> stack_;
    int overflow_ = 0;
    bool done_ = false;
    bool star_ = false;
    int skip_ = 0;
    // The code page used by Decode until \ansicpg changes it.
    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    QString defaultFamily_;
    std::map<int, FontDef> fonts_;
    // The font-table entry being read; fontOpen_ says whether one is pending.
    int fontNumber_ = 0, fontCharset_ = 0;
    QString fontName_;
    bool fontOpen_ = false;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSeen_ = false;
    bool lastBorderBottom_ = false;
    Picture picture_;
    int pictures_ = 0;
    QString fieldInst_, pendingLink_;
    QString run_, runLink_;
    CharState runState_;
    bool runOpen_ = false;
    int unbroken_ = 0;  // characters since the last break opportunity
    ParaState lastPara_;  // paragraph state in force for the open paragraph
};

}  // namespace

bool LooksLikeRtf(const QByteArray& data) {
    qsizetype i = 0;
    if (data.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    return data.mid(i, 5) == "{\\rtf";
}

RtfReadResult ReadRtf(const QByteArray& data, QTextDocument* doc) {
    RtfReadResult result;
    // A null document, or data without the header, returns isRtf false and leaves the document as
    // it was. Otherwise the document is cleared and refilled.
    if (!doc || !LooksLikeRtf(data)) return result;
    result.isRtf = true;
    ClearDocument(doc);
    Reader reader(data, doc);
    reader.Run();
    result.issues = reader.issues;
    return result;
}

}  // namespace richtext
