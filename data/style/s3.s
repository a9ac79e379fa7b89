/* Orbelun style sheet: Dark.
   Applied to the whole program; the chart wheel keeps the colours of its own settings.
   The accents follow the main window's own colours: the sky blue and the yellow of the section discs. */

/* Window and the main window's panels */
QMainWindow, QDialog, QMessageBox, QWidget#Central {
    background-color: #23272e;
    color: #e3e6ea;
}
QWidget {
    color: #e3e6ea;
}
QWidget#Panel2, QWidget#PanelStatus {
    background-color: #1a1d22;
}
QWidget#Panel2 {
    border-bottom: 1px solid #4a525e;
}
QWidget#PanelStatus {
    border-top: 1px solid #4a525e;
}
QWidget#PanelLevy, QWidget#PanelPravy {
    background-color: #2a2f37;
}
QWidget#Panel1 {
    background-color: #23272e;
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
    background-color: #2a2f37;
    border: 1px solid #4a525e;
    border-radius: 4px;
}
/* The fading "saved" notice */
QLabel#PanelUlozeno {
    background-color: #2a2f37;
    color: #ffe66d;
    border: 1px solid #4fa6cf;
    border-radius: 4px;
}
QLabel {
    background: transparent;
}
QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled {
    color: #7d8591;
}

/* Buttons */
QPushButton, QToolButton {
    background-color: #343a44;
    color: #e3e6ea;
    border: 1px solid #4a525e;
    border-radius: 4px;
    padding: 2px 4px;
}
QPushButton:hover, QToolButton:hover {
    background-color: #3c4350;
    border-color: #87ceeb;
}
QPushButton:pressed, QToolButton:pressed, QPushButton:checked, QToolButton:checked {
    background-color: #2c4b5e;
}
QPushButton:disabled, QToolButton:disabled {
    background-color: #2a2f37;
    color: #7d8591;
    border-color: #3a414b;
}
QPushButton:default {
    border: 1px solid #87ceeb;
}
/* The keyboard focus: a ring as wide as border and padding together were, so no
   button grows or moves; after the default button's rule, so the focus shows on it too. */
QPushButton:focus, QToolButton:focus {
    border: 2px solid #ffe66d;
    padding: 1px 3px;
    outline: none;
}

/* Input fields, lists and tables */
QLineEdit, QTextEdit, QPlainTextEdit, QTextBrowser, QListView, QTreeView, QTableView,
QListWidget, QTreeWidget, QTableWidget {
    background-color: #1b1e23;
    color: #e3e6ea;
    border: 1px solid #4a525e;
    border-radius: 3px;
    selection-background-color: #2f6f95;
    selection-color: #ffffff;
}
QLineEdit {
    padding: 1px 3px;
}
/* The focused field: a ring in place of border and padding; a list or a text keeps its
   border's width (its text would move), in the ring's colour. */
QLineEdit:focus {
    border: 2px solid #ffe66d;
    padding: 0 2px;
}
QTextEdit:focus, QPlainTextEdit:focus, QListView:focus, QTreeView:focus, QTableView:focus {
    border-color: #ffe66d;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled {
    background-color: #262a31;
    color: #7d8591;
    border-color: #3a414b;
}
/* Selectors and spin fields keep the frame and arrows the platform draws, in these colours. */
QAbstractSpinBox, QComboBox {
    background-color: #1b1e23;
    color: #e3e6ea;
    selection-background-color: #2f6f95;
    selection-color: #ffffff;
}
QAbstractSpinBox:disabled, QComboBox:disabled {
    background-color: #262a31;
    color: #7d8591;
}
/* Their own text field is part of them. */
QAbstractSpinBox > QLineEdit, QComboBox > QLineEdit,
QAbstractSpinBox > QLineEdit:focus, QComboBox > QLineEdit:focus {
    background: transparent;
    border: none;
    padding: 0;
}
QAbstractItemView {
    alternate-background-color: #20242a;
    gridline-color: #3a414b;
}
QAbstractItemView::item:hover {
    background-color: #2c3440;
}
QAbstractItemView::item:selected {
    background-color: #2f6f95;
    color: #ffffff;
}
QComboBox QAbstractItemView {
    background-color: #1b1e23;
    border: 1px solid #87ceeb;
    selection-background-color: #2f6f95;
    selection-color: #ffffff;
}
QHeaderView {
    background-color: #2a2f37;
}
QHeaderView::section {
    background-color: #2a2f37;
    color: #e3e6ea;
    border: none;
    border-right: 1px solid #3a414b;
    border-bottom: 1px solid #4a525e;
    padding: 2px 6px;
}
QTableCornerButton::section {
    background-color: #2a2f37;
    border: none;
    border-bottom: 1px solid #4a525e;
}

