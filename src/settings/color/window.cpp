// The colour window.
#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <optional>

#include "core/ColorText.h"
#include "core/FileFailure.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "settings/Color.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "settings/color/picker.h"
#include "settings/color/schemes.h"
#include "ui/Collation.h"
#include "ui/DatasetModel.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"
#include "ui/Keyboard.h"

// Set to this by the constructor once all widgets and connections exist.
TFrmColor* FrmColor = nullptr;

namespace {

// Trims only leading and trailing white space; spaces inside a scheme name stay.
std::string Trimmed(const QString& s) { return s.trimmed().toStdString(); }

// The schemes file whose failure to open the user was told about; told once.
std::optional<std::string>& ToldUnreadable() {
    // A function-local static outlives each window (windows are deleted on close), so a failing
    // path is told about only once per run.
    static std::optional<std::string> path;
    return path;
}

// A settings key of the colour families, as the schemes copy them ("Color%").
bool BeginsWithColor(const std::string& key) {
    static const char prefix[] = "color";
    // Only the first five characters are compared, ignoring case. Unlike IsColorKey, nothing after
    // them is checked, so saving copies every setting whose key starts with "color".
    if (key.size() < 5) return false;
    for (size_t i = 0; i < 5; ++i)
        if (std::tolower(static_cast<unsigned char>(key[i])) != prefix[i]) return false;
    return true;
}

bool IsFillSwitchKey(const std::string& key) {
    // Needs more than eight characters, so "ColorPoz" alone is not a fill switch, while
    // "colorpoz1_4" is.
    return key.size() > 8 && QString::fromStdString(key.substr(0, 8)).compare("ColorPoz", Qt::CaseInsensitive) == 0;
}

}  // namespace

