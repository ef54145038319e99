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
    /// What the collection's rule says of it: whether it is offered, or the limit shown.
    struct gathering_verdict {
        bool passes = false;
        bool is_at_limit = false;

        bool operator==(const gathering_verdict&) const = default;
    };
    static gathering_verdict ask_gathering(const game_object& house);

    /// The city may come to allow the collection otherwise while the house stays as it is: the bubble is made anew
    /// when the rule's verdict is no longer the one it shows. (The scene follows the house itself.)
    void notify_callback(const notification& event) override;
    void fill_upper_panel(const std::array<double, max_bonus_level>& percents);
    void fill_lower_panel();
    void fill_upgrade_button(const game_object& house);
    void collect() const;

    std::string m_kind; ///< "population" or "coins"; empty for a house without pick parameters.
    int m_level = 0;
    gathering_verdict m_verdict;
    std::vector<widget> m_placed;
};

} // namespace city
