// The Celtic tree window: the editor with its toolbars, the three save buttons
// and the tree texts' editor.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "texts/KeltMay.h"
#include "texts/Keltove.h"
#include "texts/texty/report.h"
#include "texts/texty/report_writer.h"
#include "ui/Phrases.h"
#include "ui/richtext/RichEditor.h"
#include "ui/Keyboard.h"

// The single calendar-tree window, null until CreateCelticTreeWindows creates it;
// ShowCelticTreeWindow does nothing while it is null.
TFrmKeltMay* FrmKeltMay = nullptr;

namespace {

// A NamedButton with a fixed caption, used for the RTF, TXT and PDF buttons, whose captions
// TranslateKeltMay never changes.
QPushButton* Btn(QWidget* parent, const char* name, const QString& text) {
    QPushButton* b = NamedButton(parent, name);
    b->setText(text);
    return b;
}

}  // namespace

// ConnectHandlers must follow BuildControls, since it connects to the widget pointers that
// BuildControls sets.
TFrmKeltMay::TFrmKeltMay(QWidget* parent) : Window(parent, "FrmKeltMay", FrmKeltMay) {
    RunFormShowAfterTheShow();
    BuildControls();
    ConnectHandlers();
}

void TFrmKeltMay::BuildControls() {
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(860, 760);
    // The editor is made before both toolbars because each toolbar is given it to act on.
    RTF1 = new richtext::RichEditor(this);
    RTF1->setObjectName(QStringLiteral("RTF1"));
    RTF1->SetDefaultFontSize(14);

    TMSFMXRichEditorFormatToolBar1 = new richtext::FormatToolBar(RTF1, this);
    TMSFMXRichEditorFormatToolBar1->setObjectName(QStringLiteral("TMSFMXRichEditorFormatToolBar1"));
    TMSFMXRichEditorEditToolBar1 = new richtext::EditToolBar(RTF1, this);
    TMSFMXRichEditorEditToolBar1->setObjectName(QStringLiteral("TMSFMXRichEditorEditToolBar1"));
    ButtRTF = Btn(this, "ButtRTF", QStringLiteral("RTF"));
    ButtTXT = Btn(this, "ButtTXT", QStringLiteral("TXT"));
    ButtPDF = Btn(this, "ButtPDF", QStringLiteral("PDF"));
    CheckBox1 = Named<QCheckBox>(this, "CheckBox1");
    Button1 = NamedButton(this, "Button1");
    Button2 = NamedButton(this, "Button2");

    auto* format = new QHBoxLayout();
    format->addWidget(TMSFMXRichEditorFormatToolBar1);
    auto* edit = new QHBoxLayout();
    edit->addWidget(TMSFMXRichEditorEditToolBar1);
    edit->addSpacing(12);
    edit->addWidget(ButtRTF);
    edit->addWidget(ButtTXT);
    edit->addWidget(ButtPDF);
    edit->addSpacing(8);
    edit->addWidget(CheckBox1);
    edit->addStretch(1);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    bottom->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(format);
    v->addLayout(edit);
    // Stretch factor 1 gives the editor all the spare height, while the toolbar rows and the
    // button row keep their natural heights.
    v->addWidget(RTF1, 1);
    // The document under its toolbars and the save buttons beside them.
    SetTabOrder({CheckBox1, static_cast<QWidget*>(RTF1)});
    v->addLayout(bottom);

    SetUpEditorNotices(TMSFMXRichEditorEditToolBar1);
}

void TFrmKeltMay::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmKeltMay::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmKeltMay::Button2Click);
    On(CheckBox1, &QCheckBox::clicked, &TFrmKeltMay::CheckBox1Change);
    On(ButtRTF, &QPushButton::clicked, &TFrmKeltMay::ButtRTFClick);
    On(ButtTXT, &QPushButton::clicked, &TFrmKeltMay::ButtTXTClick);
    On(ButtPDF, &QPushButton::clicked, &TFrmKeltMay::ButtPDFClick);
}

void TFrmKeltMay::TranslateKeltMay() {
    // Only the phrase-backed texts are set here; the three save buttons keep their fixed format
    // names.
    setWindowTitle(P(1124));
    CheckBox1->setText(P(1133));
    Button1->setText(P(1012));
    Button2->setText(P(1029));
    TranslateEditorToolBars(TMSFMXRichEditorFormatToolBar1, TMSFMXRichEditorEditToolBar1);
}

// On every show the checkbox is loaded from the RTFOpen setting with its signals blocked, and then
// the document is rewritten from the tree texts.
void TFrmKeltMay::FormShow() {
    {
        const QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(ReadBoolSetting(keys::RTFOpen));
    }
    WriteCelticTreeDocument();
}

bool TFrmKeltMay::WriteCelticTreeDocument() {
    EditorReportWriter writer(RTF1);
    // The leading :: picks the free function; unqualified, the name would find this member and
    // recurse. Returns that function's result.
    return ::WriteCelticTreeDocument(writer);
}

void TFrmKeltMay::Button1Click() {
    // After the tree texts' editor has been shown, the document is written again so it reflects
    // the texts as they now stand.
    ShowCelticTreeEditor();
    WriteCelticTreeDocument();
}

void TFrmKeltMay::Button2Click() { close(); }

// Stored on each click; FormShow reads it back the next time the window is shown.
void TFrmKeltMay::CheckBox1Change() { WriteBoolSetting(keys::RTFOpen, CheckBox1->isChecked()); }

// All three save the editor's whole document and differ only in format, with this window as
// parent.
void TFrmKeltMay::ButtRTFClick() { SaveRichDocument(*RTF1->document(), DocumentFormat::Rtf, this); }
void TFrmKeltMay::ButtTXTClick() { SaveRichDocument(*RTF1->document(), DocumentFormat::Txt, this); }
void TFrmKeltMay::ButtPDFClick() { SaveRichDocument(*RTF1->document(), DocumentFormat::Pdf, this); }

void CreateCelticTreeWindows(QWidget* parent) {
    // Each window is created at most once, and later calls keep the existing ones, so FrmKelt
    // exists for Button1Click only after this has run.
    if (!FrmKeltMay) FrmKeltMay = new TFrmKeltMay(parent);
    if (!FrmKelt) FrmKelt = new TFrmKelt(parent);
}

void ShowCelticTreeWindow() {
    if (FrmKeltMay) FrmKeltMay->ShowModal();
}
