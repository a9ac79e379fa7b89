// The main window: its frame, start-up halves, close, the wheel picture and the status bar.
#include "shell/Hlavni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "shell/Program.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Zone.h"
#include "ui/Handler.h"
#include "wheel/Kresli.h"

TForm1* Form1 = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* StatusLabel(QWidget* parent, const char* name, QHBoxLayout* row) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(60);
    row->addWidget(l, 1);
    return l;
}

}  // namespace

// ---- the wheel picture --------------------------------------------------------------

TWheelImage::TWheelImage(TForm1* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("Image1");
    setMouseTracking(true);
    setMinimumSize(300, 300);
}

void TWheelImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!image.isNull()) p.drawImage(QPointF(0, 0), image);
}

void TWheelImage::resizeEvent(QResizeEvent*) {
    RunHandler([&] { form_->Image1Resize(); }, this);
}

void TWheelImage::mouseMoveEvent(QMouseEvent* e) {
    RunHandler([&] { form_->Image1MouseMove(e->position().x(), e->position().y()); }, this);
}

void TWheelImage::mouseReleaseEvent(QMouseEvent*) {
    // The object detail window comes with the interpretation windows.
}

// ---- the window ---------------------------------------------------------------------

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle("Orbelun");
    resize(1200, 800);
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel2 = new QWidget(central);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedHeight(36);
    auto* top = new QHBoxLayout(Panel2);
    top->setContentsMargins(2, 2, 2, 2);
    auto* buttLevy = new QPushButton("\u25C0", Panel2);
    buttLevy->setObjectName("ButtLevy");
    buttLevy->setFixedWidth(40);
    auto* buttPravy = new QPushButton("\u25B6", Panel2);
    buttPravy->setObjectName("ButtPravy");
    buttPravy->setFixedWidth(40);
    top->addWidget(buttLevy);
    top->addStretch(1);
    top->addWidget(buttPravy);
    outer->addWidget(Panel2);

    auto* middle = new QHBoxLayout();
    middle->setSpacing(0);
    PanelLevy = new QWidget(central);
    PanelLevy->setObjectName("PanelLevy");
    PanelLevy->setFixedWidth(220);
    new QVBoxLayout(PanelLevy);
    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    auto* centreLayout = new QVBoxLayout(Panel1);
    centreLayout->setContentsMargins(7, 7, 7, 7);
    Image1 = new TWheelImage(this, Panel1);
    centreLayout->addWidget(Image1);
    PanelPravy = new QWidget(central);
    PanelPravy->setObjectName("PanelPravy");
    PanelPravy->setFixedWidth(220);
    auto* right = new QVBoxLayout(PanelPravy);
    LabelCaption = new QLabel(PanelPravy);
    LabelCaption->setObjectName("LabelCaption");
    LabelCaption->setWordWrap(true);
    right->addWidget(LabelCaption);
    static const char* const names[6] = {"LabelJmenoNativita", "LabelJDNativita", "LabelZonaNativita",
                                         "LabelMistoNativita", "LabelSouradniceNativita", "LabelDatum"};
    for (int k = 1; k <= 3; ++k) {
        auto* frame = new QWidget(PanelPravy);
        frame->setObjectName(QString("FramePravy%1").arg(k));
        auto* fl = new QVBoxLayout(frame);
        fl->setContentsMargins(0, 4, 0, 4);
        for (int i = 0; i < 6; ++i) {
            auto* l = new QLabel(frame);
            l->setObjectName(names[i]);
            l->setWordWrap(true);
            fl->addWidget(l);
            panelLabels_[k][i] = l;
        }
        right->addWidget(frame);
        frame->setVisible(k == 1);
    }
    right->addStretch(1);
    middle->addWidget(PanelLevy);
    middle->addWidget(Panel1, 1);
    middle->addWidget(PanelPravy);
    outer->addLayout(middle, 1);

    PanelStatus = new QWidget(central);
    PanelStatus->setObjectName("PanelStatus");
    PanelStatus->setFixedHeight(30);
    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(6, 0, 6, 0);
    StatusObjekt1 = StatusLabel(PanelStatus, "StatusObjekt1", status);
    StatusDelka = StatusLabel(PanelStatus, "StatusDelka", status);
    StatusDeklinace = StatusLabel(PanelStatus, "StatusDeklinace", status);
    StatusSirka = StatusLabel(PanelStatus, "StatusSirka", status);
    StatusSmer = StatusLabel(PanelStatus, "StatusSmer", status);
    StatusRychlost = StatusLabel(PanelStatus, "StatusRychlost", status);
    StatusSila = StatusLabel(PanelStatus, "StatusSila", status);
    outer->addWidget(PanelStatus);
    setCentralWidget(central);

    // A side panel collapses to 0 and re-opens at its stored width (230 when that is 10 or less).
    auto toggle = [this](QWidget* panel, const char* key) {
        RunHandler([&] {
            if (panel->width() > 0) {
                WriteSetting(key, std::to_string(RoundHalfEvenInt(panel->width())));
                panel->setFixedWidth(0);
            } else {
                int w = ReadIntSetting(key, 220);
                panel->setFixedWidth(w <= 10 ? 230 : w);
            }
        }, this);
    };
    connect(buttLevy, &QPushButton::clicked, this, [=, this] { toggle(PanelLevy, "PanelLevy"); });
    connect(buttPravy, &QPushButton::clicked, this, [=, this] { toggle(PanelPravy, "PanelPravy"); });

    PanelsChangedHook = [this] { RefreshPanels(); };
    StatusChangedHook = [this] { ShowStatus(); };
    Form1 = this;
    RunHandler([&] { FormCreate(); }, this);
}

