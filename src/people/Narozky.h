// Narozky: the birthdays list TFrmNarozky (object FrmNarozky): the persons
// born on a chosen day of the year with their age in its year, read through a
// read-only connection of the window's own to "personal.dbm", opened for each
// search; a listed person opens in the persons window or gets a mail.
#pragma once

#include <functional>
#include <string>

#include "ui/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;
class DateTimeEdit;
namespace ui {
class StringGrid;
class StringGridView;
}  // namespace ui

class TFrmNarozky : public Window<TFrmNarozky> {
    Q_OBJECT
public:
    explicit TFrmNarozky(QWidget* parent = nullptr);
    ~TFrmNarozky() override;

    // Sets its captions itself (after the grid is emptied).
    void FormShow() override;
    void FormClose() override;
    void TranslateBirthdaysForm();
    // The search; a second one while one runs is ignored.
    void Button1Click();
    void Grid1SelectCell();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // True while a search runs.
    bool Searching() const { return searching_; }
    // The grid row selected (1.. for a person, 0 without one).
    int SelectedRow() const;
    // Test seam: called each time the search lets the event loop run, with the
    // number of persons read so far.
    static std::function<void(int counter)> ProgressSeam;

    QLabel* Label1;
    DateTimeEdit* DateEdit1;
    QPushButton* Button1;
    ui::StringGrid* Grid1;  // row 0 the captions; columns name, age, mail, ID
    ui::StringGridView* Grid1View;
    QPushButton *Button2, *Button3, *Button4;
    QProgressBar* ProgressBar1;

protected:
    void Translate() override { TranslateBirthdaysForm(); }
    void resizeEvent(QResizeEvent* e) override;

private:
    void SizeColumns();
    bool searching_ = false;
    bool stop_ = false;
};

extern TFrmNarozky* FrmNarozky;

// Creates the birthdays window (once).
void CreateBirthdaysWindow(QWidget* parent);
