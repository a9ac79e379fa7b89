// The state dialog: a new state or the current one of the states table.
#include "people/NewStat.h"
#include "core/FileFailure.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>

#include "core/Phrases.h"
#include "core/SingleLineName.h"
#include "db/Dataset.h"
#include "db/SilentAbort.h"
#include "people/lc/store.h"
#include "people/offsets/boxes.h"
#include "people/offsets/codec.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// The single state dialog, passed to Window by the constructor.
TFrmNewStat* FrmNewStat = nullptr;

TFrmNewStat::TFrmNewStat(QWidget* parent) : Window(parent, "FrmNewStat", FrmNewStat) {
    // Modal and on top, so the states window waits for this dialog's answer.
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    LabelEdit1 = new QLineEdit(this);
    LabelEdit1->setObjectName("LabelEdit1");
    LabelEdit1->setMinimumWidth(260);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    SpinBox1 = new HoursBox(this);
    SpinBox1->setObjectName("SpinBox1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    SpinBox2 = new MinutesBox(this);
    SpinBox2->setObjectName("SpinBox2");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    EditKod = new QLineEdit(this);
    EditKod->setObjectName("EditKod");
    // Up to two letters; the validator also allows an empty code.
    EditKod->setMaxLength(2);
    EditKod->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]{0,2}"), EditKod));
    // Wide enough for three wide letters plus 16 px of frame.
    EditKod->setFixedWidth(EditKod->fontMetrics().horizontalAdvance("WWW") + 16);
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);
    // The hours and minutes are read and written only through the pair, which keeps a stored
    // offset exact until the user changes a box.
    zone_ = new OffsetPair(SpinBox1, SpinBox2, this);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(LabelEdit1, 0, 1, 1, 5);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(SpinBox1, 1, 1);
    grid->addWidget(Label2, 1, 2);
    grid->addWidget(SpinBox2, 1, 3);
    grid->addWidget(Label3, 1, 4);
    grid->setColumnStretch(5, 1);
    grid->addWidget(CheckBox1, 2, 1, 1, 5);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(EditKod, 3, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 12);
    outer->addLayout(grid);
    outer->addSpacing(8);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetMinimumSize);

    // Country codes are upper-case letters.
    On(EditKod, &QLineEdit::textEdited, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up == t) return;
        const int pos = EditKod->cursorPosition();
        EditKod->setText(up);
        EditKod->setCursorPosition(pos);
    });
    On(Button1, &QPushButton::clicked, &TFrmNewStat::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmNewStat::Button2Click);
    // Focus leaving the name or the checkbox removes its error glow through eventFilter.
    LabelEdit1->installEventFilter(this);
    CheckBox1->installEventFilter(this);
    TranslateStateForm();
}

bool TFrmNewStat::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Each handler runs under RunHandler; the event is still passed on, not consumed.
        if (watched == LabelEdit1) RunHandler([&] { LabelEdit1Exit(); }, this);
        if (watched == CheckBox1) RunHandler([&] { CheckBox1Exit(); }, this);
    }
    return QDialog::eventFilter(watched, e);
}

int TFrmNewStat::ShowModal() {
    // Set only by a successful save, so closing any other way reports Rejected.
    saved_ = false;
    Window::ShowModal();
    // The new-state mode holds for one opening only; the next one edits the current row unless the
    // caller sets it again.
    NewStateMode = false;
    return saved_ ? Accepted : Rejected;
}

void TFrmNewStat::TranslateStateForm() {
    setWindowTitle(Q(GetPhrase(111)));
    Label4->setText(Colon(111));
    Label1->setText(Colon(287));
    Label2->setText(Q(GetPhrase(84)));
    Label3->setText(Q(GetPhrase(103)));
    Label5->setText(Colon(1350));
    CheckBox1->setText(Q(GetPhrase(1351)));
    Button2->setText(Q(GetPhrase(1029)));
    Button1->setText(Q(GetPhrase(299)));
}

