#pragma once

#include "engine/ui/widget_look.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class layout_manager;

/// What a scratch ticket draws: its picture, the eraser that wipes its layer and what it has wiped, how much of it was
/// scratched, and whether it is clean; and whether it takes touches. `describe` lists all but the eraser and the
/// wiped squares.
struct scratch_look {
    std::string ticket_image;
    int scratched = 0;
    bool cleaned = false;
    bool lock_ui = false;
    bool pass_touch = false;
    std::string eraser_image;
    double eraser_size = 1;
    /// The squares of the clean area that the eraser has wiped, in the widget's own coordinates.
    std::vector<rectangle> wiped;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_scratch_widget": a picture under a layer that the player's finger, or `add_scratch_pos`,
/// wipes away. Once the scratched points cover three fifths of the clean area, in squares of the eraser's size, it
/// calls its cleaned callback, once. It shows "scratched", "cleaned", "lock_ui" and "pass_touch" among its properties.
class scratch_widget : public widget {
public:
    using self = const scratch_widget&;

    scratch_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit scratch_widget(const widget& candidate);

    self set_image(std::string_view ticket_image, std::string_view eraser_image, double eraser_size) const;
    self set_cleaned_callabck(callback on_cleaned) const;
    /// Fractions of the widget's size.
    self set_clean_area(double x, double y, double width, double height) const;
    /// A point in the widget's own coordinates.
    self add_scratch_pos(vector2 point) const;
    /// The player's touches are ignored.
    self set_lock_ui(bool locked) const;
    /// Touches go on to what lies under it.
    self set_pass_touch(bool passes) const;

    int scratched_count() const;
    bool is_cleaned() const;
};

void register_scratch_widget(layout_manager& layouts);

} // namespace city
