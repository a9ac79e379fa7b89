// The caption table of the main window: for each captioned control its path of
// object names within the window (FindControl), the property written, the
// phrase number and a literal suffix.
#pragma once

#include <QString>
#include <string>
#include <vector>

class ControlFinder;
class QObject;

enum class CaptionProperty {
    Text,    // the control's text
    Prompt,  // the grey text an empty edit shows
    Title,   // a group's own caption, or the window title
    Item0,   // list item 0, 1, ... (Item0 + i)
    Item1,
    Item2,
};

struct CaptionEntry {
    std::string path;  // empty: the window itself
    CaptionProperty property;
    int phrase;
    std::string suffix;
};

// Every caption TranslateMainForm writes, in its order.
const std::vector<CaptionEntry>& MainWindowCaptions();
// Writes one caption below the finder's root; false when the control or the item is missing.
bool ApplyCaption(ControlFinder& controls, const CaptionEntry& e, const QString& text);
// The text a caption entry shows now; found is false when the control or item is missing.
QString CaptionText(QObject* root, const CaptionEntry& e, bool* found = nullptr);
