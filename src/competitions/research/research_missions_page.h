#pragma once

#include "engine/ui/widget.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
struct chain_config;
struct rocket_line;
} // namespace city

namespace city::competitions::research {

class research_page_host;

/// The chance of a mission among the additional missions of one model.
struct mission_chance {
    std::string model_name;
    name_map<double> prob_by_mode; ///< "default", "with_bonus".
};

struct line_mission {
    std::string icon_name;
    std::string mission_name; ///< A text key.
    std::optional<std::pair<std::string, amount>> reward;
    std::vector<mission_chance> probabilities;
};

struct mission_line {
    std::string line_name;
    std::optional<std::string> line_icon;
    std::vector<line_mission> data;
};

/// The missions tab of the research competition window: the name lines of the running mechanic, the six
/// additional missions of the chosen line, and a hint with each model's chance and the way to advance the line.
class research_missions_page {
public:
    static constexpr int max_lines = 6;
    static constexpr int mission_count = 6;
    static constexpr int hint_rows = 6;

    explicit research_missions_page(research_page_host& host);

    /// A dead widget when the layout lacks its frames.
    widget init_mission_page(std::string_view tag);
    widget page_widget() const { return m_page; }
    void set_visible_mission_hint(bool visible) const;

    const std::vector<mission_line>& lines() const { return m_lines; }
    int active_line() const { return m_active_line; }

private:
    enum class model_status { unavailable, unlock, build };
    enum class row_state { unavailable, build, produce, go_to };
    struct hint_row {
        std::string picture;
        double chance = 0;
        model_status status = model_status::unavailable;
        std::string target;
    };

    const chain_config* mechanics_config() const;
    void build_line_list();
    const rocket_line* find_rocket_line(std::string_view line_name) const;
    void choose_initial_line();
    void choose_line(int index);
    void fill_mission_cells() const;
    void toggle_hint(int mission);
    void open_hint(int mission);
    void build_hint();
    bool fill_hint_mission(const line_mission& mission) const;
    void fill_hint_rows(const line_mission& mission, int mission_number);
    void set_row_state(int row, row_state state, const std::string& target, std::size_t model_count) const;
    void place_hint(int mission) const;
    std::string first_factory_tag(std::string_view line_name) const;

    research_page_host& m_host;
    widget m_page;
    widget m_hint;
    std::string m_mechanic;
    bool m_has_utilities = false;
    std::vector<mission_line> m_lines;
    int m_active_line = 1;
    int m_hint_mission = -1;
    double m_reward_gap = 0;
};

/// Cut at ".png", then "_ipad" on tablets and "@2x" on high-density screens.
std::string get_device_texture_name(std::string_view name);

} // namespace city::competitions::research
