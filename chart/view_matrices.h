// The engine's precession and view matrices, as the chart uses them.
#pragma once

#include "engine/angles.h"
#include "engine/int_trig.h"
#include "engine/precession.h"
#include "engine/vectors.h"
