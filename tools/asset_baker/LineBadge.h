#pragma once

#include "Canvas.h"
#include "Colour.h"

namespace baker {

// A payline's number on a disc in the payline's colour: at the ends of its picture and on its
// card of the payline chart.
void drawLineBadge(Canvas& canvas, double cx, double cy, double radius, int number, Rgba colour,
                   double textSize);

}  // namespace baker
