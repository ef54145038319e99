#pragma once

#include "engine/scene/bubble.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// Over a rapid-collection house: its bonus level among the five, the amount waiting in its zone's buildings against
/// what they hold, and buttons to gather it all in one tap, to upgrade the house and to explain the service.
class city_uber_house_bubble : public bubble {
public:
    static constexpr std::string_view name = "city_uber_house_bubble";
    static constexpr int max_bonus_level = 5;

    /// The percentages of the five levels: the house's own when it gives exactly five, else the standard ones.
    static std::array<double, max_bonus_level> level_percents(const std::vector<double>& effects);

    void set_content() override;

private:
    /// What the lower panel shows: the amount waiting, the most the zone holds, and whether the collection is
    /// offered or the limit shown.
    struct drawn_gathering {
        amount main_resource = 0;
        amount main_resource_limit = 0;
        bool passes = false;
        bool is_at_limit = false;

        bool operator==(const drawn_gathering&) const = default;
    };
    static drawn_gathering read_gathering(const game_object& house);

    /// A refusal gives the house back what it had gathered without telling the field: the bubble is made anew when
    /// it shows otherwise than the house holds.
    void notify_callback(const notification& event) override;
    void fill_upper_panel(const std::array<double, max_bonus_level>& percents);
    void fill_lower_panel();
    void fill_upgrade_button(const game_object& house);
    void collect() const;

    std::string m_kind; ///< "population" or "coins"; empty for a house without pick parameters.
    int m_level = 0;
    drawn_gathering m_drawn;
    std::vector<widget> m_placed;
};

} // namespace city
