#pragma once

#include "engine/ui/window.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// What a two-button confirmation asks. A text left empty keeps the layout's own, a type left out its look.
struct confirm_choice {
    std::string caption;
    std::string text;
    std::string ok_button_text;
    std::optional<city_theme_button_type> ok_button_type;
    std::string cancel_button_text;
    std::optional<city_theme_button_type> cancel_button_type;
    callback ok_callback;
    callback cancel_callback;
};

/// The tags of a confirmation's layout.
struct confirm_layout {
    std::string_view caption;
    std::string_view text;
    std::string_view ok_button;
    std::string_view ok_label;
    std::string_view cancel_button;
    std::string_view cancel_label;
};

/// Fills the layout; each button runs its callback, taken now, and then ends the window.
void fill_confirm_choice(
    const window& frame, const widget& root, const confirm_choice& choice, const confirm_layout& tags);

} // namespace city
