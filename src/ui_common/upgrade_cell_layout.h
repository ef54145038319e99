#pragma once

#include "engine/scene/upgrade_panel.h"

namespace city {

/// The steps by which a building rearranges the material cells of its upgrade page.
class upgrade_cell_layout : public upgrade_cell_module {
protected:
    struct button_place {
        double x;
        double y;
        double width;
    };

    double cell_width() const { return view().rect().width; }

    /// Lifts the button onto the cell's top layer; its label is tagged like it, with "_label".
    void place_button(std::string_view tag, const button_place& place) const;
    /// On the apply button's upper right corner; `overlap` is the share of its width that lies over the button.
    void place_counter(double overlap) const;
    /// Sets the name's font, and widens the cell's content on anything larger than a phone.
    void fit_to_device() const;

private:
    widget lift(std::string_view tag) const;
    void widen_background() const;
    void fit_backing_layer(const rectangle& background) const;
};

} // namespace city
