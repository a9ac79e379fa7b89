/* Orbelun style sheet: Medium grey.
   Applied to the whole program; the chart wheel keeps the colours of its own settings.
   The accents follow the main window's own colours: the sky blue and the yellow of the section discs. */

/* Window and the main window's panels */
QMainWindow, QDialog, QMessageBox, QWidget#Central {
    background-color: #a4a9ae;
    color: #121518;
}
QWidget {
    color: #121518;
}
QWidget#Panel2, QWidget#PanelStatus {
    background-color: #8f959b;
}
QWidget#Panel2 {
    border-bottom: 1px solid #6c7279;
}
QWidget#PanelStatus {
    border-top: 1px solid #6c7279;
}
QWidget#PanelLevy, QWidget#PanelPravy {
    background-color: #b3b8bd;
}
QWidget#Panel1 {
    background-color: #a4a9ae;
}
QWidget#PanelLevyScroll, QWidget#PanelPravyScroll, QScrollArea {
    background: transparent;
    border: none;
}
QScrollArea > QWidget#qt_scrollarea_viewport, QScrollArea > QWidget#qt_scrollarea_viewport > QWidget {
    background: transparent;
}
/* The popups and settings panels over the wheel */
QFrame#PanelOsoby, QFrame#PanelMista, QFrame#PanelEvent, QFrame#PanelAspekty, QFrame#PanelObjekty,
QFrame#PanelProgram, QFrame#PanelAstrologie, QFrame#PanelKresli {
    background-color: #b3b8bd;
    border: 1px solid #6c7279;
    border-radius: 4px;
}
/* The fading "saved" notice */
QLabel#PanelUlozeno {
    background-color: #ffff99;
    color: #121518;
    border: 1px solid #1d5a80;
    border-radius: 4px;
}
QLabel {
    background: transparent;
}
QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled {
    color: #5d636a;
}

/* Buttons */
QPushButton, QToolButton {
    background-color: #c4c8cc;
    color: #121518;
    border: 1px solid #6c7279;
    border-radius: 4px;
    padding: 2px 4px;
}
QPushButton:hover, QToolButton:hover {
    background-color: #cfe3ec;
    border-color: #2f7fae;
}
QPushButton:pressed, QToolButton:pressed, QPushButton:checked, QToolButton:checked {
    background-color: #a9cfe0;
}
QPushButton:disabled, QToolButton:disabled {
    background-color: #a9aeb3;
    color: #5d636a;
    border-color: #868c93;
}
QPushButton:default {
    border: 1px solid #2f7fae;
}
/* The keyboard focus: a ring as wide as border and padding together were, so no
   button grows or moves; after the default button's rule, so the focus shows on it too. */
QPushButton:focus, QToolButton:focus {
    border: 2px solid #15486a;
    padding: 1px 3px;
    outline: none;
}

/* Input fields, lists and tables */
QLineEdit, QTextEdit, QPlainTextEdit, QTextBrowser, QListView, QTreeView, QTableView,
QListWidget, QTreeWidget, QTableWidget {
    background-color: #dde0e3;
    color: #121518;
    border: 1px solid #6c7279;
    border-radius: 3px;
    selection-background-color: #4f8fb5;
    selection-color: #ffffff;
}
QLineEdit {
    padding: 1px 3px;
}
/* The focused field: a ring in place of border and padding; a list or a text keeps its
   border's width (its text would move), in the ring's colour. */
QLineEdit:focus {
    border: 2px solid #15486a;
    padding: 0 2px;
}
QTextEdit:focus, QPlainTextEdit:focus, QListView:focus, QTreeView:focus, QTableView:focus {
    border-color: #15486a;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled {
    background-color: #b9bdc2;
    color: #5d636a;
    border-color: #868c93;
}
/* Selectors and spin fields keep the frame and arrows the platform draws, in these colours. */
QAbstractSpinBox, QComboBox {
    background-color: #dde0e3;
    color: #121518;
    selection-background-color: #4f8fb5;
    selection-color: #ffffff;
}
QAbstractSpinBox:disabled, QComboBox:disabled {
    background-color: #b9bdc2;
    color: #5d636a;
}
/* Their own text field is part of them. */
QAbstractSpinBox > QLineEdit, QComboBox > QLineEdit,
QAbstractSpinBox > QLineEdit:focus, QComboBox > QLineEdit:focus {
    background: transparent;
    border: none;
    padding: 0;
}
QAbstractItemView {
    alternate-background-color: #d3d7da;
    gridline-color: #868c93;
}
QAbstractItemView::item:hover {
    background-color: #c9dde7;
}
QAbstractItemView::item:selected {
    background-color: #4f8fb5;
    color: #ffffff;
}
QComboBox QAbstractItemView {
    background-color: #dde0e3;
    border: 1px solid #2f7fae;
    selection-background-color: #4f8fb5;
    selection-color: #ffffff;
}
QHeaderView {
    background-color: #b3b8bd;
}
QHeaderView::section {
    background-color: #bfc3c8;
    color: #121518;
    border: none;
    border-right: 1px solid #868c93;
    border-bottom: 1px solid #6c7279;
    padding: 2px 6px;
}
QTableCornerButton::section {
    background-color: #bfc3c8;
    border: none;
    border-bottom: 1px solid #6c7279;
}

