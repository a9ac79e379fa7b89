// The report is written through this small interface: into the report
// window's rich-text editor, or into a recording for tests.
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

namespace richtext { class RichEditor; }

// The text formats of the report's runs.
enum class RunFormat { Title, Heading, Subheading, BoldLine, Line, LargeLine, Note, Plain };

// Size (points; 0 the editor's default) and style of a run format.
struct RunFormatStyle {
    double size;
    bool bold, italic;
};
RunFormatStyle StyleOf(RunFormat f);

class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    virtual void Clear() = 0;
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    virtual void Text(RunFormat format, const std::string& text) = 0;
    // A text of several lines, as plain lines.
    virtual void MultiLine(const std::string& text) = 0;
    virtual void Break() = 0;
    // A black horizontal rule of width 1.
    virtual void Rule() = 0;
    // An encoded picture added at the end with its shown size.
    virtual void Picture(const QByteArray& encoded, double width, double height) = 0;
    virtual void Focus() {}
};

// Writes into the rich-text editor.
class EditorReportWriter : public ReportWriter {
public:
    explicit EditorReportWriter(richtext::RichEditor* editor) : editor_(editor) {}
    void Clear() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void Text(RunFormat format, const std::string& text) override;
    void MultiLine(const std::string& text) override;
    void Break() override;
    void Rule() override;
    void Picture(const QByteArray& encoded, double width, double height) override;
    void Focus() override;

private:
    richtext::RichEditor* editor_;
};

// Records what is written (tests).
class RecordingReportWriter : public ReportWriter {
public:
    enum class Kind { Text, MultiLine, Break, Rule, Picture };
    struct Entry {
        Kind kind;
        RunFormat format = RunFormat::Plain;
        std::string text;
        double width = 0, height = 0;
    };
    std::vector<Entry> entries;
    void Clear() override { entries.clear(); }
    void Text(RunFormat format, const std::string& text) override { entries.push_back({Kind::Text, format, text}); }
    void MultiLine(const std::string& text) override { entries.push_back({Kind::MultiLine, RunFormat::Plain, text}); }
    void Break() override { entries.push_back({Kind::Break, RunFormat::Plain, {}}); }
    void Rule() override { entries.push_back({Kind::Rule, RunFormat::Plain, {}}); }
    void Picture(const QByteArray&, double width, double height) override {
        entries.push_back({Kind::Picture, RunFormat::Plain, {}, width, height});
    }
    // The entries as lines of text: runs joined, breaks as line ends, "----" for a rule, "[picture WxH]".
    std::string Transcript() const;
};
