// The main window's controls and their layout. The texts set here are Czech
// fallbacks: TranslateMainForm writes every caption from the phrase table.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <string_view>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/find_control.h"
#include "shell/hlavni/widgets.h"
#include "ui/FadingNotice.h"
#include "ui/Keyboard.h"
#include "ui/PopupPanel.h"

namespace {

// Sets the object name and hands back the same pointer with its own type, so that a control is
// created and named in one expression. These names are what FindControl and the caption table's
// paths match.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The caption is decoded from UTF-8 because the Czech captions carry accented letters. The object
// name is read as Latin-1, since the names are plain ASCII.
QPushButton* Button(const char* name, const char* text, QWidget* parent) {
    return Named(new QPushButton(QString::fromUtf8(text), parent), name);
}

// A vertical layout with the same margin on all four sides. Both values default to zero, so nested
// columns add no frame of their own.
QVBoxLayout* Column(QWidget* w, int margin = 0, int spacing = 0) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(spacing);
    return l;
}

// A section's title row: disc, clickable title, icon.
void FillTitleRow(TSection* s, TDisc*& disc, TTitleLabel*& title, const char* discName, const char* titleName,
                  const char* text, const QString& icon) {
    // The title gets stretch 1 so that it fills the space between the disc and the icon. disc and
    // title are references to the window's member pointers, so the caller's members are set here.
    // The "sectionTitle" property gives style sheets a way to select the title row, in the same
    // way "sectionButton" is used below.
    auto* row = new QHBoxLayout(s->TitleRow);
    row->setContentsMargins(8, 0, 6, 0);
    row->setSpacing(8);
    disc = new TDisc(discName, s->TitleRow);
    title = new TTitleLabel(titleName, s->TitleRow);
    title->setText(QString::fromUtf8(text));
    row->addWidget(disc);
    row->addWidget(title, 1);
    row->addWidget(new TTitleIcon(icon, s->TitleRow));
    s->TitleRow->setProperty("sectionTitle", true);
}