TFrmColor::TFrmColor(QWidget* parent) : Window(parent, "FrmColor", FrmColor) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // Deleted on close, so each opening builds a new window and FormCreate reopens the schemes
    // file.
    setAttribute(Qt::WA_DeleteOnClose);

    RadioTyp = new QGroupBox(this);
    RadioTyp->setObjectName("RadioTyp");
    RadioTypItems = new QButtonGroup(RadioTyp);
    RadioTypItems->setObjectName("RadioTypItems");
    auto* radios = new QVBoxLayout(RadioTyp);
    for (int i = 0; i < 3; ++i) {
        RadioTypItem[i] = new QRadioButton(RadioTyp);
        RadioTypItem[i]->setObjectName(QString("RadioTypItem%1").arg(i));
        // The button ids 0..2 are the group numbers that Group() reads back through checkedId().
        RadioTypItems->addButton(RadioTypItem[i], i);
        radios->addWidget(RadioTypItem[i]);
    }

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumSize(270, 330);

    auto label = [this](QLabel*& l, const char* name) {
        l = new QLabel(this);
        l->setObjectName(name);
    };
    label(Label1, "Label1");
    label(Label2, "Label2");
    label(Label3, "Label3");
    label(Label4, "Label4");
    ColorCary = new color::ColorPicker(this);
    ColorCary->setObjectName("ColorCary");
    ColorPozadi = new color::ColorPicker(this);
    ColorPozadi->setObjectName("ColorPozadi");
    Label1->setBuddy(ColorCary);
    Label2->setBuddy(ColorPozadi);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label3->setBuddy(Edit1);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    Grid1->setMinimumHeight(150);
    Grid1->setItemDelegate(new FocusPassingDelegate(Grid1));
    Label4->setBuddy(Grid1);
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    Button4 = new QPushButton(this);
    Button4->setObjectName("Button4");
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    // None of them acts as the default button that Enter would press while the name edit or the
    // grid has focus.
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setAutoDefault(false);

    // Left: the group and its items; right: the item's colours, then the schemes.
    auto* left = new QVBoxLayout();
    left->addWidget(RadioTyp);
    left->addWidget(ListBox1, 1);

    auto* colours = new QGridLayout();
    colours->addWidget(Label1, 0, 0);
    colours->addWidget(ColorCary, 0, 1);
    colours->addWidget(Label2, 1, 0);
    colours->addWidget(ColorPozadi, 1, 1);
    colours->addWidget(CheckBox1, 2, 1);
    colours->setColumnStretch(2, 1);
    // The hidden fill controls keep their place, so nothing below them moves.
    for (QWidget* kept : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(ColorPozadi), static_cast<QWidget*>(CheckBox1)}) {
        QSizePolicy p = kept->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        kept->setSizePolicy(p);
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* name = new QHBoxLayout();
    name->setSpacing(4);
    name->addWidget(Edit1, 1);
    name->addWidget(Button2);
    auto* schemeButtons = new QHBoxLayout();
    schemeButtons->addWidget(Button3);
    schemeButtons->addWidget(Button4);
    schemeButtons->addStretch(1);

    auto* right = new QVBoxLayout();
    right->addLayout(colours);
    right->addSpacing(6);
    right->addWidget(line);
    right->addWidget(Label3);
    right->addLayout(name);
    right->addWidget(Label4);
    right->addWidget(Grid1, 1);
    right->addLayout(schemeButtons);

    auto* columns = new QHBoxLayout();
    columns->addLayout(left, 1);
    columns->addSpacing(8);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(columns, 1);
    v->addLayout(bottom);

    // idToggled fires for the button turned off and for the one turned on; only the one turned on
    // refills the list.
    On(RadioTypItems, &QButtonGroup::idToggled, [this](int, bool on) {
        if (on) RadioTypRadioButtonChange();
    });
    On(ListBox1, &QListWidget::currentRowChanged, &TFrmColor::ListBox1Change);
    On(ColorCary, &color::ColorPicker::colorPicked, &TFrmColor::ColorCaryChange);
    On(ColorPozadi, &color::ColorPicker::colorPicked, &TFrmColor::ColorPozadiChange);
    On(CheckBox1, &QCheckBox::toggled, &TFrmColor::CheckBox1Change);
    // Keeps Button2 enabled only while the trimmed name is not empty.
    On(Edit1, &QLineEdit::textChanged, &TFrmColor::Edit1ChangeTracking);
    On(Button1, &QPushButton::clicked, &TFrmColor::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmColor::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmColor::Button3Click);
    On(Button4, &QPushButton::clicked, &TFrmColor::Button4Click);
    // A cell editor closes after its text was handed to the table (or was discarded).
    On(Grid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, &TFrmColor::Grid1EditingDone);

    FrmColor = this;
    // FormCreate runs only after every widget exists, the signals are connected and FrmColor
    // points here.
    RunHandler([&] { FormCreate(); }, this);
}

TFrmColor::~TFrmColor() {
    // The model goes before the scheme file, because it works on that file's dataset.
    delete model_;
    model_ = nullptr;
    schemes_.reset();
}

void TFrmColor::UseSchemeNames() {
    // LanguageIndex 0 picks NazevCZ, 1 picks NazevSK, and any other value NazevEN. The locale
    // below follows the same rule.
    SchemeNameField = LanguageIndex == 0 ? "NazevCZ" : LanguageIndex == 1 ? "NazevSK" : "NazevEN";
    if (!schemes_) return;
    schemes_->setNameField(SchemeNameField);
    if (!schemes_->isOpen()) return;
    static const char* const locales[] = {"cs_CZ", "sk_SK", "en_GB"};
    // The dataset's text comparison uses a collator for the matching locale (cs_CZ, sk_SK or
    // en_GB).
    schemes_->schemes().setTextCompare(
        CollatorTextCompare(QLocale(QString::fromLatin1(locales[LanguageIndex < 2 ? LanguageIndex : 2]))));
    if (!model_) return;
    DatasetColumn c;
    c.field = SchemeNameField;
    c.editable = true;
    // The grid's single column follows the language and stays editable, so a scheme is renamed in
    // place.
    model_->setColumns({c});
}

