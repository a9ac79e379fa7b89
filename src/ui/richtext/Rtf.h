// RTF in and out of a QTextDocument, written by hand (Qt writes no RTF).
//
// Written and read: the font and colour tables, font family, size (\fs),
// bold, italic, underline, colour (\cf), alignment, left, right and first-line
// indents, space before and after, paragraphs (\par) and line breaks (\line),
// every character beyond ASCII as \uN, a rule as a paragraph bottom border,
// embedded JPEG and PNG pictures, and hyperlinks as HYPERLINK fields.
// Read besides: \'hh in code pages 1250 and 1252 (by \ansicpg and the fonts'
// \fcharset), \ucN, skipped destinations, the text of tables and lists.
//
// The reader is built for files from the network: the input is capped, the
// nesting depth is bounded, pictures are capped in number and size, and any
// damaged input gives the text that could be read and a list of issues; it
// never throws, recurses or loops without consuming input. It reads in one
// edit of the document, so the document is laid out once; a run of more than
// a couple of hundred letters without a break opportunity gets breaks of no
// width (kLayoutBreak), which the writers leave out.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QTextDocument;

namespace richtext {

// Limits of the reader.
constexpr qsizetype kMaxRtfBytes = 8 * 1024 * 1024;  // input read at most
constexpr int kMaxRtfDepth = 256;                   // groups nested at most
constexpr int kMaxRtfPictures = 64;                 // pictures kept at most

// The RTF text of a document (7-bit ASCII).
QByteArray WriteRtf(const QTextDocument& doc);

// What went wrong while reading; the readable rest is in the document.
enum class RtfIssue {
    TooLarge,         // input beyond kMaxRtfBytes: the rest was not read
    TooDeep,          // groups nested beyond kMaxRtfDepth: their formatting was ignored
    Unbalanced,       // groups not closed, or closed more often than opened
    BadPicture,       // a picture that could not be decoded or exceeded the size cap
    PictureMemory,    // pictures beyond the document's memory cap (Document.h) stand as empty frames
    TooManyPictures,  // pictures beyond kMaxRtfPictures were left out
    BadBinary,        // a \bin length beyond the end of the input
};

struct RtfReadResult {
    bool isRtf = false;              // false: the data does not begin with "{\rtf"; the document is untouched
    std::vector<RtfIssue> issues;    // each kind at most once, in the order first met
    bool ok() const { return isRtf && issues.empty(); }
};

// True when the data begins with "{\rtf" (after white space or a byte-order mark).
bool LooksLikeRtf(const QByteArray& data);

// Replaces the content of the document with the RTF data.
RtfReadResult ReadRtf(const QByteArray& data, QTextDocument* doc);

}  // namespace richtext
