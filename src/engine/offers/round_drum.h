#pragma once

#include "engine/ui/widget_look.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class layout_manager;

/// What a round drum draws: its sectors, coloured in turn by `colors` (an RGB value and an alpha), the digits on them,
/// and the drum's picture.
struct round_drum_look {
    int sectors = 0;
    std::vector<std::pair<std::uint32_t, double>> colors;
    std::vector<int> digits;
    std::string drum_image;

    void describe(property_list& properties) const;
};

/// A weak handle to a "round_drum": a wheel of sectors, each with a number plate, or one ready-drawn picture. It
/// shows "sectors", "colors" and "digits" among its properties; the wheel turns by the widget's own rotation.
class round_drum_widget : public widget {
public:
    using self = const round_drum_widget&;

    round_drum_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit round_drum_widget(const widget& candidate);

    /// Builds the sectors, each one `360 / count` degrees, sector 1 at the top at rotation 0 and the next ones
    /// clockwise, so that a rotation of −(i − 1) × angle brings sector i to the top.
    self create_controls(std::string_view sector_image, std::string_view plate_image, std::string_view font_file,
        double font_size, int sector_count) const;
    /// The next sector's colour, as 0xRRGGBB; the colours repeat round the wheel.
    self add_color_hex(std::uint32_t color, double alpha) const;
    /// The sectors' numbers in order; a sector beyond the list shows none. It may relabel them.
    self set_drum_digits(const std::vector<int>& digits) const;
    /// One ready-drawn wheel in place of the sectors.
    self create_drum(std::string_view image) const;

    int sector_count() const;
    /// What sector i (from 1) shows; empty beyond the digits.
    std::string sector_caption(int i) const;
};

void register_round_drum(layout_manager& layouts);

} // namespace city
