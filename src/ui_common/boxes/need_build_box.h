#pragma once

#include "engine/ui/widget.h"

/// For the boxes that are built from the layout "need_build_factory_msgbox".
namespace city {

struct object_info;

/// Population, water, power and experience; a figure of 0 is not shown.
void show_building_figures(const widget& box, const object_info& building);
/// Grows the box upward for a name that needs more lines, but not beyond the screen.
void fit_factory_name(const widget& box);

} // namespace city
