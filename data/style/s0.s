/* Orbelun style sheet: Elegant, the light default.
   Applied to the whole program; the chart wheel keeps the colours of its own settings.
   The accents follow the main window's own colours: the sky blue of the section discs. */

/* Window and the main window's panels */
QMainWindow, QDialog, QMessageBox, QWidget#Central {
    background-color: #f3f5f8;
    color: #1e2630;
}
QWidget {
    color: #1e2630;
}
QWidget#Panel2, QWidget#PanelStatus {
    background-color: #e3e8ee;
}
QWidget#Panel2 {
    border-bottom: 1px solid #b7c1cc;
}
QWidget#PanelStatus {
    border-top: 1px solid #b7c1cc;
}
QWidget#PanelLevy, QWidget#PanelPravy {
    background-color: #eaeef3;
}
QWidget#Panel1 {
    background-color: #f3f5f8;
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
    background-color: #eaeef3;
    border: 1px solid #b7c1cc;
    border-radius: 4px;
}
/* The fading "saved" notice */
QLabel#PanelUlozeno {
    background-color: #fffff0;
    color: #1e2630;
    border: 1px solid #2f7fae;
    border-radius: 4px;
}
QLabel {
    background: transparent;
}
QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled {
    color: #8a94a0;
}

/* Buttons */
QPushButton, QToolButton {
    background-color: #fbfcfd;
    color: #1e2630;
    border: 1px solid #b7c1cc;
    border-radius: 4px;
    padding: 2px 4px;
}
QPushButton:hover, QToolButton:hover {
    background-color: #eef6fb;
    border-color: #5fb3dc;
}
QPushButton:pressed, QToolButton:pressed, QPushButton:checked, QToolButton:checked {
    background-color: #d6eaf6;
}
QPushButton:disabled, QToolButton:disabled {
    background-color: #eef1f4;
    color: #8a94a0;
    border-color: #d3dae2;
}
QPushButton:default {
    border: 1px solid #5fb3dc;
}
/* The keyboard focus: a ring as wide as border and padding together were, so no
   button grows or moves; after the default button's rule, so the focus shows on it too. */
QPushButton:focus, QToolButton:focus {
    border: 2px solid #2f7fae;
    padding: 1px 3px;
    outline: none;
}

/* Input fields, lists and tables */
QLineEdit, QTextEdit, QPlainTextEdit, QTextBrowser, QListView, QTreeView, QTableView,
QListWidget, QTreeWidget, QTableWidget {
    background-color: #ffffff;
    color: #1e2630;
    border: 1px solid #b7c1cc;
    border-radius: 3px;
    selection-background-color: #87ceeb;
    selection-color: #0f1f2b;
}
QLineEdit {
    padding: 1px 3px;
}
/* The focused field: a ring in place of border and padding; a list or a text keeps its
   border's width (its text would move), in the ring's colour. */
QLineEdit:focus {
    border: 2px solid #2f7fae;
    padding: 0 2px;
}
QTextEdit:focus, QPlainTextEdit:focus, QListView:focus, QTreeView:focus, QTableView:focus {
    border-color: #2f7fae;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled {
    background-color: #f1f3f6;
    color: #8a94a0;
    border-color: #d3dae2;
}
/* Selectors and spin fields keep the frame and arrows the platform draws, in these colours. */
QAbstractSpinBox, QComboBox {
    background-color: #ffffff;
    color: #1e2630;
    selection-background-color: #87ceeb;
    selection-color: #0f1f2b;
}
QAbstractSpinBox:disabled, QComboBox:disabled {
    background-color: #f1f3f6;
    color: #8a94a0;
}
/* Their own text field is part of them. */
QAbstractSpinBox > QLineEdit, QComboBox > QLineEdit,
QAbstractSpinBox > QLineEdit:focus, QComboBox > QLineEdit:focus {
    background: transparent;
    border: none;
    padding: 0;
}
QAbstractItemView {
    alternate-background-color: #f6f8fa;
    gridline-color: #d3dae2;
}
QAbstractItemView::item:hover {
    background-color: #e6f3fa;
}
QAbstractItemView::item:selected {
    background-color: #87ceeb;
    color: #0f1f2b;
}
QComboBox QAbstractItemView {
    background-color: #ffffff;
    border: 1px solid #5fb3dc;
    selection-background-color: #87ceeb;
    selection-color: #0f1f2b;
}
QHeaderView {
    background-color: #eaeef3;
}
QHeaderView::section {
    background-color: #e3e8ee;
    color: #1e2630;
    border: none;
    border-right: 1px solid #d3dae2;
    border-bottom: 1px solid #b7c1cc;
    padding: 2px 6px;
}
QTableCornerButton::section {
    background-color: #e3e8ee;
    border: none;
    border-bottom: 1px solid #b7c1cc;
}

