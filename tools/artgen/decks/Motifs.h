#pragma once
#include <cairo.h>

#include "Shapes.h"

// The two halves of DrawMotif; each draws in the unit box already set up and answers false for a motif it does
// not know.
namespace artgen {

bool DrawNatureMotif(cairo_t* cr, Motif m, const MotifColors& c);
bool DrawThingMotif(cairo_t* cr, Motif m, const MotifColors& c);

}  // namespace artgen
