// The object detail window's handlers: what it shows on every show and the note it writes at the close.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>

#include "core/Phrases.h"
#include "shell/Databases.h"
#include "texts/Info.h"
#include "texts/Texty.h"
#include "texts/info/rules.h"
#include "texts/info/store.h"
#include "texts/symbol/store.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"

namespace {

// The tooltip repeats the text, so a value cut off by a narrow column can still be read in full.
// Vertical centring is always added to the alignment the caller passes.
QTableWidgetItem* Cell(const std::string& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setToolTip(Q(text));
    return item;
}

// Resolves the stored wheel index against the chart slot that is current now, so each writer below
// works on the same object that FormShow chose.
DetailObject Shown(const TFrmInfo& w) { return DetailOf(w.DetailIndex, CurrentChartSlot); }

}  // namespace

// Sets the captions from phrases and returns to the first tab. The signal blocker stops
// TabControl1Change from running, so Button1's visibility is set here directly.
void TFrmInfo::TranslateInfoForm() {
    setWindowTitle(P(462));
    Label2->setText(P(1256) + ":");
    Label3->setText(P(318) + ":");
    TabControl1->setTabText(0, P(441));
    TabControl1->setTabText(1, P(558));
    TabControl1->setTabText(2, P(1510));
    Button1->setText(P(1395));
    Button2->setText(P(1029));
    const QSignalBlocker b(TabControl1);
    TabControl1->setCurrentIndex(0);
    Button1->setVisible(true);
}

void TFrmInfo::FormShow() {
    // The object.
    DetailIndex = HoverObject;
    // DetailCode and DetailSlot keep the object as it was at show time; FormClose saves the note
    // under this code even if the hover changes later.
    const DetailObject o = Shown(*this);
    DetailCode = o.code;
    DetailSlot = Byte(o.slot);
    Memo1->clear();
    Memo2->clear();
    Memo3->clear();
    std::string note;
    // A note is opened only for an object with a nonzero code and only when the notes table
    // exists; OpenObjectNote may insert a new row for it. noteOpen_ tells FormClose whether it may
    // write the note back.
    noteOpen_ = DB.TablePoznObjekt && o.code != 0 && OpenObjectNote(*DB.TablePoznObjekt, DetailCode, &note);
    Memo3->setPlainText(Q(note));
    Label1->setText(Q(DetailTitle(o)));
    Label1->setToolTip(Label1->text());
    // WriteObjectPosition must run before WriteObjectSymbolism, because it fills DetailDegree,
    // which the symbolism lookup reads.
    WriteObjectPosition();
    WriteObjectAspects();
    WriteObjectInterpretations();
    WriteObjectSymbolism();
}

void TFrmInfo::WriteObjectPosition() {
    const std::vector<PositionRow> rows = PositionRows(Shown(*this), CurrentChartSlot, &DetailDegree);
    GridPoloha->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        GridPoloha->setItem(r, 0, Cell(rows[size_t(r)].label, Qt::AlignRight));
        GridPoloha->setItem(r, 1, Cell(rows[size_t(r)].value, Qt::AlignRight));
    }
    FitPositionColumns();
}

void TFrmInfo::WriteObjectAspects() {
    const DetailObject o = Shown(*this);
    Label3->setText(Q(AspectsCaption(o, CurrentChartSlot)));
    const std::vector<AspectRow> rows = ObjectAspects(o, CurrentChartSlot);
    // One extra row holds the bold header line, so the aspects themselves start at row 1.
    GridAspekt->setRowCount(int(rows.size()) + 1);
    const std::string header[3] = {GetPhrase(310) + ":", GetPhrase(1261) + ":", GetPhrase(311) + ":"};
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* h = Cell(header[c], Qt::AlignHCenter);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        GridAspekt->setItem(0, c, h);
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        const AspectRow& a = rows[size_t(r)];
        GridAspekt->setItem(r + 1, 0, Cell(a.aspect, Qt::AlignHCenter));
        GridAspekt->setItem(r + 1, 1, Cell(a.other, Qt::AlignHCenter));
        GridAspekt->setItem(r + 1, 2, Cell(a.orb, Qt::AlignHCenter));
    }
}

void TFrmInfo::AddInterpretationTexts(const InterpretationFilter& filter) {
    db::Dataset* astro = DB.Astro();
    if (!astro) return;
    QStringList lines;
    // Each matching text adds its title, its interpretation and an empty separator line. The lines
    // are collected first and appended to the memo only after the filter has finished.
    ApplyInterpretationFilter(*astro, filter, [&](const std::string& titul, const std::string& vyklad) {
        lines << Q(titul) << Q(vyklad) << QString();
    });
    for (const QString& line : lines) Memo1->appendPlainText(line);
}

void TFrmInfo::WriteObjectInterpretations() {
    Memo1->clear();
    db::Dataset* astro = DB.Astro();
    // If there is no dataset, or its text set cannot be read, the tab shows a single message
    // phrase instead of texts.
    if (!astro || !IsReadableTextSet(*astro)) {
        Memo1->setPlainText(P(1911));
        return;
    }
    // Texts are appended filter by filter, in the order the rules produce them; the cursor then
    // returns to the top so the view opens at the first text.
    ObjectTextFilters(Shown(*this), CurrentChartSlot, [this](const InterpretationFilter& f) { AddInterpretationTexts(f); });
    Memo1->moveCursor(QTextCursor::Start);
}

void TFrmInfo::WriteObjectSymbolism() {
    Memo2->clear();
    db::Dataset* symbol = IfOpen(DB.TableSymbol);
    if (!symbol || DetailCode == 0) return;
    const int column = NoteColumnIndex(SymbolTextField);
    // Reads records 1 to 3 at the object's whole degree. A record with empty text is skipped
    // together with its heading (phrase 561, 562 or 563, in upper case).
    for (int i = 1; i <= 3; ++i) {
        const std::string text = ReadDegree(*symbol, i, DetailDegree).notes[size_t(column)];
        if (text.empty()) continue;
        Memo2->appendPlainText(P(560 + i).toUpper() + ":");
        Memo2->appendPlainText(Q(text));
        Memo2->appendPlainText(QString());
    }
    Memo2->moveCursor(QTextCursor::Start);
}

void TFrmInfo::TabControl1Change() {
    if (TabControl1->currentWidget() == TabItem3) Memo3->setFocus();
    // Button1 chooses the text set, so it is shown only while the interpretation tab is current.
    Button1->setVisible(TabControl1->currentWidget() == TabItem1);
}

void TFrmInfo::Button1Click() {
    // Rewrites the interpretations only when OpenSetChoice returns true.
    if (OpenSetChoice()) WriteObjectInterpretations();
}

void TFrmInfo::Button2Click() { reject(); }

void TFrmInfo::FormClose() {
    if (!noteOpen_ || !DB.TablePoznObjekt) return;
    // noteOpen_ is cleared before saving, so a second close does not save the note again.
    noteOpen_ = false;
    SaveObjectNote(*DB.TablePoznObjekt, DetailCode, Memo3->toPlainText().toStdString());
}
