// The interpretation listing of a result window written into the report
// window, and the set choice opened from it.
#include <QString>

#include "analyses/Tabulka.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"
#include "ui/richtext/RichEditor.h"

// The report window, closed first when open, shown with the listing as its
// whole text: heading 24 bold, title 18, each text's title 18 bold and its text.
void WriteInterpretationListing(const std::string& heading, const std::string& title,
                  const std::vector<InterpretationEntry>& entries) {
    if (!FrmTextyVykladu) return;
    if (FrmTextyVykladu->isVisible()) FrmTextyVykladu->close();
    richtext::RichEditor* e = FrmTextyVykladu->RTF1;
    e->BeginUpdate();
    e->Clear();
    e->AddText(QString::fromStdString(heading), 24, {}, {true, false, false});
    e->AddLineBreak();
    e->AddLineBreak();
    e->AddText(QString::fromStdString(title), 18, {}, {});
    e->AddLineBreak();
    e->AddLineBreak();
    for (const InterpretationEntry& x : entries) {
        e->AddText(QString::fromStdString(x.title), 18, {}, {true, false, false});
        e->AddLineBreak();
        e->AddMultiLineText(QString::fromStdString(x.text));
        e->AddLineBreak();
        e->AddLineBreak();
    }
    e->EndUpdate();
    // The document is the caller's: showing the window builds no report.
    ReportMode = 3;
    FrmTextyVykladu->show();
}

void ChooseInterpretationSet() {
    if (FrmVyberSady) FrmVyberSady->ShowModal();
}
