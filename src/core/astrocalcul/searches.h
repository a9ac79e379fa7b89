#pragma once

#include "core/Konstanty.h"
