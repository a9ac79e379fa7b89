// The report window: the editor with its toolbars, the chart picture and the three save buttons.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QBuffer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Hlavni.h"
#include "texts/Texty.h"
#include "texts/texty/report_writer.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/richtext/RichEditor.h"

// The one report window, null until it is created. ShowReportWindow and ShowInterpretationListing
// do nothing while it is null.
TFrmTextyVykladu* FrmTextyVykladu = nullptr;

// The default source gives the main window's image and its control's size, or an empty shot when
// the form or image is absent. Being a std::function it can be swapped, and WheelJpeg also copes
// with it being empty.
std::function<WheelPictureShot()> WheelPictureSource = [] {
    WheelPictureShot shot;
    if (Form1 && Form1->Image1) {
        shot.bitmap = Form1->Image1->image;
        shot.control = Form1->Image1->size();
    }
    return shot;
};

// The picture height for a width of 550 that keeps the control's aspect ratio. For an 800 by 600
// control, 550/800*600 = 412.5, which rounds half to even to 412. A zero or negative side gives 0,
// which ButtObrClick treats as no picture.
int ReportPictureHeight(int controlWidth, int controlHeight) {
    if (controlWidth <= 0 || controlHeight <= 0) return 0;
    return RoundHalfEvenInt(550.0 / controlWidth * controlHeight);
}

