#pragma once

#include "engine/ui/widget.h"

namespace city {

/// Writes "Force", the tarvbucks icon and the price on the label of a button that ends a wait.
void show_force_price(const widget& label, amount price);

} // namespace city