void TFrmNewStat::FormShow() {
    db::Dataset* stat = DB.TableStat.get();
    SetGlow(LabelEdit1, false);
    SetGlow(CheckBox1, false);
    // The fields are filled without emitting any of their signals.
    const QSignalBlocker b1(LabelEdit1), b2(CheckBox1), b3(EditKod);
    // The form starts empty for a new state and also when the table is missing or has no rows.
    if (NewStateMode || !stat || stat->isEmpty()) {
        LabelEdit1->clear();
        zone_->setOffset(0);
        EditKod->clear();
        CheckBox1->setChecked(false);
    } else {
        LabelEdit1->setText(Q(stat->asText(StateNameField)));
        // Set through the pair, so an offset the boxes cannot show is saved back unchanged unless
        // the user touches a box.
        zone_->setOffset(StoredNumber(stat->record(), "Zona"));
        // A Skupina value of 1 means checked; any other value means unchecked.
        CheckBox1->setChecked(stat->asInt("Skupina") == 1);
        EditKod->setText(Q(stat->asText("Kod")));
    }
    LabelEdit1->setFocus();
}

void TFrmNewStat::Button1Click() {
    db::Dataset* stat = IfOpen(DB.TableStat);
    // Names are reduced by SingleLineName; one that ends up empty is refused with a glowing field.
    const std::string name = SingleLineName(LabelEdit1->text().toStdString());
    if (name.empty()) {
        ShowNotice(GetPhrase(1352));
        LabelEdit1->setFocus();
        SetGlow(LabelEdit1, true);
        return;
    }
    const double zona = zone_->offset();
    // StateOffsetAllowed judges the offset together with the checkbox; on refusal the box is
    // unchecked and glows.
    if (!StateOffsetAllowed(zona, CheckBox1->isChecked())) {
        ShowNotice(GetPhrase(1353));
        CheckBox1->setFocus();
        SetGlow(CheckBox1, true);
        CheckBox1->setChecked(false);
        return;
    }
    if (!stat) return;
    // Read once, before anything can change NewStateMode.
    const bool isNew = NewStateMode;
    // Editing needs the state the dialog was opened on; with none there is nothing to save.
    if (!isNew && stat->isEmpty()) {
        Button2Click();
        return;
    }
    // The filter is removed while staying on the same row through the bookmark, and it stays off
    // afterwards.
    if (stat->filtered()) {
        const db::Bookmark here = stat->bookmark();
        stat->setFiltered(false);
        stat->gotoBookmark(here);
    }
    if (isNew) {
        stat->insert();
        // A new state gets the same name in all three language columns; editing changes only
        // StateNameField.
        for (const char* col : {"StatCZ", "StatSK", "StatEN"}) stat->setValue(col, db::Value(name));
    } else {
        stat->edit();
        stat->setValue(StateNameField, db::Value(name));
    }
    stat->setValue("Zona", db::Value(zona));
    stat->setValue("Skupina", db::Value(CheckBox1->isChecked() ? 1 : 0));
    // The code may be empty, since the validator accepts zero letters.
    stat->setValue("Kod", db::Value(EditKod->text().toStdString()));
    bool posted = false;
    try {
        posted = stat->post();
    } catch (const SilentAbort&) {
        // A refusing hook leaves no pending row behind.
        stat->cancel();
        throw;
    }
    if (!posted) {
        // The reason is read before cancel, which drops the row that failed.
        const std::string why = DescribeDbFailure(*stat);
        stat->cancel();
        ShowNotice(why);
        return;
    }
    std::string err;
    // A failed write-through is only shown; the row stays posted and the dialog closes as saved.
    if (!WriteTableThrough(*stat, &err)) ShowNotice(err);
    saved_ = true;
    NewStateMode = false;
    accept();
}

void TFrmNewStat::Button2Click() {
    // Cancelling also ends new-state mode, so the next opening edits the current row.
    NewStateMode = false;
    reject();
}

void TFrmNewStat::LabelEdit1Exit() { SetGlow(LabelEdit1, false); }

void TFrmNewStat::CheckBox1Exit() { SetGlow(CheckBox1, false); }