TForm1::~TForm1() {
    PanelsChangedHook = nullptr;
    StatusChangedHook = nullptr;
    SetWheelTarget(nullptr, {});
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
    DataFolder = QDir::homePath().toStdString() + "/OB4/";
    bool restored = false;
    if (OpenDatabases(restored) != StartupOutcome::Ready) return;

    // The language-dependent lists of the main window and the summary texts.
    ApplyLanguageTableOrderHook = [] {
        if (DB.TableStat && DB.TableStat->hasField(StateNameField)) DB.TableStat->setOrder({StateNameField});
        if (DB.TableMista && DB.TableMista->hasField(PlaceNameField)) DB.TableMista->setOrder({PlaceNameField});
    };
    ApplyLanguageMainWindowHook = [] {
        if (AppReady) {
            FillBodySlotNames();
            FillObjectCheckList();
        }
    };
    ApplyLanguageSumTextsHook = [] { LoadSumTexts(); };

    ApplyVisualStyle();
    if (restored) TellRestored();
    MigrateOldColourKeys();
    created_ = true;
}

void TForm1::ApplyVisualStyle() {
    const std::string v = ReadSetting("vzhled", "0");
    // Style 0, the default, is the built-in look like style 4; 1 to 3 are style files.
    if (v == "0" || v == "4") {
        qApp->setStyleSheet(QString());
        return;
    }
    const QString file = Q(DataFolder + "style/s" + v + ".s");
    QFile f(file);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
    } else if (AppReady) {
        ShowNotice(GetPhrase(1186));  // "style file not found"
    }
}

void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shown_ || !created_) return;
    shown_ = true;
    RunHandler([&] { FormShow(); }, this);
}

void TForm1::FormShow() {
    PersonLoaded = false;
    StartupDone = false;
    PanelLevy->setFixedWidth(std::max(0, ReadIntSetting("PanelLevy", 220)));
    PanelPravy->setFixedWidth(std::max(0, ReadIntSetting("PanelPravy", 220)));
    LoadOrbTable(&DB.personal);
    LanguageIndex = static_cast<Byte>(std::clamp(ReadIntSetting("jazyk", 0), 0, 255));
    LastAppliedLanguage = LanguageIndex;
    ApplyLanguage();
    CurrentYear = QDate::currentDate().year();
    EditorOpenFlags[2] = false;
    AppReady = true;
    PlaceSyncEnabled = true;
    LCFromPerson = false;
    LoadAspectShowFlags();
    LoadObjectShowFlags();
    LoadSignRulers();
    InitFixedStarPositions();
    TempPersonId = 0;
    SaveNoticeEnabled = true;
    LoadAsteroids(&DB.program);
    for (int n = 1; n <= kBodySlots; ++n) BodySlots[n].Cislo = ReadIntSetting(keys::Objekt(n));
    FollowMainWindowZoneTables();
    CountBodies();
    FillBodySlotNames();
    FillObjectCheckList();
    CurrentChartSlot = kNowSlot;
    MainControls.CheckTadyTed = true;
    SetWheelPicture();  // SetSlotToNow draws the first chart
    SetSlotToNow(true);
    EditorOpenFlags[1] = false;
    for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
    DegreesDecimal = ReadBoolSetting("StupneDecimal", false);
    FramePravy[1].CheckKresliAspekty = ReadBoolSetting("KreslitAspekty0", true);
    FramePravy[1].CheckBox1 = ReadBoolSetting("AspektDum0", true);
    RefreshPanels();
    StartupDone = true;
    DataUpdatePending = false;
    if (!HasPhrase(1455)) {
        // The phrase table is older than the program: end so that the update can finish.
        DataUpdatePending = true;
        DialogText = "Program nyní bude ukončen, aby mohla být dokončena jeho aktualizace.";
        DialogMode = 2;
        if (!FrmDotaz) FrmDotaz = new TFrmDotaz(this);
        FrmDotaz->ShowModal();
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void TForm1::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        RunHandler([&] { FormClose(); }, this);
        e->accept();
        MainWindowClosed();
        return;
    }
    e->accept();
}