void TFrmColor::LanguageChanged() {
    Translate();
    // The row is read before FillItems, which resets the list to row 0.
    const int row = Item();
    FillItems();
    if (row >= 0 && row < ListBox1->count()) {
        // Blocked because the item's colours have not changed and need not be reloaded.
        QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(row);
    }
    // A scheme name being edited keeps its column until it is done.
    if (SchemesOpen() && schemes_->schemes().state() == db::DatasetState::Browse) UseSchemeNames();
}

void TFrmColor::FormCreate() {
    SchemeNameField = LanguageIndex == 0 ? "NazevCZ" : LanguageIndex == 1 ? "NazevSK" : "NazevEN";
    // Opened in a local object and moved into schemes_ only on success, so a failed open leaves
    // schemes_ null and SchemesOpen() false.
    auto file = std::make_unique<color::SchemeFile>();
    file->setNameField(SchemeNameField);
    // DataFolder is joined without a separator, the seed folder with "/".
    const std::string path = DataFolder.empty() ? std::string() : DataFolder + "color.dbm";
    const std::string seeds = SeedFolder();
    // The text stays only when there is no data folder; open() replaces it with its own reason on
    // failure.
    std::string why = "no data folder";
    if (!path.empty() && file->open(path, seeds.empty() ? std::string() : seeds + "/color.dbm", &why)) {
        schemes_ = std::move(file);
        // A success on a path that failed before lets a later failure of it be told again.
        if (ToldUnreadable() == path) ToldUnreadable().reset();
        model_ = new DatasetModel(schemes_->schemes(), this);
        // Names are posted by Grid1EditingDone, which trims and checks them first.
        model_->setPostOnEdit(false);
        UseSchemeNames();
        model_->attachView(Grid1);
    } else if (ToldUnreadable() != path) {
        // Said once; the colours stay editable, the schemes are not offered.
        ToldUnreadable() = path;
        ShowNotice(GetPhrase(1971) + "\n" + why);
    }
    // The scheme controls work only with an open file; the colour controls stay usable either way.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Grid1), static_cast<QWidget*>(Button3),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        w->setEnabled(SchemesOpen());
    // Sets Button2's state for the still empty name edit.
    Edit1ChangeTracking();
}

bool TFrmColor::SchemesOpen() const { return schemes_ && schemes_->isOpen(); }

void TFrmColor::TranslateColorForm() {
    setWindowTitle(Q(GetPhrase(1437)));
    RadioTyp->setTitle(Colon(1441));
    RadioTypItem[0]->setText(Q(GetPhrase(364)));
    RadioTypItem[1]->setText(Q(GetPhrase(318)));
    RadioTypItem[2]->setText(Q(GetPhrase(1170)));
    Button1->setText(Q(GetPhrase(1029)));
    Label1->setText(Colon(1438));
    Label2->setText(Colon(1439));
    Label3->setText(Colon(1449));
    Label4->setText(Colon(1450));
    CheckBox1->setText(Q(GetPhrase(1440)));
    Button2->setText(Q(GetPhrase(299)));
    Button3->setText(Q(GetPhrase(1451)));
    Button4->setText(Q(GetPhrase(1148)));
    ColorCary->setDialogTitle(Q(GetPhrase(1438)));
    ColorPozadi->setDialogTitle(Q(GetPhrase(1439)));
}

void TFrmColor::FormShow() {
    {
        // Blocked so that checking the first group does not run RadioTypRadioButtonChange; the two
        // calls below do its work once.
        QSignalBlocker block(RadioTypItems);
        RadioTypItem[0]->setChecked(true);
    }
    FillItems();
    ListBox1Change();
}

