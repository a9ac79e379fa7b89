// Small widgets of the main window: accordion sections with their height
// animation, clickable section titles, state discs, the side-panel splitters
// and the check groups of the choice popups.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QGridLayout;
class QPropertyAnimation;
class QLineEdit;
class QVBoxLayout;

// One accordion section: a title row of 40 px and a content panel below it.
// Its height is fixed and changed by its own animation.
class TSection : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int sectionHeight READ sectionHeight WRITE setSectionHeight)
public:
    TSection(const char* name, QWidget* parent);
    int sectionHeight() const { return height_; }
    void setSectionHeight(int h);
    // Animates the height from the present one to the target (0.4 s), or sets
    // it at once when animations are immediate.
    void AnimateTo(int target);
    int target() const { return target_; }

    QWidget* TitleRow;
    QVBoxLayout* Layout;
    QPropertyAnimation* Animation;

    static constexpr int kTitleHeight = 40;

private:
    int height_ = kTitleHeight;
    int target_ = kTitleHeight;
};

// A section title: a label that reports a left click.
class TTitleLabel : public QLabel {
    Q_OBJECT
public:
    TTitleLabel(const char* name, QWidget* parent);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The icon on a section title; a click on it does nothing (and does not reach the title).
class TTitleIcon : public QLabel {
public:
    TTitleIcon(const QString& symbol, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The state disc of a section title: yellow when open, sky blue when closed.
class TDisc : public QWidget {
    Q_OBJECT
    Q_PROPERTY(unsigned fillColor READ fillColor)
public:
    TDisc(const char* name, QWidget* parent);
    void setFillColor(QRgb argb);
    unsigned fillColor() const { return argb_; }

    static constexpr QRgb kOpen = 0xFFFFFF00;    // yellow
    static constexpr QRgb kClosed = 0xFF87CEEB;  // sky blue

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb argb_ = kClosed;
};

// The splitter beside a side panel: dragging it asks for a new panel width.
class TSideSplitter : public QWidget {
    Q_OBJECT
public:
    // sign +1: the panel lies left of the splitter (dragging right widens it); -1: right of it.
    TSideSplitter(const char* name, QWidget* panel, int sign, QWidget* parent);
    // Receives the width the drag asks for.
    std::function<void(int width)> WidthRequested;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QWidget* panel_;
    int sign_;
    bool dragging_ = false;
    double startX_ = 0;
    int startWidth_ = 0;
};

// A label that becomes a one-line edit while it is edited: the text wraps when
// it is shown (within a word too) on at most kShownLines lines, the rest elided
// with the whole text as the tool tip; a prompt stands in grey while it is
// empty, and ending the edit (Enter or leaving it) reports the edited text.
class TLabelEdit : public QWidget {
    Q_OBJECT
public:
    TLabelEdit(const char* name, QWidget* parent);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setPlaceholderText(const QString& prompt);
    QString placeholderText() const { return prompt_; }
    // Puts the field into editing with its text selected and the focus.
    void StartEditing();
    bool isEditing() const;
    QLineEdit* Editor() const { return edit_; }
    // The text as the label shows it now, line breaks included.
    QString shownText() const;

    static constexpr int kShownLines = 2;
signals:
    // Editing ended by the user; the shown text is the edited one.
    void editStop(const QString& text);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ShowLabel();
    void FinishEditing();
    QLabel* label_;
    QLineEdit* edit_;
    QString text_, prompt_;
};

// A selector narrower than its longest item: it shows the chosen item elided,
// the whole text as its tool tip.
class TElidingCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TElidingCombo(QWidget* parent);
    // The chosen item as the selector shows it now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};

// A selector's list as wide as its widest item (it may reach past the selector).
void FitListToItems(QComboBox* combo);
// The same for several selectors.
void FitListsToItems(std::initializer_list<QComboBox*> combos);

// A check group: a titled box of check boxes laid out in columns of ten.
class TCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    TCheckGroup(const char* name, QWidget* parent);
    void Clear();
    void AddItem(const QString& text);
    int Count() const { return static_cast<int>(items_.size()); }
    QCheckBox* Item(int index) const;
    // Number of columns; the items fill each column top to bottom.
    void SetColumns(int columns);
    int Columns() const { return columns_; }
    // Ticks items without raising itemChanged.
    void SetChecked(int index, bool checked);
signals:
    // An item was ticked or cleared by the user.
    void itemChanged(int index, bool checked);

private:
    void Relayout();
    std::vector<QCheckBox*> items_;
    QGridLayout* grid_;
    int columns_ = 1;
};
