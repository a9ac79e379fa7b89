// Aspect kinds, orb table and show flags.
#pragma once

#include "core/Konstanty.h"

// AspectList[1..20].Uhel and Zkratka (InitAspectList is declared in Konstanty.h).
