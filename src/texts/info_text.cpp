// The about box and the tips window.
#include "texts/InfoText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Openers.h"
#include "ui/Files.h"
#include "ui/Handler.h"
#include "ui/richtext/Document.h"
#include "ui/richtext/RichEditor.h"

// The single about/tips window, shared by both modes.
TFrmInfoText* FrmInfoText = nullptr;

#ifndef ORBELUN_VERSION
#error "ORBELUN_VERSION: the build names the program's version"
#endif

// The version comes from the build macro; the #error above stops the build when the macro is not
// defined.
QString ProgramVersion() { return QStringLiteral(ORBELUN_VERSION); }

namespace {

// GetPhrase returns std::string, which this wraps as a QString for the Qt calls.
QString Phrase(int n) { return QString::fromStdString(GetPhrase(n)); }

// The paper of the about box and the tips: a light tile drawn here, repeated over the page.
QPixmap BackgroundTile() {
    // A 96 by 96 tile filled with a warm off-white; the editor repeats it as its background.
    QPixmap tile(96, 96);
    tile.fill(QColor(0xFB, 0xF8, 0xF1));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A few faint stars, placed so that neighbouring tiles join without a seam.
    const QPointF stars[] = {{12, 18}, {58, 9}, {81, 47}, {33, 63}, {70, 86}, {5, 79}};
    const double radius[] = {1.6, 1.0, 1.3, 0.9, 1.5, 1.1};
    for (int i = 0; i < 6; ++i) {
        // The brush is semi-transparent (alpha 150), so the stars stay faint on the paper colour.
        p.setBrush(QColor(0xC9, 0xBE, 0xA4, 150));
        p.drawEllipse(stars[i], radius[i], radius[i]);
    }
    return tile;
}

// The pieces the about text is built from, at the end of the document.
class AboutWriter {
public:
    // The cursor starts at the end of the document, so every call below appends after the existing
    // text.
    explicit AboutWriter(richtext::RichEditor* e) : editor_(e), cursor_(e->document()) {
        cursor_.movePosition(QTextCursor::End);
    }
    void Heading(const QString& text) {
        // An 18-point bold run followed by two block breaks, which leaves an empty line under the
        // heading.
        Run(text, 18, true);
        Break();
        Break();
    }
    // An 11-point bold run with a trailing space, so the text that follows continues on the same
    // line.
    void Label(const QString& text) { Run(text + QStringLiteral(" "), 11, true); }
    // Size 0 makes Plain use the editor's default font size.
    void Text(const QString& text) { Run(text, 0, false); }
    // A link is never broken over two lines: its spaces do not break, nor
    // does a line end after its slashes or hyphens.
    void Link(const QString& text, const QString& href) {
        QTextCharFormat f = Plain(0, false);
        f.setAnchor(true);
        f.setAnchorHref(href);
        f.setForeground(QColor(0x1A, 0x4F, 0xA0));
        f.setFontUnderline(true);
        QString kept;
        // Example: "CC BY 4.0" becomes "CC", no-break space, "BY", no-break space, "4.0". In
        // "iana.org/time-zones", a word joiner follows the slash and the hyphen. Only the shown
        // text changes; the href stays as given.
        for (const QChar ch : text) {
            if (ch == u' ') {
                kept += QChar(0x00A0);  // no-break space
                continue;
            }
            kept += ch;
            if (ch == u'/' || ch == u'-') kept += QChar(0x2060);  // word joiner
        }
        cursor_.insertText(kept, f);
    }
    void Break() { cursor_.insertBlock(); }
    // AddRule inserts the rule through the editor and not through this cursor, so the cursor is
    // moved to the end again to keep appending after the rule.
    void Rule() { editor_->AddRule(Qt::black, 1); cursor_.movePosition(QTextCursor::End); }

private:
    QTextCharFormat Plain(double size, bool bold) {
        QTextCharFormat f;
        f.setFontFamilies({richtext::DefaultFontFamily()});
        // Any size of 0 or below falls back to the editor's default, as Text relies on.
        f.setFontPointSize(size > 0 ? size : editor_->DefaultFontSize());
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        f.setForeground(Qt::black);
        return f;
    }
    void Run(const QString& text, double size, bool bold) { cursor_.insertText(text, Plain(size, bold)); }

