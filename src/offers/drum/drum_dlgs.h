#pragma once

#include "engine/ui/dialog.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::offers {

constexpr std::string_view drum_main_dlg_name = "drum_main_dlg";
constexpr std::string_view drum_output_dlg_name = "drum_output_dlg";

/// The colour skins of the wheel and its default image folder.
struct drum_skin_color {
    std::string_view hex;
    double alfa;
};
struct drum_skin {
    std::string_view name;
    std::array<drum_skin_color, 2> colors;
};
struct drum_main_dlg_config_t {
    std::array<drum_skin, 3> skins;
    std::string_view default_drum_type;
};
constexpr drum_main_dlg_config_t drum_main_dlg_config{
    .skins = {{
        {"turquoise", {{{"79e9de", 1}, {"b2f2ec", 1}}}},
        {"orange", {{{"ffae19", 1}, {"ffc04c", 1}}}},
        {"violet", {{{"a155e7", 1}, {"b87fed", 1}}}},
    }},
    .default_drum_type = "drum",
};

/// The whole percentages on the sectors: the prizes in order, or a fixed list when there are fewer prizes than
/// sectors.
std::vector<int> drum_sector_values(const std::vector<double>& bonuses, int sector_count);
/// The drawn prize as a whole percentage.
int drum_prize_percent(double bonus);
/// The angle at which a wheel stopped at `rotation` comes to rest with sector `index` (from 1) on top: at least one
/// full turn further on. Gives the three stages' ends.
std::array<double, 3> drum_stop_stages(double rotation, double sector_angle, int index);
/// A folder image of the drum: "actions/drum_action/<folder>/<name>", with "_ipad" on devices that are not phones.
std::string drum_image_name(std::string_view name, std::string_view folder);

/// The wheel: it starts the action of a new configuration and draws the prize, spins on the first press, stops on
/// the prize's sector on the second or by itself, and then hands over to the prize window.
class drum_main_dlg final : public dialog {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void start_action();
    void get_bonuses();
    void patch_bonus_if_needed();
    void on_spin_button_action();
    void spin_button_enable(bool enabled) const;
    void drum_animation();
    void drum_final_animation();
    void show_prize_dialog(const std::string& prize_text);
    void stop_city_hall();
    void restore_city_hall();
    void send_statistics(std::string_view event, std::string_view subtype) const;

    int m_sector_count = 0;
    double m_sector_angle = 0;
    std::vector<int> m_values;
    std::optional<int> m_prize;
    std::string m_version;
    double m_time_left = 86400;
    int m_failed_lookups = 0;
    bool m_spin_started = false;
    bool m_free_spin = false;
    bool m_draw_finished = false;
    bool m_prize_shown = false;
    bool m_close_without_prize = false;
    std::optional<object_id> m_paused_city_hall;
    widget m_drum;
};

struct drum_output_params {
    /// The prize: a whole percentage followed by "%".
    std::string m_bonus;
};

/// The prize, with a button to the premium-currency shop, until the action's time runs out.
class drum_output_dlg final : public dialog, public drum_output_params {
    void on_init_dialog() override;
    void on_timer(millis tick) override;

    double m_time_left = 0;
    bool m_has_action = false;
    std::string m_folder;
};

void register_drum_dialogs(engine& host);

} // namespace city::offers
