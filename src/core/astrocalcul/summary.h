// Chart summary (distribution counts and summary text), dignities and
// strength of the ten planets of a chart slot 0..4.
//
// They work on the finished slot: signs, houses, points 13..16 and, for the
// strength, the slot's aspect matrix and dignity flags.
#pragma once

#include "core/Konstanty.h"

// Every counter of the slot, then BuildSummaryCodes and CalcDignities.
void CalcChartSummary(int slot);

// QualityCounts[slot]: cardinal, fixed, mutable by sign; the Sun and the
// Moon count once more whether active or not.
void CountQualities(int slot);
// HouseModeCounts[slot]: angular, succedent, cadent by house (only with houses).
void CountHouseModes(int slot);
// ElementCounts[slot]: fire, earth, air, water by sign.
void CountElements(int slot);
// HouseElementCounts[slot]: houses 1/5/9, 2/6/10, 3/7/11, 4/8/12 (only with houses).
void CountHouseElements(int slot);
// PolarityCounts[slot]: odd signs, even signs.
void CountPolarity(int slot);
// HorizonCounts[slot]: above, below the horizon (needs Ascendant and
// Descendant active); the Sun and the Moon weigh 2.
void CountHemispheresAsc(int slot);
// MeridianCounts[slot]: eastern, western half (needs MC and IC active).
void CountHemispheresMC(int slot);

// SummaryCodes[slot]: the texts SumTexts[n] the counts call for, each
// followed by one blank.
void BuildSummaryCodes(int slot);

// DignityFlags[slot][1..10] and the dignity texts Planets[slot][1..10].Sila.
void CalcDignities(int slot);

// Strength score Planets[slot][1..10].Body from dignities, motion, house,
// Moon phase, distance from the Sun and aspects of Aspects[slot].
void CalcPlanetStrength(int slot);
