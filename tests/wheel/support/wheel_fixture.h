// Small chart states built by hand for the wheel tests, and helpers to look
// at what the recorder saw.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "wheel/Kresli.h"
#include "wheel/WheelCanvas.h"

// Empty chart state and settings, app ready, nothing hovered, slot 2 shown.
void ResetWheelState();
// Puts an object code into body slot n, active in the chart slot at a longitude.
void PutBody(int n, int code, int slot, double longitude, bool retro = false);
// Sets twelve cusps of a slot from cusp 1 in equal steps, houses valid and shown.
void PutEqualHouses(int slot, double cusp1);
// One aspect cell.
void PutAspect(int slot, int a, int b, int kind, double deviation, double orb);
// Redraw of a 600 x 700 picture (or the given size) into the recorder.
RecordingCanvas Render(double width = 600, double height = 700);

// Ops strictly between the first mark named `from` and the next mark.
std::vector<WheelOp> Section(const RecordingCanvas& c, const char* from);
std::vector<WheelOp> OfKind(const std::vector<WheelOp>& ops, WheelOp::Kind k);
int IndexOfMark(const RecordingCanvas& c, const char* name, int nth = 0);

// The screen point at radius r of a longitude for the current rotation.
QPointF AtLongitude(double r, double longitude);

inline void ExpectNear(QPointF a, QPointF b, double tol = 1e-3) {
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
}

// Runs a painter on a recorder with a glyph size; returns what it drew.
RecordingCanvas Paint(double glyphSize, const std::function<void()>& painter);