// checkedId() is -1 when no button is checked; max turns that into group 0.
int TFrmColor::Group() const { return std::max(0, RadioTypItems->checkedId()); }
int TFrmColor::Item() const { return ListBox1->currentRow(); }

void TFrmColor::FillItems() {
    // Blocked so that clearing and refilling do not call ListBox1Change for each change; the
    // callers call it once afterwards.
    QSignalBlocker block(ListBox1);
    ListBox1->clear();
    const int g = Group();
    for (int i = 0; i < ColorItemCount(g); ++i) ListBox1->addItem(Q(ColorItemText(g, i)));
    ListBox1->setCurrentRow(0);
}

void TFrmColor::RadioTypRadioButtonChange() {
    FillItems();
    ListBox1Change();
}

void TFrmColor::ListBox1Change() {
    const int g = Group(), i = Item();
    // Guards against an empty list (row -1) or a row past the group's items.
    if (i < 0 || i >= ColorItemCount(g)) return;
    const ColorItemKeys k = ColorItemKeysOf(g, i);
    const bool fill = ColorItemHasFill(g, i);
    Label2->setVisible(fill);
    ColorPozadi->setVisible(fill);
    CheckBox1->setVisible(ColorItemHasNoFillBox(g, i));
    // The item's stored colours, or the colours it is drawn with when it has none.
    ColorCary->setColor(QColor::fromRgba(ColorOfSetting(k.line)));
    if (fill) ColorPozadi->setColor(QColor::fromRgba(ColorOfSetting(k.fill)));
    // The check box shows the inverse of the stored flag: checked means no fill, and the fill
    // picker is then disabled.
    const bool filled = ReadBoolSetting(k.filled);
    ColorPozadi->setEnabled(filled);
    // Blocked so that showing the state does not write it back through CheckBox1Change.
    QSignalBlocker block(CheckBox1);
    CheckBox1->setChecked(!filled);
}

void TFrmColor::ColorCaryChange() {
    const int g = Group(), i = Item();
    if (i < 0 || i >= ColorItemCount(g)) return;
    // The picker has already made the colour opaque and shows it; it is stored as colour text and
    // the wheel is redrawn at once.
    WriteSetting(ColorItemKeysOf(g, i).line, ColorText(ColorCary->color().rgba()));
    DrawChartWheel();
}

void TFrmColor::ColorPozadiChange() {
    const int g = Group(), i = Item();
    if (i < 0 || i >= ColorItemCount(g)) return;
    WriteSetting(ColorItemKeysOf(g, i).fill, ColorText(ColorPozadi->color().rgba()));
    DrawChartWheel();
}

void TFrmColor::CheckBox1Change() {
    const int g = Group(), i = Item();
    if (i < 0 || i >= ColorItemCount(g)) return;
    const ColorItemKeys k = ColorItemKeysOf(g, i);
    const bool noFill = CheckBox1->isChecked();
    WriteBoolSetting(k.filled, !noFill);
    // Turning fill on also stores the colour the fill button shows, so the stored fill matches it
    // even when the item had no fill colour stored.
    if (!noFill) WriteSetting(k.fill, ColorText(ColorPozadi->color().rgba()));
    ColorPozadi->setEnabled(!noFill);
    DrawChartWheel();
}

void TFrmColor::Edit1ChangeTracking() { Button2->setEnabled(SchemesOpen() && !Trimmed(Edit1->text()).empty()); }

void TFrmColor::Button1Click() { close(); }

void TFrmColor::TellWriteFailed(const std::string& why) { ShowNotice(GetPhrase(1972) + "\n" + why); }

void TFrmColor::Button2Click() {
    if (!SchemesOpen()) return;
    const std::string name = Trimmed(Edit1->text());
    if (name.empty()) return;
    color::ColorRows rows;
    // Rows follow AllSettings order; only the key's first five letters are checked here.
    for (const auto& [key, value] : AllSettings())
        if (BeginsWithColor(key)) rows.emplace_back(key, value);
    std::string why;
    if (!schemes_->save(name, rows, &why)) TellWriteFailed(why);
}

