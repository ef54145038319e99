#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/widget.h"
#include "neighborhood/records/neighborhood_records.h"

#include <string_view>

namespace city::neighborhood {

/// The emblem model that draws a clan's emblem. Plugged in by the clan screens.
class emblem_model_service : public plugged_interface<emblem_model_service, "emblem_model_service"> {
public:
    virtual ~emblem_model_service() = default;

    virtual emblem_info get_default_emblem_info() const = 0;
    /// Ordinary items only, drawn from the game's generator.
    virtual emblem_info get_random_emblem_info() = 0;
    /// Builds the emblem's layout into the widget, keeping its rectangle; the tag, when given, becomes the widget's.
    /// The mark that ignores default values is taken and changes nothing.
    virtual void build_widget(
        const widget& target, const emblem_info& emblem, std::string_view tag = "", bool ignore_default = false) = 0;
    virtual void update_widget(const widget& target, const emblem_info& emblem) = 0;
    virtual void set_unique_emblems(const unique_emblems& owned) = 0;
    /// Some unique item of the own clan waits to be shown to the player; false without the clan competitions.
    virtual bool is_exists_unique_emblem_item_for_show() const = 0;
};

emblem_model_service* emblem_model();

} // namespace city::neighborhood
