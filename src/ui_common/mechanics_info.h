#pragma once

#include "engine/ui/window.h"

namespace city {

/// The configuration lists a feature's explanation as its pictures, the title's key, and a caption key per picture.
enum class info_steps {
    three,     ///< From the first 7 entries.
    four,      ///< From the first 9 entries.
    by_length, ///< Three for exactly 7 entries, four for exactly 9.
};

struct mechanics_info_options {
    info_steps steps = info_steps::three;
    std::string_view default_title;
    std::array<std::string_view, 4> default_captions;
    std::optional<lumo_dialog_theme_type> theme;
};

/// What an info button does: opens the step info window of the mechanics with that tag. When the configured list is
/// missing or does not fit, the handle is dead, and the caller says so in the log.
window show_mechanics_info(std::string_view tag, const mechanics_info_options& options = {});

} // namespace city
