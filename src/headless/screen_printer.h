#pragma once

#include "engine/ui/internal/widget_control.h"

#include <string>

namespace city::headless {

/// Everything that can be read of a widget, as texts.
property_list properties_of(const widget& target);

/// The shown widgets as an indented tree, one a line, with what matters about each.
std::string print_screen(const widget& root);

} // namespace city::headless