void TForm1::FormClose() {
    if (!created_) return;
    if (PanelLevy->width() > 9) WriteSetting("PanelLevy", std::to_string(RoundHalfEvenInt(PanelLevy->width())));
    if (PanelPravy->width() > 9) WriteSetting("PanelPravy", std::to_string(RoundHalfEvenInt(PanelPravy->width())));
    TellCloseFailures(CloseDatabases());
}

void TForm1::Image1Resize() {
    SetWheelPicture();
    if (AppReady) DrawChartWheel();
}

void TForm1::SetWheelPicture() {
    const double dpr = Image1->devicePixelRatioF();
    WheelPicture pic;
    pic.width = Image1->width();
    pic.height = Image1->height();
    pic.scale = dpr > 0 ? dpr : 1;
    pic.panelWidth = Panel1->width();
    pic.panelHeight = Panel1->height();
    SetWheelTarget(&Image1->image, pic, [this] { Image1->update(); });
}

void TForm1::ShowStatus() {
    // The lasting message takes the whole bar while nothing is hovered.
    const bool notice = StatusBar.StatusObjekt1.empty() && !StatusNotice.empty();
    for (QLabel* l : {StatusDelka, StatusDeklinace, StatusSirka, StatusSmer, StatusRychlost, StatusSila})
        l->setVisible(!notice);
    StatusObjekt1->setText(Q(notice ? StatusNotice : StatusBar.StatusObjekt1));
    StatusDelka->setText(Q(StatusBar.StatusDelka));
    StatusDeklinace->setText(Q(StatusBar.StatusDeklinace));
    StatusSirka->setText(Q(StatusBar.StatusSirka));
    StatusSmer->setText(Q(StatusBar.StatusSmer));
    StatusRychlost->setText(Q(StatusBar.StatusRychlost));
    StatusSila->setText(Q(StatusBar.StatusSila));
}

void TForm1::Image1MouseMove(double x, double y) {
    StatusBar = StatusTexts{};
    HoverObject = 0;
    const int inner = std::min<int>(CurrentChartSlot, kNatalSlot);
    const double half = CuspLabelSize / 2.0;
    auto cuspHit = [&](int slot, int base) {
        if (!(ShowHouses[slot] && HousesValid[slot])) return false;
        for (int c = 1; c <= 12; ++c) {
            if (std::fabs(x - CuspPoints[slot][c].x) <= half && std::fabs(y - CuspPoints[slot][c].y) <= half) {
                HoverObject = static_cast<Byte>(base + c);
                ShowCuspStatus();
                return true;
            }
        }
        return false;
    };
    auto glyphHit = [&](int slot, int base) {
        for (int b = 1; b <= kBodySlots; ++b) {
            if (!IsObjectInSlot(BodySlots[b].Cislo, slot)) continue;
            const WheelPoint& g = GlyphPositions[slot][b];
            if (g.x <= x && x <= g.x + GlyphSize && g.y <= y && y <= g.y + GlyphSize) {
                HoverObject = static_cast<Byte>(base + b);
                StatusBar = StatusTexts{};
                StatusBar.StatusObjekt1 = BodySlots[b].Nazev;
                ShowBodyStatus();
                return true;
            }
        }
        return false;
    };
    const bool outer = CurrentChartSlot == kPartnerSlot || CurrentChartSlot == kTransitSlot;
    bool cusp = cuspHit(inner, kCuspBase);
    if (!cusp && outer) cusp = cuspHit(CurrentChartSlot, kHoverOuter + kCuspBase);
    if (!cusp) {
        if (outer) glyphHit(CurrentChartSlot, kHoverOuter);
        glyphHit(inner, 0);
    }
    ShowStatus();
    if (ReadBoolSetting("MysAspekt", true) && HoverObject != lastHover_) {
        lastHover_ = HoverObject;
        DrawChartWheel();
    }
}

void TForm1::RefreshPanels() {
    LabelCaption->setText(Q(ChartCaption()));
    for (int k = 1; k <= 3; ++k) {
        const ChartPanel& p = FramePravy[k];
        panelLabels_[k][0]->setText(Q(p.LabelJmenoNativita));
        panelLabels_[k][1]->setText(Q(p.LabelJDNativita));
        panelLabels_[k][2]->setText(Q(p.LabelZonaNativita));
        panelLabels_[k][3]->setText(Q(p.LabelMistoNativita));
        panelLabels_[k][4]->setText(Q(p.LabelSouradniceNativita));
        panelLabels_[k][5]->setText(p.DateTimeEmpty ? QString() : Q(FormatDateTimeShort(p.DateNativita, p.TimeNativita)));
        panelLabels_[k][0]->parentWidget()->setVisible(k == PanelOfSlot(CurrentChartSlot));
    }
}