    richtext::RichEditor* editor_;
    QTextCursor cursor_;
};

// The words of the about box in one language.
struct AboutWords {
    // Filled through QString::arg with ProgramVersion in AboutHeading.
    const char* heading;  // "%1" is the version
    const char* programLabel;
    const char* program;
    const char* dataLabel;
    const char* places;
    const char* zones;
    const char* asteroids;
    const char* map;
    const char* picture;
    const char* librariesLabel;
    const char* licence;       // "licence" before a licence's name
    const char* publicDomain;  // a work free of rights
};

// One entry per language index 0 to 2. Callers clamp the index, so these three entries are always
// enough.
const AboutWords kWords[3] = {
    {"Orbelun, verze %1", "Program:",
     "Orbelun počítá a kreslí horoskopy: polohy Slunce, Měsíce, planet, uzlů, asteroidů, arabských bodů a stálic, "
     "domy v šestnácti systémech, aspekty a paralely, horoskop i dvojitý horoskop. Nabízí rozbory, hledání "
     "konstelací v obdobích, efemeridy, texty výkladů a další horoskopické systémy. Osoby, události, místa a státy "
     "s jejich pravidly změny času ukládá do databází ve složce dat OB4.",
     "Data:", "Názvy a souřadnice míst: GeoNames,", "Pravidla časových pásem: databáze časových pásem (tz), volné dílo.",
     "Dráhové elementy asteroidů: JPL Solar System Dynamics, NASA.",
     "Mapa a hledání adres: © přispěvatelé OpenStreetMap,", "Obrázek dne: Astronomy Picture of the Day, NASA.",
     "Knihovny:", "licence", "volné dílo"},
    {"Orbelun, verzia %1", "Program:",
     "Orbelun počíta a kreslí horoskopy: polohy Slnka, Mesiaca, planét, uzlov, asteroidov, arabských bodov a stálic, "
     "domy v šestnástich systémoch, aspekty a paralely, horoskop aj dvojitý horoskop. Ponúka rozbory, hľadanie "
     "konštelácií v obdobiach, efemeridy, texty výkladov a ďalšie horoskopické systémy. Osoby, udalosti, miesta a "
     "štáty s ich pravidlami zmeny času ukladá do databáz v priečinku dát OB4.",
     "Dáta:", "Názvy a súradnice miest: GeoNames,", "Pravidlá časových pásiem: databáza časových pásiem (tz), voľné dielo.",
     "Dráhové elementy asteroidov: JPL Solar System Dynamics, NASA.",
     "Mapa a hľadanie adries: © prispievatelia OpenStreetMap,", "Obrázok dňa: Astronomy Picture of the Day, NASA.",
     "Knižnice:", "licencia", "voľné dielo"},
    {"Orbelun, version %1", "Program:",
     "Orbelun computes and draws horoscopes: the positions of the Sun, the Moon, the planets, the nodes, asteroids, "
     "Arabic parts and fixed stars, houses in sixteen systems, aspects and parallels, the chart wheel and the "
     "bi-wheel. It offers analyses, searches over periods, ephemerides, interpretation texts and other horoscope "
     "systems. It keeps persons, events, places and states with their time-change rules in databases in the data "
     "folder OB4.",
     "Data:", "Place names and coordinates: GeoNames,", "Time-zone rules: the time zone database (tz), public domain.",
     "Orbital elements of the asteroids: JPL Solar System Dynamics, NASA.",
     "Map and address search: © OpenStreetMap contributors,", "Picture of the day: Astronomy Picture of the Day, NASA.",
     "Libraries:", "licence", "public domain"},
};

// One library line: its name as a link to its page, then its licence.
struct Library {
    const char* name;
    const char* page;
    // When empty, WriteAboutText writes the public-domain word in its place, linked to
    // licencePage.
    const char* licence;  // empty: a work free of rights
    const char* licencePage;
};
const Library kLibraries[] = {
    {"Qt 6", "https://www.qt.io", "LGPL 3", "https://www.gnu.org/licenses/lgpl-3.0.html"},
    {"SQLite", "https://www.sqlite.org", "", "https://www.sqlite.org/copyright.html"},
    {"libxlsxwriter", "https://libxlsxwriter.github.io", "BSD 2-Clause",
     "https://github.com/jmcnamara/libxlsxwriter/blob/main/License.txt"},
    {"DejaVu Fonts", "https://dejavu-fonts.github.io", "Bitstream Vera",
     "https://dejavu-fonts.github.io/License.html"},
    {"Liberation Fonts", "https://github.com/liberationfonts/liberation-fonts", "SIL OFL 1.1",
     "https://openfontlicense.org"},
};

}  // namespace

