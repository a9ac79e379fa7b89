// The main window's three settings panels (program, astrology, drawing) and
// the aspect and object choice popups: each control writes its key only on a
// change of the user (the openers fill them without signals), then one
// recompute or redraw follows.
#pragma once

class TForm1;

// Binds the panels' controls and the choice popups of the window to the handlers below.
void ConnectSettingsPanels(TForm1& f);

namespace settingspanels {

// Program panel.
void ComboStatChange(TForm1& f);
void ComboVzhledChange(TForm1& f);
void ButtonZavriNastaveniClick(TForm1& f);

// Astrology panel.
void CornerButton20Click(TForm1& f);
void CheckBox1Change(TForm1& f);
void CheckBox2Change(TForm1& f);
void CheckDenNocChange(TForm1& f);
void ComboNastavDomyChange(TForm1& f);
void ComboNastavDomyKruhChange(TForm1& f);
void ComboZnameniVladceChange(TForm1& f);
void ComboVladceChange(TForm1& f, bool byUser);
void RadioOrientace1RadioButtonChange(TForm1& f);
// The sidereal box, or the vernal-point year when fromYear.
void CheckSiderChange(TForm1& f, bool fromYear);
void Button3Click(TForm1& f);

// Drawing panel. The glyph size is the slider's value / 100 (0.5 .. 1.5).
void CornerButton22Click(TForm1& f);
void TrackBar1Change(TForm1& f);
void CheckBox4Change(TForm1& f);
void CheckBox5Change(TForm1& f);
void CheckAspektSymbolChange(TForm1& f);
void CheckBox6Change(TForm1& f);
void CheckAspektSymbolMysChange(TForm1& f);
void CheckDekanyChange(TForm1& f);
void CheckBox7Change(TForm1& f);
void CheckBox8Change(TForm1& f);
void Button5Click(TForm1& f);

// Choice popups: item index of the changed box.
void CheckAspektyCheckBoxChange(TForm1& f, int index);
void CheckObjektyCheckBoxChange(TForm1& f, int index);

// Glyph size of the slider value: "ZoomObjektu" = size × 10, halves to even.
int ZoomOfSlider(int sliderValue);

}  // namespace settingspanels
