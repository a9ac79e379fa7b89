/*
 * Maps each report run format to a point size and bold and italic flags, and passes every writer
 * call on to the rich-text editor as a QString. The editor writer takes each run's style from
 * StyleOf. The recording writer's Transcript walks its entries in order to give tests one string
 * to compare.
 */
#include "texts/texty/report_writer.h"

#include <QString>

#include "ui/richtext/RichEditor.h"

// Plain falls out of the switch to size 0 with no style, which the header gives as the editor's
// default size. Subheading and BoldLine yield the same style.
RunFormatStyle StyleOf(RunFormat f) {
    switch (f) {
    case RunFormat::Title: return {24, true, false};
    case RunFormat::Heading: return {20, true, false};
    case RunFormat::Subheading: return {18, true, false};
    case RunFormat::BoldLine: return {18, true, false};
    case RunFormat::Line: return {18, false, false};
    case RunFormat::LargeLine: return {20, false, false};
    case RunFormat::Note: return {12, false, true};
    case RunFormat::Plain: break;
    }
    return {0, false, false};
}

void EditorReportWriter::Clear() { editor_->Clear(); }
void EditorReportWriter::BeginUpdate() { editor_->BeginUpdate(); }
void EditorReportWriter::EndUpdate() { editor_->EndUpdate(); }

void EditorReportWriter::Text(RunFormat format, const std::string& text) {
    // Plain runs use the editor's one-argument AddText, so they keep the editor's own current
    // format instead of getting a size of 0.
    if (format == RunFormat::Plain) {
        editor_->AddText(QString::fromStdString(text));
        return;
    }
    const RunFormatStyle s = StyleOf(format);
    // The empty braces give a default value for the argument between size and style. The third
    // style flag is always false here.
    editor_->AddText(QString::fromStdString(text), s.size, {}, {s.bold, s.italic, false});
}

void EditorReportWriter::MultiLine(const std::string& text) { editor_->AddMultiLineText(QString::fromStdString(text)); }
void EditorReportWriter::Break() { editor_->AddLineBreak(); }
void EditorReportWriter::Rule() { editor_->AddRule(Qt::black, 1); }
void EditorReportWriter::Picture(const QByteArray& encoded, double width, double height) {
    editor_->AddPicture(encoded, width, height);
}
void EditorReportWriter::Focus() { editor_->setFocus(); }

std::string RecordingReportWriter::Transcript() const {
    std::string out;
    for (const Entry& e : entries) {
        switch (e.kind) {
        case Kind::Text:
        case Kind::MultiLine: out += e.text; break;
        case Kind::Break: out += "\n"; break;
        case Kind::Rule: out += "----\n"; break;
        case Kind::Picture:
            out += "[picture " + std::to_string(int(e.width)) + "x" + std::to_string(int(e.height)) + "]";
            break;
        }
    }
    return out;
}
