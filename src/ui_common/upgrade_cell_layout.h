#pragma once

#include "engine/scene/upgrade_panel.h"

#include <string_view>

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
    /// "cell_item_name_label" in the bold face at that size.
    void set_name_font(double size) const;
    /// On anything larger than a phone: the background, the quantity, price and picture take the wider plate, and the
    /// backing layer with its wish button and purchased mark follows the background when `with_backing_layer`.
    void widen_background(bool with_backing_layer = true) const;

private:
    widget lift(std::string_view tag) const;
    void fit_backing_layer(const rectangle& background) const;
};

} // namespace city
