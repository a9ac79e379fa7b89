// The captions of the main window: one table of control, property, phrase and
// suffix, written by TranslateMainForm; and the lists that ApplyLanguage refills.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/vypocty/houses.h"
#include "shell/FramePravyVyber.h"
#include "ui/DateTimeEdit.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/hlavni/captions.h"
#include "shell/hlavni/find_control.h"
#include "shell/hlavni/widgets.h"
#include "wheel/Kresli.h"

namespace {

using P = CaptionProperty;

// Entries of one birth-data panel.
void AddFramePravy(std::vector<CaptionEntry>& t, const std::string& f, bool transit) {
    // Each path is the frame's name and a child's name joined by a slash. The transit frame's
    // Label10 and Label11 take their own phrases, and the ":" suffix follows the phrase.
    t.push_back({f + "/LabelJmenoNativita", P::Prompt, 1139, ""});
    t.push_back({f + "/Label10", P::Text, transit ? 1434 : 460, ":"});
    t.push_back({f + "/LabelZonaNativita", P::Text, 222, ""});
    t.push_back({f + "/CheckCasNeznamyNativita", P::Text, 1140, ""});
    t.push_back({f + "/Label11", P::Text, transit ? 1435 : 458, ":"});
    t.push_back({f + "/CornerButton9", P::Text, 1141, ""});
    t.push_back({f + "/CornerButton10", P::Text, 1142, ""});
    // Only the natal and partner frames get the sex combo. Item0 to Item2 set the texts of its
    // first three entries.
    if (!transit) {
        t.push_back({f + "/Label12", P::Text, 455, ""});
        t.push_back({f + "/ComboSex", P::Item0, 457, ""});
        t.push_back({f + "/ComboSex", P::Item1, 456, ""});
        t.push_back({f + "/ComboSex", P::Item2, 1143, ""});
    }
    t.push_back({f + "/Label13", P::Text, 155, ""});
    t.push_back({f + "/CheckDomyNativita", P::Text, 1144, ""});
    t.push_back({f + "/CheckKresliAspekty", P::Text, 1145, ""});
    t.push_back({f + "/CheckBox1", P::Text, 1436, ""});
    t.push_back({f + "/CornerButton11", P::Text, 1146, ""});
    t.push_back({f + "/CornerButton12", P::Text, 1147, ""});
}

void AddFrameUlozOsoby(std::vector<CaptionEntry>& t, const std::string& f) {
    // All seven entries set plain text with no suffix, on whichever save frame is named by f.
    const std::pair<const char*, int> items[] = {{"Label14", 220},        {"CornerButton13", 299},
                                                 {"CornerButton14", 1075}, {"CornerButton15", 462},
                                                 {"CornerButton16", 1066}, {"CornerButton17", 284},
                                                 {"CornerButton18", 1148}};
    for (const auto& [name, phrase] : items) t.push_back({f + "/" + name, P::Text, phrase, ""});
}

// The entries are applied in this order by TranslateMainForm. The same path may occur twice with
// different properties, as RadioOrientace1 does below.
std::vector<CaptionEntry> BuildTable() {
    std::vector<CaptionEntry> t;
    // An empty path stands for the root object, and ApplyCaption sets its window title.
    t.push_back({"", P::Title, 105, ""});  // the window itself
    // The helper adds a Text entry to t, which it captures by reference. Its suffix is empty
    // unless one is given.
    auto text = [&](const char* path, int phrase, const char* suffix = "") {
        t.push_back({path, P::Text, phrase, suffix});
    };
    // Left panel.
    text("Label3", 523);
    // Each pair is a corner-button number and its phrase: {21, 655} becomes path "CornerButton21"
    // with phrase 655.
    for (auto [n, p] : {std::pair{21, 655}, {19, 1125}, {23, 318}, {27, 1014}, {28, 281}, {31, 326}, {30, 444},
                        {35, 677}, {38, 1126}, {36, 401}, {24, 219}})
        t.push_back({"CornerButton" + std::to_string(n), P::Text, p, ""});
    text("CornerButtonBio", 1456);
    text("Label4", 525);
    for (auto [n, p] : {std::pair{12, 655}, {11, 1125}, {10, 318}, {13, 95}, {14, 96}, {15, 1073}, {32, 326}})
        t.push_back({"CornerButton" + std::to_string(n), P::Text, p, ""});
    text("Label5", 331);
    for (auto [n, p] : {std::pair{16, 655}, {17, 1125}, {18, 318}, {26, 577}, {37, 401}, {33, 326}, {25, 1246}})
        t.push_back({"CornerButton" + std::to_string(n), P::Text, p, ""});
    text("Label6", 674);
    for (auto [n, p] : {std::pair{1, 1006}, {20, 1127}, {22, 1128}, {7, 1129}, {5, 1130}, {2, 1008}, {3, 1007},
                        {4, 1131}, {29, 556}, {34, 557}})
        t.push_back({"CornerButton" + std::to_string(n), P::Text, p, ""});
    text("CornerSymbol", 558);
    // Top bar and the extra menu.
    text("ButtJPG", 1074);
    text("CheckJPGOpen", 1133);
    text("ButtManual", 1135);
    text("ButtRady", 1136);
    text("ButtNovinky", 1137);
    text("ButtInfoText", 1027);
    text("Button8", 1472);
    text("PopupMenuExtra/MenuItem10", 1471);
    text("PopupMenuExtra/MenuItem15", 833);
    text("PopupMenuExtra/MenuItem11", 1134);
    text("PopupMenuExtra/MenuItem12", 1490);
    text("PopupMenuExtra/MenuItem13", 1496);
    // Right panel.
    text("Label7", 523, " (F5)");
    text("CornerButton6", 676, " (F8)");
    text("CornerButton8", 1138, " (CTRL-O)");
    text("Label8", 525, " (F6)");
    text("CornerButton9", 1138, " (CTRL-O)");
    text("Label9", 331, " (F7)");
    text("Label10", 661, ":");
    text("ButtEventOpen", 1149);
    text("ButtEventSave", 1150);
    text("ButtEventSaveAs", 1151);
    text("ButtEventDelete", 1152);
    text("ButtEventDetail", 1153);
    AddFramePravy(t, "FramePravy1", false);
    AddFramePravy(t, "FramePravy2", false);
    // Only the third frame is built as the transit frame: no sex combo and its own date and time
    // labels.
    AddFramePravy(t, "FramePravy3", true);
    AddFrameUlozOsoby(t, "FrameUlozOsoby1");
    AddFrameUlozOsoby(t, "FrameUlozOsoby2");
    // Popups over the wheel.
    t.push_back({"PanelOsoby/SearchOsoba", P::Prompt, 1154, ""});
    text("PanelOsoby/ButtonOsobyClose", 1029);
    t.push_back({"PanelMista/SearchMistaPopup", P::Prompt, 1155, ""});
    text("PanelMista/ButtonMistaClose", 1029);
    t.push_back({"PanelEvent/SearchEvent", P::Prompt, 1163, ""});
    text("PanelEvent/Button6", 1029);
    // These two popups take a Title entry. ApplyCaption sets a group box's title, or else the
    // widget's window title.
    t.push_back({"PanelAspekty/CheckAspekty", P::Title, 1147, ""});
    text("PanelAspekty/Button2", 1029);
    t.push_back({"PanelObjekty/CheckObjekty", P::Title, 1146, ""});
    text("PanelObjekty/ButtonObjekty", 1029);
    // Program settings.
    text("PanelProgram/Label15", 1006);
    text("PanelProgram/Label2", 1156, ":");
    // Entry i uses property Item0 + i and phrase 1164 + i, so i = 2 gives Item2 with phrase 1166.
    // This relies on the item properties being consecutive after Item0.
    for (int i = 0; i < 5; ++i)
        t.push_back({"PanelProgram/ComboVzhled", static_cast<P>(static_cast<int>(P::Item0) + i), 1164 + i, ""});
    text("PanelProgram/ButtonZavriNastaveni", 1029);
    // Drawing settings.
    for (auto [name, p] : {std::pair{"Label22", 1128}, {"CheckDekany", 1172}, {"Label24", 1173}, {"CheckBox7", 1174},
                           {"CheckBox5", 1175}, {"CheckBox4", 1176}, {"CheckBox6", 1177},
                           {"CheckAspektSymbol", 1178}, {"CheckAspektSymbolMys", 1177}, {"CheckBox8", 1179},
                           {"Button7", 1437}, {"Button5", 1029}})
        t.push_back({std::string("PanelKresli/") + name, P::Text, p, ""});
    // Astrology settings.
    for (auto [name, p] : {std::pair{"Label16", 1127}, {"CheckBox1", 1180}, {"CheckBox2", 1181}, {"CheckDenNoc", 389},
                           {"Label19", 390}, {"Label20", 132}, {"Label21", 357}, {"Label17", 1183},
                           {"Label18", 1184}, {"CheckSider", 533}, {"Label11", 1185}, {"Button3", 1029}})
        t.push_back({std::string("PanelAstrologie/") + name, P::Text, p, ""});
    // A Title entry and an Item1 entry on the same control. On a group box, the first sets its
    // title and the second sets the text of its second child button.
    t.push_back({"PanelAstrologie/RadioOrientace1", P::Title, 391, ""});
    t.push_back({"PanelAstrologie/RadioOrientace1", P::Item1, 1182, ""});
    return t;
}

}  // namespace

