/* Orbelun style sheet: Light.
   Applied to the whole program; the chart wheel keeps the colours of its own settings.
   The accents follow the main window's own colours: the sky blue of the section discs. */

/* Window and the main window's panels */
QMainWindow, QDialog, QMessageBox, QWidget#Central {
    background-color: #ffffff;
    color: #202020;
}
QWidget {
    color: #202020;
}
QWidget#Panel2, QWidget#PanelStatus {
    background-color: #f4f4f4;
}
QWidget#Panel2 {
    border-bottom: 1px solid #c6c6c6;
}
QWidget#PanelStatus {
    border-top: 1px solid #c6c6c6;
}
QWidget#PanelLevy, QWidget#PanelPravy {
    background-color: #fafafa;
}
QWidget#Panel1 {
    background-color: #ffffff;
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
    background-color: #fafafa;
    border: 1px solid #c6c6c6;
    border-radius: 4px;
}
/* The fading "saved" notice */
QLabel#PanelUlozeno {
    background-color: #ffffe8;
    color: #202020;
    border: 1px solid #1f7fb2;
    border-radius: 4px;
}
QLabel {
    background: transparent;
}
QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled {
    color: #9a9a9a;
}

/* Buttons */
QPushButton, QToolButton {
    background-color: #f7f7f7;
    color: #202020;
    border: 1px solid #c6c6c6;
    border-radius: 4px;
    padding: 2px 4px;
}
QPushButton:hover, QToolButton:hover {
    background-color: #eaf5fb;
    border-color: #3aa3d6;
}
QPushButton:pressed, QToolButton:pressed, QPushButton:checked, QToolButton:checked {
    background-color: #d4ecf8;
}
QPushButton:disabled, QToolButton:disabled {
    background-color: #f4f4f4;
    color: #9a9a9a;
    border-color: #e0e0e0;
}
QPushButton:default {
    border: 1px solid #3aa3d6;
}
/* The keyboard focus: a ring as wide as border and padding together were, so no
   button grows or moves; after the default button's rule, so the focus shows on it too. */
QPushButton:focus, QToolButton:focus {
    border: 2px solid #1f7fb2;
    padding: 1px 3px;
    outline: none;
}

/* Input fields, lists and tables */
QLineEdit, QTextEdit, QPlainTextEdit, QTextBrowser, QListView, QTreeView, QTableView,
QListWidget, QTreeWidget, QTableWidget {
    background-color: #ffffff;
    color: #202020;
    border: 1px solid #c6c6c6;
    border-radius: 3px;
    selection-background-color: #bfe4f5;
    selection-color: #102030;
}
QLineEdit {
    padding: 1px 3px;
}
/* The focused field: a ring in place of border and padding; a list or a text keeps its
   border's width (its text would move), in the ring's colour. */
QLineEdit:focus {
    border: 2px solid #1f7fb2;
    padding: 0 2px;
}
QTextEdit:focus, QPlainTextEdit:focus, QListView:focus, QTreeView:focus, QTableView:focus {
    border-color: #1f7fb2;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled {
    background-color: #f5f5f5;
    color: #9a9a9a;
    border-color: #e0e0e0;
}
/* Selectors and spin fields keep the frame and arrows the platform draws, in these colours. */
QAbstractSpinBox, QComboBox {
    background-color: #ffffff;
    color: #202020;
    selection-background-color: #bfe4f5;
    selection-color: #102030;
}
QAbstractSpinBox:disabled, QComboBox:disabled {
    background-color: #f5f5f5;
    color: #9a9a9a;
}
/* Their own text field is part of them. */
QAbstractSpinBox > QLineEdit, QComboBox > QLineEdit,
QAbstractSpinBox > QLineEdit:focus, QComboBox > QLineEdit:focus {
    background: transparent;
    border: none;
    padding: 0;
}
QAbstractItemView {
    alternate-background-color: #f7f7f7;
    gridline-color: #e0e0e0;
}
QAbstractItemView::item:hover {
    background-color: #eef7fc;
}
QAbstractItemView::item:selected {
    background-color: #bfe4f5;
    color: #102030;
}
QComboBox QAbstractItemView {
    background-color: #ffffff;
    border: 1px solid #3aa3d6;
    selection-background-color: #bfe4f5;
    selection-color: #102030;
}
QHeaderView {
    background-color: #fafafa;
}
QHeaderView::section {
    background-color: #f1f1f1;
    color: #202020;
    border: none;
    border-right: 1px solid #e0e0e0;
    border-bottom: 1px solid #c6c6c6;
    padding: 2px 6px;
}
QTableCornerButton::section {
    background-color: #f1f1f1;
    border: none;
    border-bottom: 1px solid #c6c6c6;
}