/* Check boxes, radio buttons, groups */
QCheckBox, QRadioButton {
    background: transparent;
    spacing: 6px;
}
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #8c98a6;
    background-color: #ffffff;
}
QCheckBox::indicator {
    border-radius: 2px;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {
    border-color: #5fb3dc;
}
QCheckBox:focus, QRadioButton:focus {
    background-color: #a6d4ee;
    border-radius: 3px;
    outline: none;
}
QCheckBox::indicator:checked {
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #5fb3dc, stop: 1 #2f7fae);
    border-color: #2f7fae;
}
QCheckBox::indicator:indeterminate {
    background-color: #d3dae2;
}
QRadioButton::indicator:checked {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #2f7fae, stop: 0.45 #2f7fae,
                                      stop: 0.55 #ffffff, stop: 1 #ffffff);
    border-color: #2f7fae;
}
QCheckBox::indicator:focus, QRadioButton::indicator:focus {
    border-color: #2f7fae;
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    background-color: #f1f3f6;
    border-color: #d3dae2;
}
QCheckBox::indicator:checked:disabled {
    background-color: #8a94a0;
    border-color: #8a94a0;
}
QRadioButton::indicator:checked:disabled {
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                      stop: 0 #8a94a0, stop: 0.45 #8a94a0,
                                      stop: 0.55 #f1f3f6, stop: 1 #f1f3f6);
    border-color: #8a94a0;
}
QGroupBox {
    border: 1px solid #b7c1cc;
    border-radius: 4px;
    margin-top: 8px;
    padding-top: 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0 3px;
    color: #2f6f95;
}

/* Sliders, progress, splitters */
QSlider::groove:horizontal {
    height: 4px;
    background-color: #b7c1cc;
    border-radius: 2px;
}
QSlider::sub-page:horizontal {
    background-color: #5fb3dc;
    border-radius: 2px;
}
QSlider::handle:horizontal {
    width: 12px;
    margin: -5px 0;
    border-radius: 6px;
    border: 1px solid #2f7fae;
    background-color: #ffffff;
}
QSlider::groove:vertical {
    width: 4px;
    background-color: #b7c1cc;
    border-radius: 2px;
}
QSlider::handle:vertical {
    height: 12px;
    margin: 0 -5px;
    border-radius: 6px;
    border: 1px solid #2f7fae;
    background-color: #ffffff;
}
QSlider::handle:horizontal:focus, QSlider::handle:vertical:focus {
    background-color: #2f7fae;
    border-color: #2f7fae;
}
QProgressBar {
    background-color: #ffffff;
    border: 1px solid #b7c1cc;
    border-radius: 3px;
    text-align: center;
}
QProgressBar::chunk {
    background-color: #5fb3dc;
}
QSplitter::handle {
    background-color: #b7c1cc;
}

/* Scroll bars */
QScrollBar:vertical {
    background-color: #eef1f4;
    width: 12px;
    margin: 0;
}
QScrollBar:horizontal {
    background-color: #eef1f4;
    height: 12px;
    margin: 0;
}
QScrollBar::handle:vertical {
    background-color: #c3ccd6;
    min-height: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:horizontal {
    background-color: #c3ccd6;
    min-width: 24px;
    margin: 2px;
    border-radius: 4px;
}
QScrollBar::handle:hover {
    background-color: #5fb3dc;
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
    border: 1px solid #b7c1cc;
    top: -1px;
}
QTabBar::tab {
    background-color: #fbfcfd;
    color: #1e2630;
    border: 1px solid #b7c1cc;
    border-bottom: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 3px 10px;
    margin-right: 1px;
}
QTabBar::tab:selected {
    background-color: #ffffff;
    color: #2f6f95;
}
QTabBar::tab:hover {
    background-color: #eef6fb;
}
QTabBar::tab:selected:focus {
    border-color: #2f7fae;
}

/* Menus and tips */
QMenuBar {
    background-color: #e3e8ee;
}
QMenuBar::item:selected {
    background-color: #87ceeb;
    color: #0f1f2b;
}
QMenu {
    background-color: #ffffff;
    color: #1e2630;
    border: 1px solid #b7c1cc;
    padding: 3px 0;
}
QMenu::item {
    padding: 3px 20px 3px 20px;
    background: transparent;
}
QMenu::item:selected {
    background-color: #87ceeb;
    color: #0f1f2b;
}
QMenu::item:disabled {
    color: #8a94a0;
}
QMenu::separator {
    height: 1px;
    background-color: #d3dae2;
    margin: 3px 8px;
}
QToolTip {
    background-color: #fffff0;
    color: #1e2630;
    border: 1px solid #2f7fae;
    padding: 2px 4px;
}