namespace {

QWidget* Panel(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// With autoDefault off, focus alone never makes the button the default one that Enter would press
// while typing in the editor.
QPushButton* Btn(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Uses the main form when it exists, else the parent. A hidden or absent reference window leaves
// this window where it is.
void CentreOnMainWindow(QWidget* w) {
    QWidget* main = Form1 ? static_cast<QWidget*>(Form1) : w->parentWidget();
    if (!main || !main->isVisible()) return;
    const QRect r = main->frameGeometry();
    w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace

// The window stays on top and non-modal, so the main window can still be used while the report is
// open. The editor is made without a parent because both toolbars need it first; it is moved into
// Panel4 below. Panel4 alone gets stretch 1, so the editor takes all spare height.
TFrmTextyVykladu::TFrmTextyVykladu(QWidget* parent) : Window(parent, "FrmTextyVykladu", FrmTextyVykladu) {
    RunFormShowAfterTheShow();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    resize(920, 860);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    RTF1 = new richtext::RichEditor(nullptr);
    RTF1->setObjectName(QStringLiteral("RTF1"));
    RTF1->SetDefaultFontSize(14);

    Panel1 = Panel(this, "Panel1");
    auto* p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(4, 4, 4, 0);
    TMSFMXRichEditorFormatToolBar1 = new richtext::FormatToolBar(RTF1, Panel1);
    TMSFMXRichEditorFormatToolBar1->setObjectName(QStringLiteral("TMSFMXRichEditorFormatToolBar1"));
    p1->addWidget(TMSFMXRichEditorFormatToolBar1);

    Panel3 = Panel(this, "Panel3");
    auto* p3 = new QHBoxLayout(Panel3);
    p3->setContentsMargins(4, 0, 4, 4);
    TMSFMXRichEditorEditToolBar1 = new richtext::EditToolBar(RTF1, Panel3);
    TMSFMXRichEditorEditToolBar1->setObjectName(QStringLiteral("TMSFMXRichEditorEditToolBar1"));
    ButtRTF = Btn(Panel3, "ButtRTF", QStringLiteral("RTF"));
    ButtTXT = Btn(Panel3, "ButtTXT", QStringLiteral("TXT"));
    ButtPDF = Btn(Panel3, "ButtPDF", QStringLiteral("PDF"));
    CheckBox1 = new QCheckBox(Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ButtObr = Btn(Panel3, "ButtObr", QString());
    p3->addWidget(TMSFMXRichEditorEditToolBar1);
    p3->addSpacing(12);
    p3->addWidget(ButtRTF);
    p3->addWidget(ButtTXT);
    p3->addWidget(ButtPDF);
    p3->addSpacing(8);
    p3->addWidget(CheckBox1);
    p3->addStretch(1);
    p3->addWidget(ButtObr);

    Panel4 = Panel(this, "Panel4");
    auto* p4 = new QVBoxLayout(Panel4);
    p4->setContentsMargins(4, 0, 4, 0);
    RTF1->setParent(Panel4);
    p4->addWidget(RTF1);

    Panel2 = Panel(this, "Panel2");
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(4, 6, 8, 6);
    Button1 = Btn(Panel2, "Button1", QString());
    p2->addStretch(1);
    p2->addWidget(Button1);

    lay->addWidget(Panel1);
    lay->addWidget(Panel3);
    lay->addWidget(Panel4, 1);
    lay->addWidget(Panel2);


    SetUpEditorNotices(TMSFMXRichEditorEditToolBar1);

    On(Button1, &QPushButton::clicked, &TFrmTextyVykladu::Button1Click);
    On(CheckBox1, &QCheckBox::toggled, &TFrmTextyVykladu::CheckBox1Change);
    On(ButtRTF, &QPushButton::clicked, &TFrmTextyVykladu::ButtRTFClick);
    On(ButtTXT, &QPushButton::clicked, &TFrmTextyVykladu::ButtTXTClick);
    On(ButtPDF, &QPushButton::clicked, &TFrmTextyVykladu::ButtPDFClick);
    On(ButtObr, &QPushButton::clicked, &TFrmTextyVykladu::ButtObrClick);
}

void TFrmTextyVykladu::TranslateTextWindow() {
    setWindowTitle(P(326));
    CheckBox1->setText(P(1133));
    ButtObr->setText(P(650));
    Button1->setText(P(1029));
    TranslateEditorToolBars(TMSFMXRichEditorFormatToolBar1, TMSFMXRichEditorEditToolBar1);
}

void TFrmTextyVykladu::PlaceWindow() { CentreOnMainWindow(this); }

void TFrmTextyVykladu::FormShow() {
    TranslateTextWindow();
    {
        // Signals are blocked so that loading the saved value does not run CheckBox1Change and
        // write the same value straight back.
        QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(ReadBoolSetting(keys::RTFOpen));
    }
    ButtObr->setVisible(ReportMode != kNumerologyReport);
    // A document put in by ShowInterpretationListing is kept as it is. Every other mode rebuilds
    // the report, with ButtObrClick as the way to add the wheel picture.
    if (ReportMode == kCallersDocument) return;
    EditorReportWriter writer(RTF1);
    BuildReport(writer, [this] { ButtObrClick(); });
}

void TFrmTextyVykladu::Button1Click() { close(); }

void TFrmTextyVykladu::CheckBox1Change() { WriteBoolSetting(keys::RTFOpen, CheckBox1->isChecked()); }

void TFrmTextyVykladu::ButtRTFClick() { Save(DocumentFormat::Rtf); }
void TFrmTextyVykladu::ButtTXTClick() { Save(DocumentFormat::Txt); }
void TFrmTextyVykladu::ButtPDFClick() { Save(DocumentFormat::Pdf); }

// Encodes the shot as JPEG at quality 92 in memory and also writes it to sghd.jpg in the data
// folder, which FormClose removes. Width is set to 550 and height is scaled from the control's
// size, or from the bitmap's own size when the control size is invalid or empty. On an empty
// result width and height are not touched.
QByteArray TFrmTextyVykladu::WheelJpeg(double* width, double* height) {
    const WheelPictureShot shot = WheelPictureSource ? WheelPictureSource() : WheelPictureShot{};
    if (shot.bitmap.isNull()) return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!shot.bitmap.save(&buffer, "JPG", 92)) return {};
    // The temporary picture of the data folder; a failed write stays silent.
    QFile file(QString::fromStdString(DataFolder + "sghd.jpg"));
    if (file.open(QIODevice::WriteOnly)) file.write(jpeg);
    const QSize control = shot.control.isValid() && !shot.control.isEmpty() ? shot.control : shot.bitmap.size();
    *width = 550;
    *height = ReportPictureHeight(control.width(), control.height());
    return jpeg;
}

// While a report is being built, the picture is appended at the end of the document; otherwise it
// goes in at the editor's caret. A null bitmap, failed encoding or zero height adds nothing.
void TFrmTextyVykladu::ButtObrClick() {
    double w = 0, h = 0;
    const QByteArray jpeg = WheelJpeg(&w, &h);
    if (jpeg.isEmpty() || h <= 0) return;
    if (BuildingReport)
        RTF1->AddPicture(jpeg, w, h);
    else
        RTF1->InsertPictureAtCaret(jpeg, w, h);
}

// All three save buttons end here and differ only in the format passed.
void TFrmTextyVykladu::Save(DocumentFormat f) { SaveRichDocument(*RTF1->document(), f, this); }

// Deletes the temporary wheel picture that WheelJpeg may have written.
void TFrmTextyVykladu::FormClose() {
    const QString pic = QString::fromStdString(DataFolder + "sghd.jpg");
    if (QFile::exists(pic)) QFile::remove(pic);
}

void ShowReportWindow() {
    if (!FrmTextyVykladu) return;
    // Closing a visible window first means show() starts from a closed window, so its show
    // handling runs again.
    if (FrmTextyVykladu->isVisible()) FrmTextyVykladu->close();
    FrmTextyVykladu->show();
    FrmTextyVykladu->raise();
}

// Fills the editor directly: a 24-point bold heading, an 18-point title, and for each entry a bold
// 18-point title, its text and a blank line. All of this sits inside one BeginUpdate/EndUpdate
// pair.
void ShowInterpretationListing(const std::string& heading, const std::string& title,
                               const std::vector<InterpretationEntry>& entries) {
    if (!FrmTextyVykladu) return;
    if (FrmTextyVykladu->isVisible()) FrmTextyVykladu->close();
    richtext::RichEditor* e = FrmTextyVykladu->RTF1;
    e->BeginUpdate();
    e->Clear();
    e->AddText(Q(heading), 24, {}, {true, false, false});
    e->AddLineBreak();
    e->AddLineBreak();
    e->AddText(Q(title), 18, {}, {});
    e->AddLineBreak();
    e->AddLineBreak();
    for (const InterpretationEntry& x : entries) {
        e->AddText(Q(x.title), 18, {}, {true, false, false});
        e->AddLineBreak();
        e->AddMultiLineText(Q(x.text));
        e->AddLineBreak();
        e->AddLineBreak();
    }
    e->EndUpdate();
    // The document is the caller's: showing the window builds no report.
    ReportMode = kCallersDocument;
    FrmTextyVykladu->show();
}
