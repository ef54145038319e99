#pragma once

#include "engine/scene/bubble.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace city::transport {

/// What sets the two hub bubbles apart.
struct hub_bubble_look {
    std::string_view layout;
    /// The collection's percent and capacity rows, with their buff explanations.
    bool has_collection_rows = false;
    /// The hub's and the zone's icons, with the zone's row at the bottom of the top background.
    bool has_icons = false;
};

const hub_bubble_look& city_beltway_bubble_look();
const hub_bubble_look& city_test_bubble_look();

/// Over a ring road hub: its stage and percents, the coins waiting and what the hub allows in its state: collect, go
/// to its zone, build its road, open its zone, upgrade it and show its statistics. The engine carries them out.
class beltway_hub_bubble final : public bubble {
public:
    explicit beltway_hub_bubble(const hub_bubble_look* look) : m_look(*look) {}

    void set_content() override;

private:
    static constexpr double widgets_vertical_shift = 5;

    struct hub_values;
    hub_values read_values(const game_object& hub) const;
    void fill_top(const hub_values& values);
    void fill_active_bottom(const hub_values& values);
    void fill_inactive_bottom(const hub_values& values);
    void fill_buttons(const game_object& hub);

    void push_widget(const widget& pushed) { m_top_widgets.push_back(pushed); }
    void vertical_size_correction(const widget& changed, bool inserting) const;
    void bind_info_button_action(const widget& button, std::string buff_type) const;
    void info_button_action(const std::string& buff_type) const;
    void bind_action(
        const widget& button, vorn_action action, const std::function<void(vorn_action_params&)>& fill) const;

    const hub_bubble_look& m_look;
    std::vector<widget> m_top_widgets;
    std::string m_colon_pattern;
};

} // namespace city::transport