/* Check boxes, radio buttons, groups */
QCheckBox, QRadioButton {
    background: transparent;
    spacing: 6px;
}
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #6b7480;
    background-color: #1b1e23;
}
QCheckBox::indicator {
    border-radius: 2px;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {
    border-color: #87ceeb;
}
QCheckBox:focus, QRadioButton:focus {
    background-color: #3a6080;
    border-radius: 3px;
    outline: none;
}
QCheckBox::indicator:checked {
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #87ceeb, stop: 1 #4fa6cf);
    border-color: #4fa6cf;
}
QCheckBox::indicator:indeterminate {
    background-color: #3a414b;
}
QRadioButton::indicator:checked {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #4fa6cf, stop: 0.45 #4fa6cf,
                                      stop: 0.55 #1b1e23, stop: 1 #1b1e23);
    border-color: #4fa6cf;
}
QCheckBox::indicator:focus, QRadioButton::indicator:focus {
    border-color: #ffe66d;
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    background-color: #262a31;
    border-color: #3a414b;
}
QCheckBox::indicator:checked:disabled {
    background-color: #7d8591;
    border-color: #7d8591;
}
QRadioButton::indicator:checked:disabled {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #7d8591, stop: 0.45 #7d8591,
                                      stop: 0.55 #262a31, stop: 1 #262a31);
    border-color: #7d8591;
}
QGroupBox {
    border: 1px solid #4a525e;
    border-radius: 4px;
    margin-top: 8px;
    padding-top: 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0 3px;
    color: #ffe66d;
}

/* Sliders, progress, splitters */
QSlider::groove:horizontal {
    height: 4px;
    background-color: #4a525e;
    border-radius: 2px;
}
QSlider::sub-page:horizontal {
    background-color: #87ceeb;
    border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 12px;
    margin: -5px 0;
    border-radius: 6px;
    border: 1px solid #4fa6cf;
    background-color: #e3e6ea;
}
QSlider::groove:vertical {
    width: 4px;
    background-color: #4a525e;
    border-radius: 2px;
}
QSlider::handle:vertical {
    height: 12px;
    margin: 0 -5px;
    border-radius: 6px;
    border: 1px solid #4fa6cf;
    background-color: #e3e6ea;
}
QSlider::handle:horizontal:focus, QSlider::handle:vertical:focus {
    background-color: #ffe66d;
    border-color: #ffe66d;
}
QProgressBar {
    background-color: #1b1e23;
    border: 1px solid #4a525e;
    border-radius: 3px;
    text-align: center;
}
QProgressBar::chunk {
    background-color: #87ceeb;
}
QSplitter::handle {
    background-color: #4a525e;
}

/* Scroll bars */
QScrollBar:vertical {
    background-color: #20242a;
    width: 12px;
    margin: 0;
}
QScrollBar:horizontal {
    background-color: #20242a;
    height: 12px;
    margin: 0;
}
QScrollBar::handle:vertical {
    background-color: #4a525e;
    min-height: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:horizontal {
    background-color: #4a525e;
    min-width: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:hover {
    background-color: #87ceeb;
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
    border: 1px solid #4a525e;
    top: -1px;
}
QTabBar::tab {
    background-color: #343a44;
    color: #e3e6ea;
    border: 1px solid #4a525e;
    border-bottom: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 3px 10px;
    margin-right: 1px;
}
QTabBar::tab:selected {
    background-color: #1b1e23;
    color: #ffe66d;
}
QTabBar::tab:hover {
    background-color: #3c4350;
}
QTabBar::tab:selected:focus {
    border-color: #ffe66d;
}

/* Menus and tips */
QMenuBar {
    background-color: #1a1d22;
}
QMenuBar::item:selected {
    background-color: #2f6f95;
    color: #ffffff;
}
QMenu {
    background-color: #1b1e23;
    color: #e3e6ea;
    border: 1px solid #4a525e;
    padding: 3px 0;
}
QMenu::item {
    padding: 3px 20px 3px 20px;
    background: transparent;
}
QMenu::item:selected {
    background-color: #2f6f95;
    color: #ffffff;
}
QMenu::item:disabled {
    color: #7d8591;
}
QMenu::separator {
    height: 1px;
    background-color: #3a414b;
    margin: 3px 8px;
}
QToolTip {
    background-color: #2a2f37;
    color: #ffe66d;
    border: 1px solid #4fa6cf;
    padding: 2px 4px;
}
