// Texty: the interpretation report and its window TFrmTextyVykladu (object
// FrmTextyVykladu), which shows the report in a rich-text editor, inserts the
// chart picture and saves the document as RTF, TXT or PDF.
#pragma once

#include "ui/Window.h"
#include <QImage>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "core/Konstanty.h"
#include "texts/texty/document_window.h"

class QCheckBox;
class QPushButton;
class QWidget;
namespace richtext {
class RichEditor;
class FormatToolBar;
class EditToolBar;
}  // namespace richtext
class ReportWriter;

// What the report window shows: the astrological report of the shown chart, the
// numerology report, or the document the caller has filled (showing builds nothing).
constexpr Byte kChartReport = 1, kNumerologyReport = 2, kCallersDocument = 3;
extern Byte ReportMode;
// The numbers of the last numerology: 0 the life number, 1..9 the digit counts, 10..17 the lines.
extern Byte NumerologyNumbers[18];
// True while the report is being built.
extern bool BuildingReport;

// The wheel picture the report takes: the bitmap and the size of the picture control.
struct WheelPictureShot {
    QImage bitmap;
    QSize control;
};
// Where the chart picture comes from (the main window's wheel; tests replace it).
extern std::function<WheelPictureShot()> WheelPictureSource;
// The picture's shown height for the width of 550: halves to even.
int ReportPictureHeight(int controlWidth, int controlHeight);

// Builds the report of ReportMode into the writer (the document is cleared first).
// `picture` adds the chart picture at the end; `notice` shows a message to the user.
void BuildReport(ReportWriter& writer, const std::function<void()>& picture);

// Its report is built once the window stands on the screen (FormShow runs
// after the show), so a notice never opens inside the show.
class TFrmTextyVykladu : public Window<TFrmTextyVykladu> {
    Q_OBJECT
public:
    explicit TFrmTextyVykladu(QWidget* parent = nullptr);

    // Captions of the window in the current language.
    void TranslateTextWindow();
    // The show handler's build: captions, the report, the focus.
    void FormShow() override;
    void Button1Click();
    void CheckBox1Change();
    void ButtRTFClick();
    void ButtTXTClick();
    void ButtPDFClick();
    void ButtObrClick();
    void FormClose() override;

    QWidget *Panel1, *Panel2, *Panel3, *Panel4;
    richtext::FormatToolBar* TMSFMXRichEditorFormatToolBar1;
    richtext::EditToolBar* TMSFMXRichEditorEditToolBar1;
    QPushButton *ButtRTF, *ButtTXT, *ButtPDF, *ButtObr, *Button1;
    QCheckBox* CheckBox1;
    richtext::RichEditor* RTF1;

protected:
    void Translate() override { TranslateTextWindow(); }
    void PlaceWindow() override;

private:
    void Save(DocumentFormat f);
    // Saves the wheel as "sghd.jpg" and returns its bytes (empty when there is no picture).
    QByteArray WheelJpeg(double* width, double* height);
};

extern TFrmTextyVykladu* FrmTextyVykladu;

// Creates the three windows of the report (report, sections, set choice) once; they live with `parent`.
void CreateTextWindows(QWidget* parent);
// Shows the report window without blocking: closed first when it is visible, so showing rebuilds it.
void ShowReportWindow();
// One text of a listing in the report window.
struct InterpretationEntry {
    std::string title;
    std::string text;
};
// The report window with a listing as its whole document, closed first when it
// is visible and shown with ReportMode kCallersDocument (showing builds no report): the heading
// 24 bold, the title 18, each entry's title 18 bold and its text.
void ShowInterpretationListing(const std::string& heading, const std::string& title,
                               const std::vector<InterpretationEntry>& entries);
// The main window's report command: the report sections dialog, modally.
void OpenReportSections();
// The set choice, modally (also from the result table and the object detail window); true for OK.
bool OpenSetChoice();
