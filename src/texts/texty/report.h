// The sections of the interpretation report, each written through a ReportWriter.
#pragma once

#include <string>

#include "texts/texty/report_writer.h"

void WriteChartHeader(ReportWriter& w, int slot);
void WritePositionList(ReportWriter& w, int slot);
void WriteAspectList(ReportWriter& w, int slot);
void WriteCrossAspectList(ReportWriter& w, int slot);
void WriteChartSummary(ReportWriter& w, int slot);
// The texts section of a chart (slots 0..2 natal, 3 and 4 against the natal chart).
void WriteNatalTexts(ReportWriter& w, int slot);
void WritePartnerTransitTexts(ReportWriter& w, int slot);
void WriteFilteredInterpretations(ReportWriter& w, const std::string& titul, const std::string& vyklad);
void WriteDegreeSymbolism(ReportWriter& w, int slot);
void WriteCelticTreeText(ReportWriter& w);
// The Celtic tree document of the shown chart: title, name, birth date, the
// tree's name and text. A tree without its row in "Kelt" gives the notice and
// leaves the document as it was (false).
bool WriteCelticTreeDocument(ReportWriter& w);
void WriteNumerologyHeader(ReportWriter& w);
void WriteNumerologyLines(ReportWriter& w);
void WriteNumeraText(ReportWriter& w, const std::string& title, const std::string& text);