void TFrmColor::Button3Click() {
    if (!SchemesOpen()) return;
    db::Dataset& t = schemes_->schemes();
    // Nothing happens without a current scheme.
    if (t.isEmpty() || t.currentIndex() < 0) return;
    const int64_t id = t.asInt("ID");
    const std::string name = t.asText(SchemeNameField);
    std::string why;
    const color::ColorRows rows = schemes_->rowsOf(id, &why);
    // Failure is judged by the reason, not by an empty list, because a scheme may have no rows.
    if (!why.empty()) {
        ShowNotice(GetPhrase(1973) + "\n" + why);
        return;
    }
    {
        // The scheme's keys reach the settings file in one write, not one each.
        db::Transaction batch(DB.personal);
        for (const auto& [key, value] : rows) {
            // Only colour keys, whatever else the file holds.
            if (!color::IsColorKey(key)) continue;
            // A fill switch is stored as a boolean: only the text "1" reads as true.
            if (IsFillSwitchKey(key))
                WriteBoolSetting(key, value == "1");
            else if (ParseColorText(value))
                WriteSetting(key, value);
            else
                DeleteSetting(key);  // no colour: every reader takes its own default
        }
        // A started transaction whose commit fails is reported with the database's reason.
        if (batch.ok() && !batch.commit()) ShowNotice(GetPhrase(1974) + "\n" + DescribeDbFailure(DB.personal));
    }
    // The controls are reloaded from the new settings. The name edit gets the scheme's name, so
    // saving again overwrites that scheme.
    ListBox1Change();
    DrawChartWheel();
    Edit1->setText(Q(name));
}

void TFrmColor::Button4Click() {
    if (!SchemesOpen()) return;
    db::Dataset& t = schemes_->schemes();
    // The last scheme cannot be removed: with one or none left, a notice is shown instead.
    if (t.totalCount() <= 1) {
        ShowNotice(GetPhrase(1452));
        return;
    }
    if (t.currentIndex() < 0) return;
    const int64_t id = t.asInt("ID");
    // Nothing is deleted unless the user confirms.
    if (!AskQuestion(GetPhrase(12))) return;
    std::string why;
    if (!schemes_->remove(id, &why)) TellWriteFailed(why);
}

void TFrmColor::Grid1EditingDone() {
    if (!SchemesOpen()) return;
    db::Dataset& t = schemes_->schemes();
    // In Browse state the closing editor left nothing unposted to store.
    if (t.state() == db::DatasetState::Browse) return;
    // Read through QString, so the name is trimmed the same way as the name edit's text.
    const std::string name = Trimmed(Q(t.asText(SchemeNameField)));
    if (name.empty()) {
        t.cancel();  // an empty name is undone
        return;
    }
    // The trimmed name is written back before posting, so stray spaces are never stored.
    t.setValue(SchemeNameField, db::Value(name));
    if (!t.post()) {
        // The reason is taken first, then the edit is undone.
        const std::string why = DescribeDbFailure(t);
        t.cancel();
        TellWriteFailed(why);
        return;
    }
    std::string why;
    // A posted rename is written to the file at once, not at closing.
    if (!schemes_->applySchemeUpdates(&why)) TellWriteFailed(why);
}

void TFrmColor::FormClose() {
    // A second call does nothing.
    if (closed_) return;
    closed_ = true;
    if (!schemes_) return;
    db::Dataset& t = schemes_->schemes();
    // An unfinished cell edit is dropped; only posted renames are written.
    if (t.state() != db::DatasetState::Browse) t.cancel();
    std::string why;
    if (!schemes_->applySchemeUpdates(&why)) TellWriteFailed(why);
    // The grid keeps its model, which shows no rows once the table is gone.
    schemes_->close();
    schemes_.reset();
}

