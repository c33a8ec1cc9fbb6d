#pragma once

#include <SDL.h>

#include "game/low/Bottom.h"
#include "runtime/GameRuntime.h"
