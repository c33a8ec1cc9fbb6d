#pragma once

#include "game/low/Bottom.h"
