// The table export frame.
#include "shell/FrameTabulkuUlozit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Dotaz.h"
#include "ui/ElidedLabel.h"
#include "ui/Files.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/StringGrid.h"

// While names are queued, ChooseFile takes the front one instead of opening the file dialog.
std::deque<QString> TFrameTabUloz::QueuedFileNames;

TFrameTabUloz::TFrameTabUloz(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrameTabUloz1"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(33);
    auto* h1 = new QHBoxLayout(Panel1);
    h1->setContentsMargins(4, 2, 4, 2);
    // One line whatever the title: a long chart name is cut short in the
    // middle, so its date and place stay in view, and its tool tip holds it whole.
    LabelJmeno = new ElidedLabel(Panel1);
    LabelJmeno->setObjectName(QStringLiteral("LabelJmeno"));
    LabelJmeno->setAlignment(Qt::AlignCenter);
    QFont f = LabelJmeno->font();
    f.setPointSize(18);
    LabelJmeno->setFont(f);
    h1->addWidget(LabelJmeno);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setMinimumHeight(33);
    auto* h3 = new QHBoxLayout(Panel3);
    h3->setContentsMargins(4, 2, 4, 2);
    Button2 = new QPushButton(Panel3);
    Button2->setObjectName(QStringLiteral("Button2"));
    CheckBox1 = new QCheckBox(Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox3 = new QCheckBox(Panel3);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox2 = new QCheckBox(Panel3);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Button3 = new QPushButton(Panel3);
    Button3->setObjectName(QStringLiteral("Button3"));
    // The widgets go into the row in this order, with the stretch after them pushing them to the
    // left.
    for (QWidget* w : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(CheckBox3), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(Button3)})
        h3->addWidget(w);
    h3->addStretch(1);
    v->addWidget(Panel1);
    v->addWidget(Panel3);

    // The boxes write their settings only on the user's own change.
    On(this, CheckBox1, &QCheckBox::clicked, &TFrameTabUloz::CheckBox1Change);
    On(this, CheckBox2, &QCheckBox::clicked, &TFrameTabUloz::CheckBox2Change);
    On(this, CheckBox3, &QCheckBox::clicked, &TFrameTabUloz::CheckBox3Change);
    // When an OnButton2 callback is set, it replaces Button2Click entirely; Button3 below works
    // the same way.
    On(this, Button2, &QPushButton::clicked, [this] { OnButton2 ? OnButton2() : void(Button2Click()); });
    On(this, Button3, &QPushButton::clicked, [this] { OnButton3 ? OnButton3() : void(Button3Click()); });
    Translate();
}

void TFrameTabUloz::Translate() {
    Button2->setText(Q(GetPhrase(1215)));
    CheckBox1->setText(Q(GetPhrase(1216)));
    CheckBox3->setText(Q(GetPhrase(1217)));
    CheckBox2->setText(Q(GetPhrase(1133)));
    Button3->setText(Q(GetPhrase(1218)));
}

void TFrameTabUloz::LoadChecks() {
    // The blockers make sure loading the saved values never writes them back through the handlers.
    const QSignalBlocker b1(CheckBox1), b2(CheckBox2), b3(CheckBox3);
    CheckBox1->setChecked(ReadBoolSetting(keys::PDFColor));
    CheckBox2->setChecked(ReadBoolSetting(keys::OpenAfterSave));
    CheckBox3->setChecked(ReadBoolSetting(keys::FitToPage));
}

void TFrameTabUloz::CheckBox1Change() { WriteBoolSetting(keys::PDFColor, CheckBox1->isChecked()); }
void TFrameTabUloz::CheckBox2Change() { WriteBoolSetting(keys::OpenAfterSave, CheckBox2->isChecked()); }
void TFrameTabUloz::CheckBox3Change() { WriteBoolSetting(keys::FitToPage, CheckBox3->isChecked()); }

QString TFrameTabUloz::SaveDialogShow() {
    // dataFolder_ is joined without a separator, so it must end in one. When dataFolder_ is empty,
    // the relative "Dokument" is returned and no folder is created.
    const QString folder = QString::fromStdString(dataFolder_) + QStringLiteral("Dokument");
    if (!dataFolder_.empty()) QDir().mkpath(folder);
    return folder;
}

