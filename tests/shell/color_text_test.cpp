// The colour texts as the colour window reads them and as the wheel reads them
// agree for every named colour, every "#" form and garbage, defaults included.
#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "core/ColorText.h"
#include "core/Settings.h"
#include "wheel/Kresli.h"

namespace {

// Every Qt colour name, in its own case and in upper case, plus odd texts: spaces, wrong "#"
// lengths, non-hex digits, a newline and non-ASCII bytes. These are read by both readers with a
// named default and with an empty one. Both readers must give the same rgba. ParseColorText must
// accept exactly the texts QColor::fromString accepts after trimming.
TEST(ColorTextWheel, TheWindowReadsEveryTextAsTheWheelDraws) {
    ResetSettingsStore();
    std::vector<std::string> texts;
    for (const QString& n : QColor::colorNames()) {
        texts.push_back(n.toStdString());
        texts.push_back(n.toUpper().toStdString());
    }
    for (const char* t : {"Royal Blue", " red ", "re d", "#F00", "#ff0000", "#FF123456", "#123456789",
                          "#123456789ABC", "#1234", "#12345", "#1234567", "#", "", "none", "rgb(1,2,3)",
                          "#FF12345G", "Red\n", "#FF0000 ", "r\xC3\xA9" "d", "#\xEF\xBC\xA6" "F0000"})
        texts.push_back(t);
    const std::string key = "ColorC0_5";
    for (const char* def : {"DarkGreen", ""}) {
        for (const std::string& t : texts) {
            // The wheel reads the colour through the settings store, so each text is written under
            // the key before ReadColorSetting is asked.
            WriteSetting(key, t);
            const QColor wheel = ReadColorSetting(key, def);
            EXPECT_EQ(ColorOfText(t, def), wheel.rgba()) << "[" << t << "] default " << def;
            EXPECT_EQ(ParseColorText(t).has_value(), QColor::fromString(QString::fromStdString(t).trimmed()).isValid())
                << "[" << t << "]";
        }
    }
    // Resets the store so the last text written under the key does not reach later tests.
    ResetSettingsStore();
}

// ColorText must write each colour in a form ReadColorSetting reads back to the same rgba. The
// "Yellow" default would show up as a mismatch if a written text were rejected.
TEST(ColorTextWheel, StoredTextsNameTheColourTheWheelDraws) {
    ResetSettingsStore();
    for (const QString& n : QColor::colorNames()) {
        const QColor c = QColor::fromString(n);
        const std::string stored = ColorText(c.rgba());
        WriteSetting("ColorP2_0", stored);
        EXPECT_EQ(ReadColorSetting("ColorP2_0", "Yellow").rgba(), c.rgba()) << n.toStdString() << " as " << stored;
    }
    // Three raw rgba values, round-tripped the same way as the named colours.
    for (QRgb v : {0xFF123456u, 0xFF0000FEu, 0xFFFEFEFEu}) {
        WriteSetting("ColorP2_0", ColorText(v));
        EXPECT_EQ(ReadColorSetting("ColorP2_0", "Yellow").rgba(), v);
    }
    ResetSettingsStore();
}

}  // namespace