// A side panel's column of sections inside a scroll area that shows a bar only
// when the window is too low for the open section.
QVBoxLayout* SectionColumn(QWidget* panel) {
    // Answers the layout of the inner widget, not the panel's own, so the sections added to it
    // scroll together. The two new names come from the panel's name: "PanelLevy" gives
    // "PanelLevyScroll" and "PanelLevySections". The horizontal bar is always off, and
    // widgetResizable makes the inner widget follow the area's width.
    auto* outer = Column(panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(panel->objectName() + "Scroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(panel->objectName() + "Sections");
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    return Column(inner, 0, 0);
}

// The person part of the natal and partner sections: the choose-a-person
// button, the birth-data panel and the person buttons of that chart.
void AddPersonPart(QVBoxLayout* v, QWidget* panel, int chart, QPushButton*& choose, const char* chooseName,
                   TFramePravy*& data, TFrameUlozOsoby*& buttons) {
    // chart goes to both frames: 1 for the natal part and 2 for the partner part. The closing
    // stretch keeps the three parts at the top of the section.
    choose = Button(chooseName, "Vybrat osobu (CTRL-O)", panel);
    v->addWidget(choose);
    data = new TFramePravy(chart, panel);
    buttons = new TFrameUlozOsoby(chart, panel);
    v->addWidget(data);
    v->addWidget(buttons);
    v->addStretch(1);
}

// A hidden panel with its own background, so that it covers the wheel beneath it. Marked as a
// scope, it is not entered by a name search from the window; a path must name the panel first, as
// in "PanelOsoby/SearchOsoba".
QFrame* Floating(const char* name, QWidget* parent) {
    auto* f = Named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    MarkControlScope(f);
    f->hide();
    return f;
}

}  // namespace

// Each Build call creates the members that the following addWidget lines place, so each call must
// come before those lines. BuildPopups and BuildSettingsPanels come last because their floating
// panels are children of Panel1, which BuildCentre makes.
void TForm1::BuildLayout() {
    auto* central = Named(new QWidget(this), "Central");
    auto* outer = Column(central);
    BuildTopBar(central);
    outer->addWidget(Panel2);

    // Left to right: the left panel, its splitter, the centre with stretch 1, the right splitter
    // and the right panel. The centre takes whatever width the fixed-width side panels leave.
    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    BuildLeftPanel(central);
    BuildCentre(central);
    BuildRightPanel(central);
    middle->addWidget(PanelLevy);
    middle->addWidget(Splitter3);
    middle->addWidget(Panel1, 1);
    middle->addWidget(Splitter2);
    middle->addWidget(PanelPravy);
    outer->addLayout(middle, 1);

    BuildStatusBar(central);
    outer->addWidget(PanelStatus);
    setCentralWidget(central);
    BuildPopups();
    BuildSettingsPanels();
}

// A bar 36 pixels high with a 40-pixel arrow at each end and Panel12 stretching between them.
// Inside the bar, a stretch separates the picture and extra buttons on the left from the help
// buttons on the right.
void TForm1::BuildTopBar(QWidget* parent) {
    Panel2 = Named(new QWidget(parent), "Panel2");
    Panel2->setFixedHeight(36);
    auto* top = new QHBoxLayout(Panel2);
    top->setContentsMargins(0, 2, 0, 2);
    top->setSpacing(0);
    ButtLevy = Button("ButtLevy", "\u25C0", Panel2);
    ButtLevy->setFixedWidth(40);
    ButtPravy = Button("ButtPravy", "\u25B6", Panel2);
    ButtPravy->setFixedWidth(40);
    Panel12 = Named(new QWidget(Panel2), "Panel12");
    auto* bar = new QHBoxLayout(Panel12);
    bar->setContentsMargins(6, 0, 6, 0);
    bar->setSpacing(6);
    ButtJPG = Button("ButtJPG", "Uložit jako obrázek", Panel12);
    CheckJPGOpen = Named(new QCheckBox(QStringLiteral("Otevřít po uložení"), Panel12), "CheckJPGOpen");
    Button8 = Button("Button8", "Další ..", Panel12);
    ButtManual = Button("ButtManual", "Manuál", Panel12);
    ButtRady = Button("ButtRady", "Rychlé rady", Panel12);
    ButtNovinky = Button("ButtNovinky", "Novinky", Panel12);
    ButtInfoText = Button("ButtInfoText", "O programu", Panel12);
    bar->addWidget(ButtJPG);
    bar->addWidget(CheckJPGOpen);
    bar->addWidget(Button8);
    bar->addStretch(1);
    bar->addWidget(ButtManual);
    bar->addWidget(ButtRady);
    bar->addWidget(ButtNovinky);
    bar->addWidget(ButtInfoText);
    top->addWidget(ButtLevy);
    top->addWidget(Panel12, 1);
    top->addWidget(ButtPravy);
    // The right arrow stands after the bar.
    SetTabOrder({ButtInfoText, ButtPravy});

    // The menu's parent is the window. The item lambda names each action and hands it back, so
    // that the MenuItem members and the caption paths can reach it.
    PopupMenuExtra = Named(new QMenu(this), "PopupMenuExtra");
    auto item = [this](const char* name, const char* text) {
        QAction* a = PopupMenuExtra->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    MenuItem10 = item("MenuItem10", "Kalkulačka");
    MenuItem15 = item("MenuItem15", "Slunce");
    MenuItem11 = item("MenuItem11", "Lunární kalendář");
    MenuItem12 = item("MenuItem12", "Narozeniny");
    MenuItem13 = item("MenuItem13", "Fotky vesmíru");
}

// The left panel starts 220 pixels wide. ConnectHandlers sends Splitter3's width requests to
// SetSidePanelWidth for this panel, and FormShow later applies the stored width. The panel's
// events go through the window's own event filter.
void TForm1::BuildLeftPanel(QWidget* parent) {
    PanelLevy = Named(new QWidget(parent), "PanelLevy");
    PanelLevy->setFixedWidth(220);
    PanelLevy->installEventFilter(this);
    Splitter3 = new TSideSplitter("Splitter3", PanelLevy, +1, parent);
    QVBoxLayout* col = SectionColumn(PanelLevy);

    // The fields are references to the window's member pointers, so filling the table below sets
    // those members.
    struct Sec {
        TSection*& section;
        const char* name;
        TDisc*& disc;
        const char* discName;
        TTitleLabel*& title;
        const char* titleName;
        const char* text;
        QString icon;
        QWidget*& content;
        const char* contentName;
        std::vector<std::pair<int, const char*>> buttons;  // number (0 Bio, -1 Symbol), caption
    };
    // Four sections, each with its buttons. A positive number n names the button "CornerButtonn"
    // and stores it in CornerButton[n], for example 21 gives "CornerButton21". The largest number
    // here is 38, so the CornerButton array must have more than 38 entries.
    Sec secs[] = {
        {PanelLevyNativita, "PanelLevyNativita", Circle4, "Circle4", Label3, "Label3", "Nativita", QStringLiteral("\u2609"),
         Panel6, "Panel6",
         {{21, "Sumář"}, {19, "Tabulky poloh"}, {23, "Aspekty"}, {27, "Hledej konstelaci"}, {28, "Efemeridy"},
          {31, "Výklady"}, {30, "Numerologie"}, {35, "Tibet / Čína"}, {38, "Keltové"}, {36, "Tattvy"},
          {24, "Animace"}, {0, "Biorytmy"}}},
        {PanelLevyPartner, "PanelLevyPartner", Circle5, "Circle5", Label4, "Label4", "Partner", QStringLiteral("\u26AD"),
         Panel7, "Panel7",
         {{12, "Sumář"}, {11, "Tabulky poloh"}, {10, "Aspekty"}, {13, "Kombinovaný"}, {14, "Kompozit"},
          {15, "Prohodit osoby"}, {32, "Výklady"}}},
        {PanelLevyTranzit, "PanelLevyTranzit", Circle6, "Circle6", Label5, "Label5", "Tranzit", QStringLiteral("\u21BB"),
         Panel8, "Panel8",
         {{16, "Sumář"}, {17, "Tabulky poloh"}, {18, "Aspekty"}, {26, "Aspekty za období"}, {37, "Tattvy"},
          {33, "Výklady"}, {25, "Sekundární direkce"}}},
        {PanelLevyNastav, "PanelLevyNastav", Circle7, "Circle7", Label6, "Label6", "Nastavení", QStringLiteral("\u2699"),
         Panel5, "Panel5",
         {{1, "Nastavení programu"}, {20, "Astrologická nastavení"}, {22, "Kresba horoskopu"}, {7, "Výběr objektů"},
          {5, "Nastavení orbisů"}, {2, "Databáze osob"}, {3, "Databáze míst"}, {4, "Státy a časové změny"},
          {29, "Editace astro výkladů"}, {34, "Editace num. výkladů"}, {-1, "Symbolika stupňů"}}},
    };
    // Each section gets a title row and a content widget holding its column of buttons. The
    // content is hidden, so every section starts closed and shows only its title.
    for (Sec& s : secs) {
        s.section = new TSection(s.name, PanelLevy);
        FillTitleRow(s.section, s.disc, s.title, s.discName, s.titleName, s.text, s.icon);
        s.content = Named(new QWidget(s.section), s.contentName);
        auto* buttons = Column(s.content, 0, 1);
        buttons->setContentsMargins(6, 0, 6, 2);
        for (const auto& [number, text] : s.buttons) {
            // Number 0 gives "CornerButtonBio" and -1 gives "CornerSymbol"; these two are kept in
            // their own members rather than in the array.
            QString name = number > 0 ? QStringLiteral("CornerButton%1").arg(number)
                                      : QString::fromLatin1(number == 0 ? "CornerButtonBio" : "CornerSymbol");
            auto* b = new QPushButton(QString::fromUtf8(text), s.content);
            b->setObjectName(name);
            // The style sheet set on PanelLevy below selects buttons by this property,
            // left-aligning their text and padding them, and does not touch other buttons.
            b->setProperty("sectionButton", true);
            b->setFixedHeight(22);
            buttons->addWidget(b);
            if (number > 0) CornerButton[number] = b;
            else if (number == 0) CornerButtonBio = b;
            else CornerSymbol = b;
        }
        buttons->addStretch(1);
        s.section->Layout->addWidget(s.content, 1);
        s.content->hide();
        col->addWidget(s.section);
    }
    col->addStretch(1);
    // Every section animation gets its own name: FloatAnimation1 to 4 on the left, and 5 to 7 on
    // the right panel.
    PanelLevyNativita->Animation->setObjectName("FloatAnimation1");
    PanelLevyPartner->Animation->setObjectName("FloatAnimation2");
    PanelLevyTranzit->Animation->setObjectName("FloatAnimation3");
    PanelLevyNastav->Animation->setObjectName("FloatAnimation4");
    PanelLevy->setStyleSheet(QStringLiteral("QPushButton[sectionButton=\"true\"] { text-align: left; padding: 1px 8px; }"));
}

// The right panel's three sections are built one by one because their contents differ: only the
// natal section has the here-and-now row, and only the transit section has the event buttons.
void TForm1::BuildRightPanel(QWidget* parent) {
    PanelPravy = Named(new QWidget(parent), "PanelPravy");
    PanelPravy->setFixedWidth(220);
    PanelPravy->installEventFilter(this);
    Splitter2 = new TSideSplitter("Splitter2", PanelPravy, -1, parent);
    QVBoxLayout* col = SectionColumn(PanelPravy);

    // Natal: here and now, choose a person, the birth data, the person buttons.
    PanelPravyNativita = new TSection("PanelPravyNativita", PanelPravy);
    FillTitleRow(PanelPravyNativita, Circle1, Label7, "Circle1", "Label7", "Nativita (F5)", QStringLiteral("\u2609"));
    PanelPravyNat = Named(new QWidget(PanelPravyNativita), "PanelPravyNat");
    {
        auto* v = Column(PanelPravyNat, 0, 2);
        v->setContentsMargins(4, 0, 4, 2);
        auto* row = new QHBoxLayout();
        row->setSpacing(4);
        // CornerButton[6] is bound to CornerButton6Click in ConnectHandlers. CheckTadyTed is
        // disabled and only shows a state, which FormShow sets through SetCheckTadyTed.
        CornerButton[6] = Button("CornerButton6", "Tady a teď (F8)", PanelPravyNat);
        CheckTadyTed = Named(new QCheckBox(PanelPravyNat), "CheckTadyTed");
        CheckTadyTed->setEnabled(false);
        CheckTadyTed->setChecked(true);
        row->addWidget(CornerButton[6], 1);
        row->addWidget(CheckTadyTed);
        v->addLayout(row);
        // Chart 1 fills FramePravy1, FrameUlozOsoby1 and CornerButton[8]; the partner section
        // below does the same with chart 2.
        AddPersonPart(v, PanelPravyNat, 1, CornerButton[8], "CornerButton8", FramePravy1, FrameUlozOsoby1);
    }
    PanelPravyNativita->Layout->addWidget(PanelPravyNat, 1);

    PanelPravyPartner = new TSection("PanelPravyPartner", PanelPravy);
    FillTitleRow(PanelPravyPartner, Circle2, Label8, "Circle2", "Label8", "Partner (F6)", QStringLiteral("\u26AD"));
    PanelPravyPar = Named(new QWidget(PanelPravyPartner), "PanelPravyPar");
    {
        auto* v = Column(PanelPravyPar, 0, 2);
        v->setContentsMargins(4, 0, 4, 2);
        AddPersonPart(v, PanelPravyPar, 2, CornerButton[9], "CornerButton9", FramePravy2, FrameUlozOsoby2);
    }
    PanelPravyPartner->Layout->addWidget(PanelPravyPar, 1);

    PanelPravyTranzit = new TSection("PanelPravyTranzit", PanelPravy);
    FillTitleRow(PanelPravyTranzit, Circle3, Label9, "Circle3", "Label9", "Tranzit (F7)", QStringLiteral("\u21BB"));
    PanelPravyTran = Named(new QWidget(PanelPravyTranzit), "PanelPravyTran");
    {
        auto* v = Column(PanelPravyTran, 0, 2);
        v->setContentsMargins(4, 0, 4, 2);
        // The transit frame, chart 3, has no person buttons; FormShow also hides its
        // time-not-given box and its sex row.
        FramePravy3 = new TFramePravy(3, PanelPravyTran);
        v->addWidget(FramePravy3);
        // The events' label and buttons stand in the frame's own margins, in line with its
        // buttons, one a row: two of their captions do not fit side by side.
        auto* events = new QVBoxLayout();
        events->setContentsMargins(2, 0, 2, 0);
        events->setSpacing(1);
        Label10 = Named(new QLabel(QStringLiteral("Události:"), PanelPravyTran), "Label10");
        events->addWidget(Label10);
        ButtEventOpen = Button("ButtEventOpen", "Vybrat událost", PanelPravyTran);
        ButtEventSave = Button("ButtEventSave", "Uložit událost", PanelPravyTran);
        ButtEventSaveAs = Button("ButtEventSaveAs", "Uložit jako novou", PanelPravyTran);
        ButtEventDelete = Button("ButtEventDelete", "Smazat událost", PanelPravyTran);
        ButtEventDetail = Button("ButtEventDetail", "Detail události", PanelPravyTran);
        // The buttons stack in this order, one per row.
        for (QPushButton* b : {ButtEventOpen, ButtEventSave, ButtEventSaveAs, ButtEventDelete, ButtEventDetail})
            events->addWidget(b);
        v->addLayout(events);
        v->addStretch(1);
    }
    PanelPravyTranzit->Layout->addWidget(PanelPravyTran, 1);

    // The person-button frames repeat their children's names, CornerButton13 to CornerButton18,
    // and ControlFinder keeps only the first control of a name. Marking every frame as a scope
    // keeps a search from the window from reaching one frame's button in place of the other's; a
    // path such as "FrameUlozOsoby2/CornerButton13" reaches it.
    for (QWidget* f : {static_cast<QWidget*>(FramePravy1), static_cast<QWidget*>(FramePravy2),
                       static_cast<QWidget*>(FramePravy3), static_cast<QWidget*>(FrameUlozOsoby1),
                       static_cast<QWidget*>(FrameUlozOsoby2)})
        MarkControlScope(f);
    for (TSection* s : {PanelPravyNativita, PanelPravyPartner, PanelPravyTranzit}) col->addWidget(s);
    // As on the left panel, every right section starts closed.
    for (QWidget* c : {PanelPravyNat, PanelPravyPar, PanelPravyTran}) c->hide();
    col->addStretch(1);
    PanelPravyNativita->Animation->setObjectName("FloatAnimation5");
    PanelPravyPartner->Animation->setObjectName("FloatAnimation6");
    PanelPravyTranzit->Animation->setObjectName("FloatAnimation7");
    // The timer's parent is the window; it is created here and not started.
    TimerTadyTed = Named(new QTimer(this), "TimerTadyTed");
}

// The centre holds the wheel image with a 7-pixel margin and is never narrower than 300 pixels.
// The image is given the window itself as well as Panel1 as its parent, and Panel1's events go
// through the window's event filter.
void TForm1::BuildCentre(QWidget* parent) {
    Panel1 = Named(new QWidget(parent), "Panel1");
    Panel1->setMinimumWidth(300);
    Panel1->installEventFilter(this);
    auto* l = Column(Panel1, 7);
    Image1 = new TWheelImage(this, Panel1);
    l->addWidget(Image1);
}

// The person, place and event lists share one shape, built from the table below. Each panel starts
// at 220 by 300 pixels.
void TForm1::BuildPopups() {
    // Persons, places and events: a search edit, a one-column list, a close button.
    struct List {
        QFrame*& panel;
        const char* name;
        QLineEdit*& search;
        const char* searchName;
        const char* prompt;
        QListView*& grid;
        const char* gridName;
        QPushButton*& close;
        const char* closeName;
        QPushButton*& ok;
        const char* okName;
    };
    List lists[] = {
        {PanelOsoby, "PanelOsoby", SearchOsoba, "SearchOsoba", "Najdi osobu", GridOsobyPopup, "GridOsobyPopup",
         ButtonOsobyClose, "ButtonOsobyClose", Button1, "Button1"},
        {PanelMista, "PanelMista", SearchMistaPopup, "SearchMistaPopup", "Najdi místo", GridMistaPopup,
         "GridMistaPopup", ButtonMistaClose, "ButtonMistaClose", ButtonOKMisto, "ButtonOKMisto"},
        {PanelEvent, "PanelEvent", SearchEvent, "SearchEvent", "Najdi událost", GridEvent, "GridEvent", Button6,
         "Button6", ButtOKEvent, "ButtOKEvent"},
    };
    // Only the search edit, the list and the close button go into the column; the OK button is
    // created hidden. The list takes the stretch and never shrinks below 210 by 215, and
    // NoEditTriggers stops a click from editing an item.
    for (List& p : lists) {
        p.panel = Floating(p.name, Panel1);
        p.panel->resize(220, 300);
        auto* v = Column(p.panel, 5, 4);
        p.search = Named(new QLineEdit(p.panel), p.searchName);
        p.search->setPlaceholderText(QString::fromUtf8(p.prompt));
        p.search->setClearButtonEnabled(true);
        p.grid = Named(new QListView(p.panel), p.gridName);
        p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p.grid->setMinimumSize(210, 215);
        p.close = Button(p.closeName, "Zavřít", p.panel);
        p.ok = Button(p.okName, "OK", p.panel);
        p.ok->hide();
        v->addWidget(p.search);
        v->addWidget(p.grid, 1);
        v->addWidget(p.close);
    }

    // Aspects are shown in two columns. ShowAspectFlagsHook, set in the window's constructor,
    // checks item n - 1 for aspect n.
    PanelAspekty = Floating("PanelAspekty", Panel1);
    {
        auto* v = Column(PanelAspekty, 5, 4);
        CheckAspekty = new TCheckGroup("CheckAspekty", PanelAspekty);
        CheckAspekty->setTitle(QStringLiteral("Počítat aspekty"));
        CheckAspekty->SetColumns(2);
        Button2 = Button("Button2", "Zavřít", PanelAspekty);
        v->addWidget(CheckAspekty);
        v->addWidget(Button2);
    }
    PanelObjekty = Floating("PanelObjekty", Panel1);
    {
        auto* v = Column(PanelObjekty, 5, 4);
        CheckObjekty = new TCheckGroup("CheckObjekty", PanelObjekty);
        CheckObjekty->setTitle(QStringLiteral("Počítat objekty"));
        ButtonObjekty = Button("ButtonObjekty", "Zavřít", PanelObjekty);
        v->addWidget(CheckObjekty);
        v->addWidget(ButtonObjekty);
    }
    // Each choice panel is paired with its close button; ConnectHandlers also hides the panel when
    // that button is clicked.
    ClosesLikeAPopup(PanelAspekty, Button2);
    ClosesLikeAPopup(PanelObjekty, ButtonObjekty);
    // The saved notice keeps a fixed 220 by 60 pixels. ShowSavedNotice uses this width to line the
    // notice up with Panel1's right edge: x = Panel1 width − 220.
    PanelUlozeno = Named(new FadingNotice(Panel1), "PanelUlozeno");
    PanelUlozeno->setWordWrap(true);
    PanelUlozeno->setAlignment(Qt::AlignCenter);
    PanelUlozeno->setFrameShape(QFrame::StyledPanel);
    PanelUlozeno->setAutoFillBackground(true);
    PanelUlozeno->setFixedSize(220, 60);
    PanelUlozeno->hide();
}

// The three settings panels float over the centre like the popups. heading bolds a label by
// copying its font, changing the copy and setting it back.
void TForm1::BuildSettingsPanels() {
    auto label = [](const char* name, const char* text, QWidget* parent) {
        return Named(new QLabel(QString::fromUtf8(text), parent), name);
    };
    auto check = [](const char* name, const char* text, QWidget* parent) {
        return Named(new QCheckBox(QString::fromUtf8(text), parent), name);
    };
    auto heading = [](QLabel* l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };

    PanelProgram = Floating("PanelProgram", Panel1);
    {
        auto* v = Column(PanelProgram, 8, 4);
        Label15 = heading(label("Label15", "Nastavení programu", PanelProgram));
        ComboStat = Named(new QComboBox(PanelProgram), "ComboStat");
        ComboStat->addItems({QStringLiteral("Čeština"), QStringLiteral("Slovenčina"), QStringLiteral("English")});
        Label2 = label("Label2", "Vzhled:", PanelProgram);
        ComboVzhled = Named(new QComboBox(PanelProgram), "ComboVzhled");
        ComboVzhled->addItems({QStringLiteral("Elegantní"), QStringLiteral("Světlý"), QStringLiteral("Středně šedý"),
                               QStringLiteral("Tmavý"), QStringLiteral("Základní")});
        ButtonZavriNastaveni = Button("ButtonZavriNastaveni", "Zavřít", PanelProgram);
        for (QWidget* w : std::initializer_list<QWidget*>{Label15, ComboStat, Label2, ComboVzhled, ButtonZavriNastaveni})
            v->addWidget(w);
    }

    PanelAstrologie = Floating("PanelAstrologie", Panel1);
    {
        auto* v = Column(PanelAstrologie, 8, 4);
        Label16 = heading(label("Label16", "Astrologická nastavení", PanelAstrologie));
        CheckBox1 = check("CheckBox1", "Délka 0–360° bez znamení", PanelAstrologie);
        CheckBox2 = check("CheckBox2", "Stupně desetinným číslem", PanelAstrologie);
        CheckDenNoc = check("CheckDenNoc", "Arabské body v noci obráceně", PanelAstrologie);
        auto* g = new QGridLayout();
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(4);
        Label17 = label("Label17", "Systém domů", PanelAstrologie);
        ComboNastavDomy = Named(new QComboBox(PanelAstrologie), "ComboNastavDomy");
        Label18 = label("Label18", "Nad 66° šířky", PanelAstrologie);
        ComboNastavDomyKruh = Named(new QComboBox(PanelAstrologie), "ComboNastavDomyKruh");
        Label19 = heading(label("Label19", "Vládci znamení", PanelAstrologie));
        Label20 = label("Label20", "Znamení", PanelAstrologie);
        ComboZnameniVladce = Named(new QComboBox(PanelAstrologie), "ComboZnameniVladce");
        Label21 = label("Label21", "Vládce", PanelAstrologie);
        ComboVladce = Named(new QComboBox(PanelAstrologie), "ComboVladce");
        // Each of these combos is sized for at least 12 characters rather than for its items, so a
        // combo with no items yet keeps a usable width.
        for (QComboBox* c : {ComboNastavDomy, ComboNastavDomyKruh, ComboZnameniVladce, ComboVladce}) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(12);
        }
        g->addWidget(Label17, 0, 0);
        g->addWidget(ComboNastavDomy, 0, 1);
        g->addWidget(Label18, 1, 0);
        g->addWidget(ComboNastavDomyKruh, 1, 1);
        // The rulers' heading spans both grid columns, over the sign and ruler rows.
        g->addWidget(Label19, 2, 0, 1, 2);
        g->addWidget(Label20, 3, 0);
        g->addWidget(ComboZnameniVladce, 3, 1);
        g->addWidget(Label21, 4, 0);
        g->addWidget(ComboVladce, 4, 1);
        // The two radio buttons share the group box as their parent, which makes them exclusive.
        RadioOrientace1 = Named(new QGroupBox(QStringLiteral("Orientace horoskopu"), PanelAstrologie), "RadioOrientace1");
        auto* r = new QHBoxLayout(RadioOrientace1);
        RadioOrientace1Item[0] = Named(new QRadioButton(QStringLiteral("ASC - DSC"), RadioOrientace1), "RadioOrientace1Item0");
        RadioOrientace1Item[1] = Named(new QRadioButton(QStringLiteral("BE - VA"), RadioOrientace1), "RadioOrientace1Item1");
        r->addWidget(RadioOrientace1Item[0]);
        r->addWidget(RadioOrientace1Item[1]);
        CheckSider = check("CheckSider", "Siderický zvěrokruh", PanelAstrologie);
        auto* spring = new QHBoxLayout();
        Label11 = label("Label11", "Rok jarního bodu", PanelAstrologie);
        SpinBoxJaro = Named(new QSpinBox(PanelAstrologie), "SpinBoxJaro");
        // The spin box accepts 1 to 1000 and starts at 221.
        SpinBoxJaro->setRange(1, 1000);
        SpinBoxJaro->setValue(221);
        spring->addWidget(Label11, 1);
        spring->addWidget(SpinBoxJaro);
        Button3 = Button("Button3", "Zavřít", PanelAstrologie);
        v->addWidget(Label16);
        v->addWidget(CheckBox1);
        v->addWidget(CheckBox2);
        v->addWidget(CheckDenNoc);
        v->addLayout(g);
        v->addWidget(RadioOrientace1);
        v->addWidget(CheckSider);
        v->addLayout(spring);
        v->addWidget(Button3);
    }

    PanelKresli = Floating("PanelKresli", Panel1);
    {
        auto* v = Column(PanelKresli, 8, 4);
        Label22 = heading(label("Label22", "Kresba horoskopu", PanelKresli));
        CheckDekany = check("CheckDekany", "Vládci dekanů", PanelKresli);
        Label24 = label("Label24", "Velikost objektů", PanelKresli);
        TrackBar1 = Named(new QSlider(Qt::Horizontal, PanelKresli), "TrackBar1");
        // The slider's range is 5 to 15, and it starts at 10, in the middle.
        TrackBar1->setRange(5, 15);
        TrackBar1->setValue(10);
        CheckBox7 = check("CheckBox7", "Texty v záhlaví", PanelKresli);
        CheckBox5 = check("CheckBox5", "Aspekty objektu pod myší", PanelKresli);
        CheckBox4 = check("CheckBox4", "Šířka čáry podle přesnosti", PanelKresli);
        CheckBox6 = check("CheckBox6", "Jen u objektu pod myší", PanelKresli);
        CheckAspektSymbol = check("CheckAspektSymbol", "Symboly aspektů", PanelKresli);
        CheckAspektSymbolMys = check("CheckAspektSymbolMys", "Jen u objektu pod myší", PanelKresli);
        CheckBox8 = check("CheckBox8", "Vnitřní kruh s domy", PanelKresli);
        Button7 = Button("Button7", "Barvy", PanelKresli);
        Button5 = Button("Button5", "Zavřít", PanelKresli);
        // An indented box is pushed 18 pixels to the right, below the box placed before it, on a
        // row of its own.
        auto indent = [&](QCheckBox* c) {
            auto* h = new QHBoxLayout();
            h->addSpacing(18);
            h->addWidget(c, 1);
            v->addLayout(h);
        };
        v->addWidget(Label22);
        v->addWidget(CheckDekany);
        v->addWidget(Label24);
        v->addWidget(TrackBar1);
        v->addWidget(CheckBox7);
        v->addWidget(CheckBox5);
        v->addWidget(CheckBox4);
        indent(CheckBox6);
        v->addWidget(CheckAspektSymbol);
        indent(CheckAspektSymbolMys);
        v->addWidget(CheckBox8);
        v->addWidget(Button7);
        v->addWidget(Button5);
    }
    // The settings panels are paired with their close buttons in the same way as the choice
    // panels.
    ClosesLikeAPopup(PanelProgram, ButtonZavriNastaveni);
    ClosesLikeAPopup(PanelAstrologie, Button3);
    ClosesLikeAPopup(PanelKresli, Button5);
}

// A bar 30 pixels high holding seven value labels, each at least 40 pixels wide.
void TForm1::BuildStatusBar(QWidget* parent) {
    PanelStatus = Named(new QWidget(parent), "PanelStatus");
    PanelStatus->setFixedHeight(30);
    auto* row = new QHBoxLayout(PanelStatus);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(8);
    // The values take the width their texts need; the strength text, the longest,
    // takes the rest, so it is not cut while the bar has room.
    auto status = [&](const char* name) {
        auto* l = Named(new QLabel(PanelStatus), name);
        l->setMinimumWidth(40);
        // Comparing through string_view matches the name's characters, not the pointer, so only
        // the label named "StatusSila" gets stretch 1.
        row->addWidget(l, std::string_view(name) == "StatusSila" ? 1 : 0);
        return l;
    };
    // The labels stand left to right in this order, with the strength label last, taking the
    // leftover width.
    StatusObjekt1 = status("StatusObjekt1");
    StatusDelka = status("StatusDelka");
    StatusDeklinace = status("StatusDeklinace");
    StatusSirka = status("StatusSirka");
    StatusSmer = status("StatusSmer");
    StatusRychlost = status("StatusRychlost");
    StatusSila = status("StatusSila");
}
