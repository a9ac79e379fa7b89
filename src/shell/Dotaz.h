// Dotaz: the shared question and notice dialog.
#pragma once

#include <deque>
#include <string>

#include "ui/Window.h"

class QPushButton;
class QTextEdit;
class QWidget;

// The message of the next showing; may hold several lines.
extern std::string DialogText;
// 1 a yes/no question ("Ne", "Ano"), 2 a notice ("OK").
extern unsigned char DialogMode;

// Its test seam is the queued answers below, not ModalSeam.
class TFrmDotaz : public Window<TFrmDotaz> {
    Q_OBJECT
public:
    explicit TFrmDotaz(QWidget* parent = nullptr);

    // Shows the dialog modally: 6 yes, 7 no (also Escape or the close button).
    // It stands over `owner` (the window that asks; without one the active
    // window, else the dialog's parent), above it on the screen, however
    // that window stacks (a window that stays on top too).
    int ShowModal(QWidget* owner = nullptr);
    // Captions of the two question buttons in the current language.
    void TranslateQuestionForm();

    // Test seam: queued answers make ShowModal return at once, recording the text.
    static std::deque<int> QueuedAnswers;
    static std::vector<std::string> ShownTexts;
    // Test seam: with no queued answer, answer "no" at once instead of waiting.
    static bool AutoAnswer;

    QTextEdit* Memo1;
    QPushButton* Button1;  // "Ne", 7
    QPushButton* Button2;  // "Ano", 6
    QPushButton* Button3;  // "OK", closes

protected:
    // Return and Enter press the focused button, as Space does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow() override;
};

extern TFrmDotaz* FrmDotaz;

// Asks a yes/no question through the shared dialog: true for "Ano". The
// dialog stands over `owner`, the window that asks (by default the active one).
bool AskQuestion(const std::string& text, QWidget* owner = nullptr);
// Shows a notice through the shared dialog, over `owner` as AskQuestion does.
void ShowNotice(const std::string& text, QWidget* owner = nullptr);