QString AboutHeading(int language) {
    // The language index is clamped: 5 uses entry 2 and -1 uses entry 0, so the table is never
    // indexed out of range.
    const AboutWords& w = kWords[std::clamp(language, 0, 2)];
    return QString::fromUtf8(w.heading).arg(ProgramVersion());
}

// Clears the editor and rewrites the whole box between BeginUpdate and EndUpdate, in this order:
// heading, program text, rule, data sources, rule, libraries, each library on its own line.
void WriteAboutText(richtext::RichEditor* editor, int language) {
    const AboutWords& w = kWords[std::clamp(language, 0, 2)];
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    editor->Clear();
    editor->BeginUpdate();
    AboutWriter a(editor);
    a.Heading(AboutHeading(language));
    a.Label(u(w.programLabel));
    a.Text(u(w.program));
    a.Break();
    a.Rule();
    a.Label(u(w.dataLabel));
    a.Break();
    a.Text(u(w.places) + QStringLiteral(" "));
    a.Link(QStringLiteral("geonames.org"), QStringLiteral("https://www.geonames.org"));
    a.Text(QStringLiteral(", ") + u(w.licence) + QStringLiteral(" "));
    a.Link(QStringLiteral("CC BY 4.0"), QStringLiteral("https://creativecommons.org/licenses/by/4.0/"));
    a.Break();
    a.Text(u(w.zones) + QStringLiteral(" "));
    a.Link(QStringLiteral("iana.org/time-zones"), QStringLiteral("https://www.iana.org/time-zones"));
    a.Break();
    a.Text(u(w.asteroids) + QStringLiteral(" "));
    a.Link(QStringLiteral("ssd.jpl.nasa.gov"), QStringLiteral("https://ssd.jpl.nasa.gov"));
    a.Break();
    a.Text(u(w.map) + QStringLiteral(" ") + u(w.licence) + QStringLiteral(" "));
    a.Link(QStringLiteral("ODbL"), QStringLiteral("https://www.openstreetmap.org/copyright"));
    a.Break();
    a.Text(u(w.picture) + QStringLiteral(" "));
    a.Link(QStringLiteral("apod.nasa.gov"), QStringLiteral("https://apod.nasa.gov"));
    a.Break();
    a.Rule();
    a.Label(u(w.librariesLabel));
    a.Break();
    for (const Library& l : kLibraries) {
        a.Link(u(l.name), u(l.page));
        // Tests the first character only: a nonempty licence gives "licence" plus a link to the
        // licence; an empty one gives the public-domain word, linked to the same page.
        if (*l.licence) {
            a.Text(QStringLiteral(", ") + u(w.licence) + QStringLiteral(" "));
            a.Link(u(l.licence), u(l.licencePage));
        } else {
            a.Text(QStringLiteral(", "));
            a.Link(u(w.publicDomain), u(l.licencePage));
        }
        a.Break();
    }
    editor->EndUpdate();
}

