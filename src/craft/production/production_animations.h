#pragma once

#include "engine/ui/widget.h"

namespace city::craft {

/// Dims the city behind the production dialog, but for a lens on the building.
class lens_fade {
public:
    /// `focus` is to bring the building under the lens.
    void fade_in(callback focus);
    /// The fade outlives the dialog by as long as this takes.
    void fade_out() const;

private:
    widget m_fade;
};

/// The hand that shows, over and over, how a recipe is dragged into the contract row.
class tutorial_hand {
public:
    void start_tutorial_animation(const widget& tutorial_tip, int extra_row_cells);
    /// The player has done it.
    void end_tutorial_animation() const;
    void cancel_tutorial_animation() const;

private:
    widget m_tip;
};

void start_arrow_animation(const widget& arrow);

} // namespace city::craft
