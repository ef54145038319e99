#pragma once

#include "engine/ui/widget.h"

#include <string>
#include <string_view>
#include <vector>

/// Widgets by path, such as "orders/0/send_button". docs/scenarios.md has the rules.
namespace city::headless {

/// Dead when there is none.
widget find_widget(std::string_view path);
/// Raises an error that names the step of the path that leads nowhere.
widget require_widget(std::string_view path);
/// A path that leads back to the widget for as long as the screen stays as it is.
std::string path_of(const widget& target);

/// Visible, like everything around it.
bool is_shown(const widget& target);
/// The widget and everything in it, in lookup order.
std::vector<widget> subtree(const widget& root);

} // namespace city::headless