/* Check boxes, radio buttons, groups */
QCheckBox, QRadioButton {
    background: transparent;
    spacing: 6px;
}
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #4d535a;
    background-color: #dde0e3;
}
QCheckBox::indicator {
    border-radius: 2px;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {
    border-color: #2f7fae;
}
QCheckBox:focus, QRadioButton:focus {
    background-color: #f2f8fc;
    border-radius: 3px;
    outline: none;
}
QCheckBox::indicator:checked {
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #2f7fae, stop: 1 #1d5a80);
    border-color: #1d5a80;
}
QCheckBox::indicator:indeterminate {
    background-color: #868c93;
}
QRadioButton::indicator:checked {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #1d5a80, stop: 0.45 #1d5a80,
                                      stop: 0.55 #dde0e3, stop: 1 #dde0e3);
    border-color: #1d5a80;
}
QCheckBox::indicator:focus, QRadioButton::indicator:focus {
    border-color: #15486a;
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    background-color: #b9bdc2;
    border-color: #868c93;
}
QCheckBox::indicator:checked:disabled {
    background-color: #5d636a;
    border-color: #5d636a;
}
QRadioButton::indicator:checked:disabled {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #5d636a, stop: 0.45 #5d636a,
                                      stop: 0.55 #b9bdc2, stop: 1 #b9bdc2);
    border-color: #5d636a;
}
QGroupBox {
    border: 1px solid #6c7279;
    border-radius: 4px;
    margin-top: 8px;
    padding-top: 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0 3px;
    color: #10324a;
}

/* Sliders, progress, splitters */
QSlider::groove:horizontal {
    height: 4px;
    background-color: #6c7279;
    border-radius: 2px;
}
QSlider::sub-page:horizontal {
    background-color: #2f7fae;
    border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 12px;
    margin: -5px 0;
    border-radius: 6px;
    border: 1px solid #1d5a80;
    background-color: #eef0f2;
}
QSlider::groove:vertical {
    width: 4px;
    background-color: #6c7279;
    border-radius: 2px;
}
QSlider::handle:vertical {
    height: 12px;
    margin: 0 -5px;
    border-radius: 6px;
    border: 1px solid #1d5a80;
    background-color: #eef0f2;
}
QSlider::handle:horizontal:focus, QSlider::handle:vertical:focus {
    background-color: #15486a;
    border-color: #15486a;
}
QProgressBar {
    background-color: #dde0e3;
    border: 1px solid #6c7279;
    border-radius: 3px;
    text-align: center;
}
QProgressBar::chunk {
    background-color: #2f7fae;
}
QSplitter::handle {
    background-color: #6c7279;
}

/* Scroll bars */
QScrollBar:vertical {
    background-color: #a9aeb3;
    width: 12px;
    margin: 0;
}
QScrollBar:horizontal {
    background-color: #a9aeb3;
    height: 12px;
    margin: 0;
}
QScrollBar::handle:vertical {
    background-color: #767c83;
    min-height: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:horizontal {
    background-color: #767c83;
    min-width: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:hover {
    background-color: #2f7fae;
}
QScrollBar::add-line, QScrollBar::sub-line {
    width: 0;
    height: 0;
}
QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

/* Tabs */
QTabWidget::pane {
    border: 1px solid #6c7279;
    top: -1px;
}
QTabBar::tab {
    background-color: #c4c8cc;
    color: #121518;
    border: 1px solid #6c7279;
    border-bottom: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 3px 10px;
    margin-right: 1px;
}
QTabBar::tab:selected {
    background-color: #dde0e3;
    color: #10324a;
}
QTabBar::tab:hover {
    background-color: #cfe3ec;
}
QTabBar::tab:selected:focus {
    border-color: #15486a;
}

/* Menus and tips */
QMenuBar {
    background-color: #8f959b;
}
QMenuBar::item:selected {
    background-color: #4f8fb5;
    color: #ffffff;
}
QMenu {
    background-color: #dde0e3;
    color: #121518;
    border: 1px solid #6c7279;
    padding: 3px 0;
}
QMenu::item {
    padding: 3px 20px 3px 20px;
    background: transparent;
}
QMenu::item:selected {
    background-color: #4f8fb5;
    color: #ffffff;
}
QMenu::item:disabled {
    color: #5d636a;
}
QMenu::separator {
    height: 1px;
    background-color: #868c93;
    margin: 3px 8px;
}
QToolTip {
    background-color: #ffff99;
    color: #121518;
    border: 1px solid #1d5a80;
    padding: 2px 4px;
}
