// Vypocty: ephemeris and houses. Each topic has its own header below.
#pragma once

#include "core/vypocty/time.h"
#include "core/vypocty/sun.h"
#include "core/vypocty/moon.h"
#include "core/vypocty/planets.h"
#include "core/vypocty/pluto.h"
#include "core/vypocty/asteroids.h"
#include "core/vypocty/houses.h"
#include "core/vypocty/stars.h"
