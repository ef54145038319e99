#pragma once

#include "engine/commands/command.h"
#include "support/json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
class game_object;
class window;

/// A colour of a drum's sectors.
struct drum_color {
    std::uint32_t color = 0; ///< 0xRRGGBB.
    double alfa = 1;
};

/// The bonus drum's configuration: "drum_bonus_info" of the city data's "config".
struct drum_bonus_info {
    static constexpr std::string_view section = "drum_bonus_info";
    explicit drum_bonus_info(json_view source);

    std::string name; ///< Of the action that it configures.
    std::string version;
    int segments_count = 0;
    std::string drum_type;  ///< The image folder; empty for the default.
    std::string drum_skin;  ///< A colour skin; empty for none.
    std::string drum_image; ///< A ready-drawn wheel; empty to build it from sectors.
    int room_id = 0;
    millis duration = 0; ///< How long the action runs once started.

    const std::vector<drum_color>& get_custom_drum_colors() const { return m_colors; }
    /// The sector prizes as fractions, in sector order; the draw picks one of them.
    const std::vector<double>& get_bonuses() const { return m_bonuses; }

private:
    std::vector<drum_color> m_colors;
    std::vector<double> m_bonuses;
};

/// The player's drum action: the country node "drum_action" with `version`, `bonus` and `end_time` in server seconds.
struct drum_bonus_action {
    std::string name;
    std::string version; ///< The configuration's version for which it was started; empty before.
    double bonus = 0;    ///< The drawn prize as a fraction; 0 before the draw.
    std::int64_t end_time = 0;
    /// It can be started now: a configuration runs that this action has not been started for.
    bool is_available = false;
};

/// Null when the city has no drum.
const drum_bonus_action* get_drum_bonus_action();
const drum_bonus_info* get_drum_bonus_info();

/// Starts the action for the current configuration. On the wire: "start_drum_action".
vorn_command vorn_start_drum_action_command(int room_id);
/// Draws the prize of the started action. On the wire: "gen_drum_bonus".
vorn_command vorn_gen_drum_bonus_command(int room_id);

/// The city hall that the field has, and its automation, which the drum pauses while it spins. The city hall is the
/// object whose type has `city_hall`; its automation is the saved attribute "automation".
game_object* find_city_hall();
bool is_automation_started(const game_object& city_hall);
void stop_automate(game_object& city_hall);
void start_automate(game_object& city_hall);

/// The premium-currency shop of the native game, tagged "ruby_buy_dlg".
window show_ruby_buy_dlg();

/// The record, its state node and its commands, its running action, the city hall's automation and the premium
/// shop. The step "show_drum" opens the wheel.
void register_drum_action(engine& host);

} // namespace city
