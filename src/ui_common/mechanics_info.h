#pragma once

#include "engine/ui/window.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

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

/// One step of an explanation whose captions are fixed: its caption key and the index of its picture in the list.
struct mechanics_info_plate {
    std::string_view caption_key;
    std::string_view default_caption;
    std::size_t image_index = 0;
};

struct mechanics_info_plates {
    std::string_view title_key;
    std::string_view default_title;
    std::vector<mechanics_info_plate> plates; ///< Three or four.
    /// The fewest pictures that the list must hold; by default one past the highest index used.
    std::optional<std::size_t> required_images;
};

/// The same window, when the configuration lists only the pictures of the mechanics and the captions are the caller's.
/// A dead handle when the list is shorter than required.
window show_mechanics_info_plates(std::string_view tag, const mechanics_info_plates& options);

} // namespace city
