#pragma once

#include "core/common_upgrade_panel.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The upgrade panel of the transport airport: for each stage the best coins of its contracts, with the airport
/// collection's bonus, and the stops and passengers of its passenger flights or the cargo of its cargo flights.
class city_airport_transport_upgrade final : public common_upgrade_panel {
public:
    city_airport_transport_upgrade()
        : common_upgrade_panel({.layout = "city_airport_transport_upgrade",
              .shows_loading_indicator = false,
              .has_caption = false,
              .has_stage_numbers = false,
              .has_arrow_label = true})
    {
    }

    /// "+" and the number, with a space before its last three characters when it is longer.
    static std::string format_coins(double coins);

private:
    void fill_half(const object_info& stage, std::string_view suffix, std::optional<int> stage_number) override;
    void fill_next_stage(const object_info& /*next*/) override {}

    void set_resource_widget(const object_info& stage, std::string_view side) const;
};

} // namespace city
