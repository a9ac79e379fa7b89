// AstroCalcul: chart computations. Each topic has its own header below.
#pragma once

#include "core/astrocalcul/aspect_kinds.h"
#include "core/astrocalcul/sidereal.h"
#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/summary.h"
#include "core/astrocalcul/searches.h"
#include "core/astrocalcul/chart.h"
#include "core/astrocalcul/periods.h"
