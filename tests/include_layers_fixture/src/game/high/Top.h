#pragma once

#include <SDL.h>

#include "game/low/Bottom.h"