const std::vector<CaptionEntry>& MainWindowCaptions() {
    // The table is built once, on the first call, as a function-local static. The returned
    // reference stays valid for the rest of the program.
    static const std::vector<CaptionEntry> table = BuildTable();
    return table;
}

// Returns whether the text was written. Any property at or above Item0 counts as an item index,
// measured from Item0.
bool ApplyCaption(ControlFinder& controls, const CaptionEntry& e, const QString& text) {
    QObject* o = e.path.empty() ? controls.Root() : controls.Find(e.path);
    if (!o) return false;
    const int item = static_cast<int>(e.property) - static_cast<int>(P::Item0);
    if (item >= 0) {
        if (auto* c = qobject_cast<QComboBox*>(o)) {
            // An item beyond the combo's entries is left alone and reported as not written.
            if (item >= c->count()) return false;
            c->setItemText(item, text);
            return true;
        }
        if (auto* g = qobject_cast<QGroupBox*>(o)) {
            // Buttons are counted in the order findChildren returns them, which includes buttons
            // nested at any depth.
            const QList<QAbstractButton*> buttons = g->findChildren<QAbstractButton*>();
            if (item >= buttons.size()) return false;
            buttons[item]->setText(text);
            return true;
        }
        // An item property on a control that is neither a combo nor a group box writes nothing.
        return false;
    }
    switch (e.property) {
        case P::Prompt:
            // The comma operator sets the placeholder and then yields true.
            if (auto* l = qobject_cast<QLineEdit*>(o)) return l->setPlaceholderText(text), true;
            if (auto* l = qobject_cast<TLabelEdit*>(o)) return l->setPlaceholderText(text), true;
            return false;
        case P::Title:
            if (auto* g = qobject_cast<QGroupBox*>(o)) return g->setTitle(text), true;
            // Any widget that is not a group box takes the text as its window title; the root
            // entry reaches the main window this way.
            if (auto* w = qobject_cast<QWidget*>(o)) return w->setWindowTitle(text), true;
            return false;
        // Text and any other non-item property set the text of a button, label or action, tried in
        // that order.
        default:
            if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->setText(text), true;
            if (auto* l = qobject_cast<QLabel*>(o)) return l->setText(text), true;
            if (auto* a = qobject_cast<QAction*>(o)) return a->setText(text), true;
            return false;
    }
}

