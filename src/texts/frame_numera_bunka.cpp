// One cell of the numerology window.
#include "texts/FrameNumeraBunka.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/Controls.h"

namespace {
// The point size of the number label; the constructor also uses it to work out the cell's minimum
// size, so the size always fits this font.
constexpr int kNumberPoints = 26;
}  // namespace

// Builds a raised panel with a centred, wrapping title above a large centred number. The number
// label has stretch factor 1, so any extra height goes to the number and not to the title.
TFrameNumera::TFrameNumera(QWidget* parent, const char* objectName) : QFrame(parent) {
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    LabelNadpis = Named<QLabel>(this, "LabelNadpis");
    LabelNadpis->setAlignment(Qt::AlignCenter);
    LabelNadpis->setWordWrap(true);
    LabelPocet = Named<QLabel>(this, "LabelPocet");
    LabelPocet->setAlignment(Qt::AlignCenter);
    QFont f = LabelPocet->font();
    f.setPointSize(kNumberPoints);
    LabelPocet->setFont(f);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(0);
    v->addWidget(LabelNadpis);
    v->addWidget(LabelPocet, 1);
    // Room for a two-line title and the number, whatever the language.
    const int numberHeight = QFontMetrics(f).height();
    // Minimum width is three zero digits in the number's font plus 24 pixels. Minimum height is
    // one number line, plus two title lines, plus 12 pixels for the 4-pixel margins and some
    // slack.
    setMinimumSize(QFontMetrics(f).horizontalAdvance(QStringLiteral("000")) + 24,
                   numberHeight + 2 * QFontMetrics(LabelNadpis->font()).height() + 12);
    ShadowEffect1 = new QGraphicsDropShadowEffect(this);
    ShadowEffect1->setObjectName(QStringLiteral("ShadowEffect1"));
    ShadowEffect1->setBlurRadius(10);
    ShadowEffect1->setOffset(2, 2);
    ShadowEffect1->setColor(QColor(0, 0, 0, 110));
    setGraphicsEffect(ShadowEffect1);
}

void TFrameNumera::SetTitle(const QString& title) { LabelNadpis->setText(title); }
void TFrameNumera::SetNumber(const QString& text) { LabelPocet->setText(text); }
// Only enables or disables the drop shadow; the effect stays installed on the frame either way.
void TFrameNumera::SetBevel(bool on) { ShadowEffect1->setEnabled(on); }
