#pragma once

#include "engine/ui/widget.h"

#include <functional>

/// The toolkit's own helpers over widgets.
namespace city::lumo {

/// Calls the function for each direct child, in order, on a copy of the list, so that it may move them.
void iterate_childs(const widget& parent, const std::function<void(const widget& child)>& visit);

} // namespace city::lumo