// Reads back the caption an entry would write. found may be null. It is set to false when no
// control is found, the item is out of range or the control's kind does not fit the property. In
// those cases the result is an empty string.
QString CaptionText(QObject* root, const CaptionEntry& e, bool* found) {
    if (found) *found = true;
    QObject* o = e.path.empty() ? root : FindControl(root, e.path);
    const int item = static_cast<int>(e.property) - static_cast<int>(P::Item0);
    if (o && item >= 0) {
        // A combo with too few entries falls through to the group-box test and then to the
        // not-found result.
        if (auto* c = qobject_cast<QComboBox*>(o); c && item < c->count()) return c->itemText(item);
        if (auto* g = qobject_cast<QGroupBox*>(o)) {
            const QList<QAbstractButton*> buttons = g->findChildren<QAbstractButton*>();
            if (item < buttons.size()) return buttons[item]->text();
        }
    } else if (o) {
        if (e.property == P::Prompt) {
            if (auto* l = qobject_cast<QLineEdit*>(o)) return l->placeholderText();
            if (auto* l = qobject_cast<TLabelEdit*>(o)) return l->placeholderText();
        }
        if (e.property == P::Title) {
            if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
            if (auto* w = qobject_cast<QWidget*>(o)) return w->windowTitle();
        }
        // Only the Text property reads buttons, labels and actions, so any other property on them
        // ends as not found.
        if (e.property == P::Text) {
            if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
            if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
            if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        }
    }
    if (found) *found = false;
    return {};
}