QString TFrameTabUloz::ChooseFile(const QString& suffix, const QString& filter) {
    const QString start = SaveDialogShow();
    QString name;
    if (!QueuedFileNames.empty()) {
        name = QueuedFileNames.front();
        QueuedFileNames.pop_front();
    } else {
        QFileDialog dialog(this, QString(), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The file dialog does not ask about overwriting. ChooseFile asks its own question below,
        // once the extension has been added.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        name = dialog.selectedFiles().first();
    }
    if (name.isEmpty()) return {};
    // A relative name is placed in the start folder, so "report" becomes that folder's "report"
    // and then "report.pdf".
    if (QFileInfo(name).isRelative()) name = QDir(start).filePath(name);
    // The default extension first, so the question is about the file that is written.
    if (QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + suffix;
    // When the user declines the overwrite question, the result is empty and the caller writes
    // nothing.
    if (QFileInfo::exists(name) && !AskQuestion(GetPhrase(1620) + " " + QFileInfo(name).fileName().toStdString()))
        return {};
    return name;
}

void TFrameTabUloz::Saved(const QString& path) {
    // Opening the file afterwards needs both the setting and an OpenWithSystem callback to be set.
    if (ReadBoolSetting(keys::OpenAfterSave) && OpenWithSystem) OpenWithSystem(path);
}

void TFrameTabUloz::Failed(const QString& path, const QString& reason) {
    ShowNotice(GetPhrase(1621) + " " + path.toStdString() + "\n" + reason.toStdString());
}

QString TFrameTabUloz::Button2Click() {
    ui::GridPdfOptions o;
    o.header = LabelJmeno->text();
    o.footer = Q(GetPhrase(1255));
    o.colour = ReadSettingText(keys::PDFColor) == "1";
    o.fitToPage = ReadBoolSetting(keys::FitToPage);
    o.orientation = orientation_;
    const QString path = ChooseFile(QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf *.PDF)"));
    // The grid is checked only after a file has been chosen. Without a grid, nothing is written
    // and no message appears.
    if (path.isEmpty() || !grid_) return {};
    // A long table shows its progress after half a second and can be
    // cancelled; the windows keep painting meanwhile.
    QProgressDialog progress(Q(GetPhrase(1623)), Q(GetPhrase(1624)), 0, 1000, window());
    progress.setObjectName(QStringLiteral("ProgressPdf"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    // Auto-reset and auto-close are off, so reaching the maximum does not hide or reset the dialog
    // before wasCanceled is read below.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    o.progress = [&](qint64 done, qint64 total) {
        // Progress is scaled to 0–1000 in 64-bit arithmetic. For example, 3 rows done of 4 gives
        // 750, and a total of 0 gives 0.
        progress.setValue(total > 0 ? int(done * 1000 / total) : 0);
        // Until the dialog stands on the screen, only painting: no click may
        // change or close the table while it is written.
        if (!progress.isVisible() && sinceEvents.elapsed() > 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceEvents.restart();
        }
        // Returning false tells the writer to stop.
        return !progress.wasCanceled();
    };
    QString error;
    const bool written = ui::WriteGridPdf(*grid_, path, o, &error);
    const bool cancelled = progress.wasCanceled();  // closing the dialog counts as a cancel
    progress.close();
    if (!written) {
        // A cancelled export ends silently. Only a real failure is reported, with the writer's
        // error text.
        if (!cancelled) Failed(path, error);
        return {};
    }
    Saved(path);
    return path;
}

QString TFrameTabUloz::Button3Click() {
    // A table above the sheet row limit is refused before any file is chosen.
    if (grid_ && grid_->RowCount() > ui::kSheetRowLimit) {
        ShowNotice(GetPhrase(1622) + " " + std::to_string(ui::kSheetRowLimit) + ".");
        return {};
    }
    const QString path = ChooseFile(QStringLiteral("xlsx"), QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty() || !grid_) return {};
    QString error;
    // The writer reports its own error text, which Failed shows together with the path.
    if (!ui::WriteGridXlsx(*grid_, path, &error)) {
        Failed(path, error);
        return {};
    }
    Saved(path);
    return path;
}