// Returns false only when the file is missing or cannot be opened. The result of LoadRtf is not
// checked, so true means only that the file was read.
bool LoadDataFolderDocument(richtext::RichEditor* editor, const QString& path) {
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return false;
    // The reader's own cap decides how much is read; one byte more tells it the file is longer.
    const QByteArray data = f.read(richtext::kMaxRtfBytes + 1);
    editor->LoadRtf(data);
    return true;
}

TFrmInfoText::TFrmInfoText(QWidget* parent) : Window(parent, "FrmInfoText", FrmInfoText) {
    BuildControls();
    ConnectHandlers();
}

// Fills the window with a read-only editor at the given default font size and a right-aligned
// close button below it. Both are handed back through the reference parameters.
void BuildDocumentPane(QWidget* window, double fontSize, richtext::RichEditor*& editor, QPushButton*& close) {
    auto* lay = new QVBoxLayout(window);
    editor = Named<richtext::RichEditor>(window, "RTF1");
    editor->setReadOnly(true);
    editor->SetDefaultFontSize(fontSize);
    lay->addWidget(editor, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    close = NamedButton(window, "Button1");
    bar->addWidget(close);
    lay->addLayout(bar);
}

void TFrmInfoText::BuildControls() {
    resize(640, 560);
    BuildDocumentPane(this, 11, RTF1, Button1);
    // Browser interaction makes links respond to the mouse. The viewport's base brush becomes the
    // tile, and auto-fill makes the viewport actually paint it.
    RTF1->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QPalette pal = RTF1->viewport()->palette();
    pal.setBrush(QPalette::Base, QBrush(BackgroundTile()));
    RTF1->viewport()->setPalette(pal);
    RTF1->viewport()->setAutoFillBackground(true);
}

void TFrmInfoText::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmInfoText::Button1Click);
    // The filter watches the editor's viewport, where mouse events on links arrive.
    RTF1->viewport()->installEventFilter(this);
}

void TFrmInfoText::PlaceWindow() {
    // Centres over the parent only while the parent is visible; otherwise the position is left
    // unchanged.
    if (QWidget* p = parentWidget(); p && p->isVisible())
        move(p->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

bool TFrmInfoText::eventFilter(QObject* watched, QEvent* event) {
    // A click on a link opens its address with the system.
    if (watched == RTF1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QString href = RTF1->anchorAt(me->position().toPoint());
        const QUrl url(href);
        // Only http and https addresses are opened. Any other click falls through to the base
        // filter, and returning true consumes the release only when a link was opened.
        if (!href.isEmpty() && (url.scheme() == "https" || url.scheme() == "http")) {
            // RunHandler receives this window along with the call that opens the address.
            RunHandler([&] { OpenUrlWithSystem(url); }, this);
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

void TFrmInfoText::FormShow() {
    RTF1->Clear();
    Button1->setText(Phrase(1029));
    // Mode 1 writes the about box in the current language. Any other mode loads the tips file from
    // the data folder: "radyEN.rtf" for a language index above 1, otherwise "rady.rtf".
    if (InfoTextMode == 1) {
        setWindowTitle(Phrase(1027));
        WriteAboutText(RTF1, LanguageIndex);
    } else {
        setWindowTitle(Phrase(1136));
        // If loading fails, the editor stays empty, since it was cleared above.
        LoadDataFolderDocument(RTF1, QString::fromStdString(DataFolder + (LanguageIndex > 1 ? "radyEN.rtf" : "rady.rtf")));
    }
    // The view always opens at the start of the document, whichever mode filled it.
    RTF1->moveCursor(QTextCursor::Start);
}

// Closes the window in either mode; there is nothing to save.
void TFrmInfoText::Button1Click() { close(); }
