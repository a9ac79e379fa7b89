// The shared question and notice dialog.
#include "shell/Dotaz.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>

#include "core/Phrases.h"
#include "ui/MultiLineEdit.h"

// Holds the text for the next ShowModal. AskQuestion and ShowNotice overwrite it before each show,
// and FormShow reads it.
std::string DialogText;
// 1 shows the yes/no pair and 2 the single OK button. Any other value leaves the buttons and title
// as the previous show set them.
unsigned char DialogMode = 2;
TFrmDotaz* FrmDotaz = nullptr;
// While this queue holds answers, ShowModal skips the real dialog and returns the front answer.
// ShownTexts collects each text shown that way. AutoAnswer alone makes ShowModal answer 7.
std::deque<int> TFrmDotaz::QueuedAnswers;
std::vector<std::string> TFrmDotaz::ShownTexts;
bool TFrmDotaz::AutoAnswer = false;

TFrmDotaz::TFrmDotaz(QWidget* parent) : Window(parent, "FrmDotaz", FrmDotaz) {
    setWindowTitle("Dotaz");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(347, 166);
    setModal(true);

    Memo1 = new MultiLineRichEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFrameStyle(0);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setGeometry(8, 8, 331, 110);
    QFont f = Memo1->font();
    f.setPixelSize(16);
    Memo1->setFont(f);
    Memo1->setStyleSheet("QTextEdit { color: crimson; background: transparent; }");
    auto* opacity = new QGraphicsOpacityEffect(Memo1);
    opacity->setOpacity(0.9);
    Memo1->setGraphicsEffect(opacity);

    Button1 = new QPushButton("Ne", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(60, 126, 100, 30);
    Button2 = new QPushButton("Ano", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(187, 126, 100, 30);
    Button3 = new QPushButton("OK", this);
    Button3->setObjectName("Button3");
    // The OK button sits midway between the other two: (347 − 100) / 2 = 123.5, rounded down to x
    // 123.
    Button3->setGeometry(123, 126, 100, 30);
    // Auto-default is off so Enter never goes to a default button. keyPressEvent clicks the
    // focused button instead.
    for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);

    // Result codes are 6 for yes and 7 for no. The OK button also ends with 7, so a notice never
    // reads as yes.
    On(Button1, &QPushButton::clicked, [this] { done(7); });
    On(Button2, &QPushButton::clicked, [this] { done(6); });
    On(Button3, &QPushButton::clicked, [this] { done(7); });
}

void TFrmDotaz::TranslateQuestionForm() {
    // The button texts are set again on every show, so a language change takes effect at the next
    // question.
    Button1->setText(QString::fromStdString(GetPhrase(77)));  // "No"
    Button2->setText(QString::fromStdString(GetPhrase(76)));  // "Yes"
}

void TFrmDotaz::FormShow() {
    TranslateQuestionForm();
    Memo1->clear();
    Memo1->setPlainText(QString::fromStdString(DialogText));
    // Every line of the text is centred, not only the one the cursor stands in.
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    if (DialogMode == 1) {
        Button3->hide();
        Button1->show();
        Button2->show();
        setWindowTitle(QString::fromStdString(GetPhrase(1244)));  // "Question"
        // Focus starts on the "no" button, so an Enter pressed straight away answers no.
        Button1->setFocus();
    } else if (DialogMode == 2) {
        Button3->show();
        Button1->hide();
        Button2->hide();
        setWindowTitle(QString::fromStdString(GetPhrase(1245)));  // "Notice"
        Button3->setFocus();
    }
}

void TFrmDotaz::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter clicks whichever visible button holds focus. Any other key, Escape among them,
        // takes QDialog's default path.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isVisible()) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

namespace {

// The window the dialog stands over: the one that asks, else the active
// window (a modal one first), else the dialog's own parent.
QWidget* OwnerWindow(TFrmDotaz* dialog, QWidget* asked) {
    // The order sets priority: the first candidate whose top-level window is visible and is not
    // the dialog itself wins.
    QWidget* candidates[] = {asked, QApplication::activeModalWidget(), QApplication::activeWindow(),
                             dialog->parentWidget()};
    for (QWidget* w : candidates) {
        if (!w) continue;
        w = w->window();
        if (w != dialog && w->isVisible()) return w;
    }
    return nullptr;
}

}  // namespace

int TFrmDotaz::ShowModal(QWidget* owner) {
    // Transient for the asking window, the system keeps the dialog above it
    // even when that window stays on top; the placement centres it there.
    QWidget* over = OwnerWindow(this, owner);
    if (over) {
        // Calling winId on both widgets makes their native windows exist, so both windowHandle
        // calls return a window to link.
        winId();
        over->winId();
        windowHandle()->setTransientParent(over->windowHandle());
    }
    // In the queued or automatic path FormShow still runs, so the text and buttons are set exactly
    // as in a real show. Then the text is logged and the answer is taken from the queue, or 7 when
    // the queue is empty.
    if (!QueuedAnswers.empty() || AutoAnswer) {
        FormShow();
        ShownTexts.push_back(DialogText);
        if (QueuedAnswers.empty()) return 7;
        int a = QueuedAnswers.front();
        QueuedAnswers.pop_front();
        return a;
    }
    // exec returns the code passed to done(). A rejection returns 0 and so maps to 7.
    int r = exec();
    // Escape or the close button answer "no".
    return r == 6 ? 6 : 7;
}

// The dialog is built on first use, without a parent, and reused for every later question and
// notice.
static TFrmDotaz& Dialog() {
    if (!FrmDotaz) FrmDotaz = new TFrmDotaz();
    return *FrmDotaz;
}

bool AskQuestion(const std::string& text, QWidget* owner) {
    DialogText = text;
    DialogMode = 1;
    return Dialog().ShowModal(owner) == 6;
}

void ShowNotice(const std::string& text, QWidget* owner) {
    DialogText = text;
    DialogMode = 2;
    // A notice has only one answer, so the result is dropped.
    Dialog().ShowModal(owner);
}