/* Check boxes, radio buttons, groups */
QCheckBox, QRadioButton {
    background: transparent;
    spacing: 6px;
}
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #9a9a9a;
    background-color: #ffffff;
}
QCheckBox::indicator {
    border-radius: 2px;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {
    border-color: #3aa3d6;
}
QCheckBox:focus, QRadioButton:focus {
    background-color: #a8d8f0;
    border-radius: 3px;
    outline: none;
}
QCheckBox::indicator:checked {
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #3aa3d6, stop: 1 #1f7fb2);
    border-color: #1f7fb2;
}
QCheckBox::indicator:indeterminate {
    background-color: #e0e0e0;
}
QRadioButton::indicator:checked {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #1f7fb2, stop: 0.45 #1f7fb2,
                                      stop: 0.55 #ffffff, stop: 1 #ffffff);
    border-color: #1f7fb2;
}
QCheckBox::indicator:focus, QRadioButton::indicator:focus {
    border-color: #1f7fb2;
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    background-color: #f5f5f5;
    border-color: #e0e0e0;
}
QCheckBox::indicator:checked:disabled {
    background-color: #9a9a9a;
    border-color: #9a9a9a;
}
QRadioButton::indicator:checked:disabled {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #9a9a9a, stop: 0.45 #9a9a9a,
                                      stop: 0.55 #f5f5f5, stop: 1 #f5f5f5);
    border-color: #9a9a9a;
}
QGroupBox {
    border: 1px solid #c6c6c6;
    border-radius: 4px;
    margin-top: 8px;
    padding-top: 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0 3px;
    color: #1f6f9e;
}

/* Sliders, progress, splitters */
QSlider::groove:horizontal {
    height: 4px;
    background-color: #c6c6c6;
    border-radius: 2px;
}
QSlider::sub-page:horizontal {
    background-color: #3aa3d6;
    border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 12px;
    margin: -5px 0;
    border-radius: 6px;
    border: 1px solid #1f7fb2;
    background-color: #ffffff;
}
QSlider::groove:vertical {
    width: 4px;
    background-color: #c6c6c6;
    border-radius: 2px;
}
QSlider::handle:vertical {
    height: 12px;
    margin: 0 -5px;
    border-radius: 6px;
    border: 1px solid #1f7fb2;
    background-color: #ffffff;
}
QSlider::handle:horizontal:focus, QSlider::handle:vertical:focus {
    background-color: #1f7fb2;
    border-color: #1f7fb2;
}
QProgressBar {
    background-color: #ffffff;
    border: 1px solid #c6c6c6;
    border-radius: 3px;
    text-align: center;
}
QProgressBar::chunk {
    background-color: #3aa3d6;
}
QSplitter::handle {
    background-color: #c6c6c6;
}

/* Scroll bars */
QScrollBar:vertical {
    background-color: #f4f4f4;
    width: 12px;
    margin: 0;
}
QScrollBar:horizontal {
    background-color: #f4f4f4;
    height: 12px;
    margin: 0;
}
QScrollBar::handle:vertical {
    background-color: #cdcdcd;
    min-height: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:horizontal {
    background-color: #cdcdcd;
    min-width: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:hover {
    background-color: #3aa3d6;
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
    border: 1px solid #c6c6c6;
    top: -1px;
}
QTabBar::tab {
    background-color: #f7f7f7;
    color: #202020;
    border: 1px solid #c6c6c6;
    border-bottom: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 3px 10px;
    margin-right: 1px;
}
QTabBar::tab:selected {
    background-color: #ffffff;
    color: #1f6f9e;
}
QTabBar::tab:hover {
    background-color: #eaf5fb;
}
QTabBar::tab:selected:focus {
    border-color: #1f7fb2;
}

/* Menus and tips */
QMenuBar {
    background-color: #f4f4f4;
}
QMenuBar::item:selected {
    background-color: #bfe4f5;
    color: #102030;
}
QMenu {
    background-color: #ffffff;
    color: #202020;
    border: 1px solid #c6c6c6;
    padding: 3px 0;
}
QMenu::item {
    padding: 3px 20px 3px 20px;
    background: transparent;
}
QMenu::item:selected {
    background-color: #bfe4f5;
    color: #102030;
}
QMenu::item:disabled {
    color: #9a9a9a;
}
QMenu::separator {
    height: 1px;
    background-color: #e0e0e0;
    margin: 3px 8px;
}
QToolTip {
    background-color: #ffffe8;
    color: #202020;
    border: 1px solid #1f7fb2;
    padding: 2px 4px;
}
