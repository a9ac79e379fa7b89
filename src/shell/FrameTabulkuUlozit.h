// FrameTabulkuUlozit: TFrameTabUloz, the table export frame at the top of the
// windows that show a table (the analysis windows, the lunar calendar): the
// title, PDF and Excel saving of one bound grid and three remembered switches.
#pragma once

#include <QPageLayout>
#include <QUrl>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>

#include "ui/ElidedLabel.h"

class QCheckBox;
class QPushButton;

namespace ui { class StringGrid; }

class TFrameTabUloz : public QWidget {
    Q_OBJECT
public:
    explicit TFrameTabUloz(QWidget* parent = nullptr);

    // The data folder whose "Dokument" folder the save dialog starts in.
    void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
    // The grid the PDF (PDF1) and Excel (Excel1) writers save.
    void Bind(const ui::StringGrid* grid) { grid_ = grid; }
    const ui::StringGrid* Bound() const { return grid_; }
    void SetOrientation(QPageLayout::Orientation o) { orientation_ = o; }
    // Captions in the current language (the owner's caption procedure calls it).
    void Translate();
    // The three boxes from their settings (default on), without writing them.
    void LoadChecks();

    // PDF save and Excel save (Algorithms of the frame); the saved file's path,
    // or empty when nothing was saved.
    QString Button2Click();
    QString Button3Click();
    // Creates "Dokument" in the data folder when missing; the folder to start in.
    QString SaveDialogShow();
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    // An owner's own handlers of the two buttons (they end by calling the
    // frame's); without them the buttons run the frame's directly.
    std::function<void()> OnButton2, OnButton3;

    QWidget* Panel1;
    // The title above the table, one line (a long one cut short, whole in its tool tip).
    ElidedLabel* LabelJmeno;
    QWidget* Panel3;
    QPushButton* Button2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox2;
    QPushButton* Button3;

    // Test seam: queued file names answer the save dialog at once ("" cancels).
    // A saved file goes to the system through OpenWithSystem (ui/Files.h).
    static std::deque<QString> QueuedFileNames;

private:
    // The chosen name with the default extension added; empty when cancelled.
    QString ChooseFile(const QString& suffix, const QString& filter);
    void Saved(const QString& path);
    void Failed(const QString& path, const QString& reason);

    std::string dataFolder_;
    const ui::StringGrid* grid_ = nullptr;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};
