// Object names of the persons and places windows and of the controls through
// which the main window's table rules (tables.cpp) reach them. The windows
// name their controls from here and so do the tests' stand-ins, so a rename
// changes every side at once.
#pragma once

namespace editor {

// The persons window: persons (TabItem1), events (TabItem3) and notes (TabItem2).
namespace osoby {
inline constexpr char Window[] = "FrmOsoby";
inline constexpr char TabControl1[] = "TabControl1";
inline constexpr char TabItem1[] = "TabItem1";
inline constexpr char TabItem2[] = "TabItem2";
inline constexpr char TabItem3[] = "TabItem3";
// Persons tab.
inline constexpr char Panel1[] = "Panel1";
inline constexpr char BtnOprav[] = "BtnOprav";
inline constexpr char BtnZrus[] = "BtnZrus";
inline constexpr char BtnUlozit[] = "BtnUlozit";
inline constexpr char BtnNova[] = "BtnNova";
inline constexpr char BtnSmaz[] = "BtnSmaz";
inline constexpr char ShadowZrus[] = "ShadowZrus";
inline constexpr char ShadowUloz[] = "ShadowUloz";
inline constexpr char EditJmeno[] = "EditJmeno";
inline constexpr char ShadowJmeno[] = "ShadowJmeno";
inline constexpr char TMSFMXRadioGroup1[] = "TMSFMXRadioGroup1";  // female, male, not given
inline constexpr char DateEdit1[] = "DateEdit1";
inline constexpr char TimeEdit1[] = "TimeEdit1";
inline constexpr char LabelStat[] = "LabelStat";
inline constexpr char LabelZona[] = "LabelZona";
// Events tab.
inline constexpr char Panel12[] = "Panel12";
inline constexpr char ButtEOpravit[] = "ButtEOpravit";
inline constexpr char ButtEUlozit[] = "ButtEUlozit";
inline constexpr char ButtEZrusit[] = "ButtEZrusit";
inline constexpr char ButtENova[] = "ButtENova";
inline constexpr char ButtESmaz[] = "ButtESmaz";
inline constexpr char ShadowEUloz[] = "ShadowEUloz";
inline constexpr char ShadowEZrusit[] = "ShadowEZrusit";
inline constexpr char ShadowENova[] = "ShadowENova";
inline constexpr char EditEvent[] = "EditEvent";
inline constexpr char ShadowEdutEvent[] = "ShadowEdutEvent";  // spelt as the glow has always been named
inline constexpr char DateEditEvent[] = "DateEditEvent";
inline constexpr char TimeEditEvent[] = "TimeEditEvent";
inline constexpr char LabelEventStat[] = "LabelEventStat";
inline constexpr char LabelEventZona[] = "LabelEventZona";
}  // namespace osoby

// The places window: the place edits and the notice panel Panel5 over Panel9.
namespace mista {
inline constexpr char Window[] = "FrmMista";
inline constexpr char Panel9[] = "Panel9";
inline constexpr char EditNazev[] = "EditNazev";
inline constexpr char ShadowNazev[] = "ShadowNazev";
inline constexpr char EditSirka[] = "EditSirka";
inline constexpr char ShadowSirka[] = "ShadowSirka";
inline constexpr char EditDelka[] = "EditDelka";
inline constexpr char ShadowDelka[] = "ShadowDelka";
inline constexpr char Panel5[] = "Panel5";
inline constexpr char Memo1[] = "Memo1";
inline constexpr char ButtOK[] = "ButtOK";
inline constexpr char ButtAno[] = "ButtAno";
inline constexpr char ButtNe[] = "ButtNe";
}  // namespace mista

}  // namespace editor
