#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string_view>

/// The two styles of plate that show a stage's properties, in upgrade panels and their info windows. A plate is hidden
/// when its value is absent or 0, and turns red when the city is short of what it shows.
namespace city::upgrade_plates {

/// For a plate with a "label".
struct property_widget {
    std::optional<amount> value;
    /// Without one the value is appended to the layout's text.
    std::optional<std::string_view> prefix = {};
    std::string_view postfix = "";
    bool is_short = false;
};

/// For a plate with a "value".
struct property_plate {
    std::optional<double> value;
    /// A text with "{amount}", "{value}" or "{points}"; without one the bare value is shown.
    std::string_view text_key = "";
    bool is_short = false;
};

constexpr std::string_view experience_text_key = "*CityCollectionsUpgradeExperienceValue";

void set_property_widget(const widget& plate, const property_widget& property);
void set_property_plate(const widget& plate, const property_plate& property);

} // namespace city::upgrade_plates