void TForm1::TranslateMainForm() {
    // Writing captions adds, removes and renames no control: one finder serves the whole table.
    ControlFinder controls(this);
    for (const CaptionEntry& e : MainWindowCaptions())
        ApplyCaption(controls, e, QString::fromStdString(GetPhrase(e.phrase) + e.suffix));
    // The date and time editors of all three frames rebuild their own texts for the new language.
    for (TFramePravy* p : {FramePravy1, FramePravy2, FramePravy3}) {
        p->DateNativita->retranslate();
        p->TimeNativita->retranslate();
    }
    // The zone label of the shown slot's panel is its caption followed by the slot's zone.
    if (CurrentChartSlot != kCompositeSlot)
        if (TFramePravy* p = PanelOfSlot(CurrentChartSlot))
            p->LabelZonaNativita->setText(
                QString::fromStdString(GetPhrase(222) + FormatZoneOffset(ChartSlots[CurrentChartSlot].Zona)));
    // The sex selection of the shown slot's panel stays what the slot holds.
    if (CurrentChartSlot <= kPartnerSlot)
        if (TFramePravy* p = PanelOfSlot(CurrentChartSlot)) {
            // Signals are blocked, so resetting the index fires no handler connected to the combo.
            QSignalBlocker block(p->ComboSex);
            const Byte sex = ChartSlots[CurrentChartSlot].Sex;
            // A stored value above 2 shows as the third entry, so 5 gives index 2.
            p->ComboSex->setCurrentIndex(sex <= 2 ? sex : 2);
        }
}

void TForm1::RefillLanguageLists() {
    // House-system selectors of the three birth-data panels.
    for (TFramePravy* p : {FramePravy1, FramePravy2, FramePravy3}) {
        // Blocking signals keeps clear() and the refill from firing index-change handlers on each
        // frame's combo.
        QSignalBlocker block(p->ComboDomyNativita);
        p->ComboDomyNativita->clear();
        // House systems 1 to 16 are added, so combo index = system number − 1. That is why the
        // preferred system is passed minus one below.
        for (int n = 1; n <= 16; ++n) p->ComboDomyNativita->addItem(QString::fromStdString(HouseSystemNames[n]));
    }
    FitListsToItems({FramePravy1->ComboDomyNativita, FramePravy2->ComboDomyNativita, FramePravy3->ComboDomyNativita});
    // The natal panel shows the preferred system (the polar one at the here-and-now or composite place).
    const bool polar = (CurrentChartSlot == kNowSlot || CurrentChartSlot == kCompositeSlot) &&
                       std::fabs(ChartSlots[CurrentChartSlot].MistoSirka) >= kQuadrantHouseLatitudeLimit;
    // The polar system is chosen only for the here-and-now or composite slot. fabs treats southern
    // latitudes the same as northern ones, so a latitude whose absolute value reaches the limit
    // qualifies on either side of the equator.
    SetPanelHouseIndex(kNatalSlot, (polar ? PolarHouseSystem() : PreferredHouseSystem()) - 1);
    // The aspect check list: name, " - ", angle and the masculine ordinal sign.
    CheckAspekty->Clear();
    // The int cast truncates the angle, so an angle of 22.5 appears as 22.
    for (int n = 1; n <= kAspectKinds; ++n)
        CheckAspekty->AddItem(QString::fromStdString(AspectList[n].Nazev) + QStringLiteral(" - %1\u00B0").arg(static_cast<int>(AspectList[n].Uhel)));
    // The body-slot names and the object check list are refilled only once AppReady is set.
    if (AppReady) {
        FillBodySlotNames();
        FillObjectCheckList();
    }
}
