// RTF documents of the shapes that once held the reader up: a long report, one
// unbroken run, a paragraph of many format runs. Made here, never read from outside.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/richtext/Rtf.h"

namespace rtfsamples {

// A report as the program writes it: per section a heading, a paragraph of
// thirty lines of plain and bold runs with Czech letters, and a rule; the RTF
// of it, about `bytes` long.
inline QByteArray ReportRtf(qsizetype bytes) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, heading;
    bold.setFontWeight(QFont::Bold);
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(18);
    QTextBlockFormat rule;
    richtext::SetRule(rule);
    QByteArray rtf;
    for (int n = 1; rtf.size() < bytes; ++n) {
        c.insertText(QString::fromUtf8("Slunce v Rybách, část %1").arg(n), heading);
        c.insertBlock(QTextBlockFormat(), plain);
        for (int k = 0; k < 30; ++k) {
            c.insertText(QStringLiteral("Vztah "), plain);
            c.insertText(QStringLiteral("Slunce"), bold);
            c.insertText(QString::fromUtf8(" a Luny přináší klid i neklid, žádná část se neopakuje."), plain);
            if (k < 29) c.insertText(QString(QChar::LineSeparator), plain);
        }
        c.insertBlock(rule, plain);
        c.insertBlock(QTextBlockFormat(), plain);
        if (n % 4 == 0) rtf = richtext::WriteRtf(doc);
    }
    return rtf;
}

// One run of `n` letters or digits without a break: picture data after a stray "}".
inline QByteArray UnbrokenRunRtf(int n) {
    QByteArray rtf = "{\\rtf1\\ansi Before ";
    const char digits[] = "0123456789abcdef";
    for (int i = 0; i < n; ++i) rtf += digits[(i * 7) % 16];
    return rtf + " after.}";
}

// One paragraph of `n` format runs, with spaces or (a single long word) without.
inline QByteArray FormatRunsRtf(int n, bool spaces) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i) {
        rtf += i % 2 ? "{\\b slovo}" : "{\\i\\fs30 slovo}";
        if (spaces) rtf += ' ';
    }
    return rtf + "}";
}

}  // namespace rtfsamples
