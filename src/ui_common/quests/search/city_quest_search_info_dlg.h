#pragma once

#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

constexpr std::string_view city_quest_search_info_dlg_name = "city_quest_search_info_dlg";

constexpr std::string_view collect_tax_action = "clean:leisure_base";
constexpr std::string_view collect_population_action = "pick:house_base";

/// Something that the player does on the field, and the action of the goal that it counts for.
struct search_pair {
    std::string user_action;
    std::string goal_action;
};

struct city_quest_search_info_dlg_params {
    std::vector<search_pair> all_map_pair_goal_klass_action;
    callback ok_callback;
};

/// Explains what a search quest is looking for.
class city_quest_search_info_dlg final : public dialog, public city_quest_search_info_dlg_params {
    void on_init_dialog() override;

    const std::string& goal_action() const { return all_map_pair_goal_klass_action.front().goal_action; }
    void fill_texts() const;
    void fill_pictures() const;
    void show_picture(const std::string& tag, std::optional<int> number) const;
    void on_find_button_action() const;
};

} // namespace city
