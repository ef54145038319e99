#pragma once

#include "competitions/top/competition_top_table.h"
#include "engine/quests/quest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {
class window;
}

/// What the contest's windows, pages and objects share: its icons, whether it runs, its time and its main building.
namespace city::competitions::contest {

constexpr std::string_view contest_mechanics = "factories_competition";
constexpr std::string_view contest_dlg_name = "factories_competition_dlg";
constexpr std::string_view contest_promo_dlg_name = "factories_competition_promo_dlg";
constexpr std::string_view contest_rating_up_dlg_name = "factories_competition_rating_up_dlg";
constexpr std::string_view residence_dlg_name = "factories_competition_residence_dlg";
constexpr std::string_view order_info_dlg_name = "factories_competition_order_info_dlg";
constexpr std::string_view buildings_page_name = "buildings";

/// What the contest reads of its object types beyond the engine's own members.
struct contest_object_facts {
    explicit contest_object_facts(json_view source);

    std::string competition_name;  ///< Of a residence: the event of its contest.
    std::string competition_point; ///< Of a residence: the point material of its contest.
    bool is_factory = false;       ///< A contest factory, in the contest's shop.
    amount contest_drop_count = 0;
    amount extra_coins = 0;
    int max_count = 0; ///< How many objects of its `max_count_tag` may stand; 0 for no limit.
    millis time_build_length = 0;
};

const contest_object_facts& facts_of(const object_info& info);

/// The texture of the contest's icon under the key, for the device; empty without one.
std::string get_competition_icon(std::string_view key);
/// The top table of the contest slot's competition: its configuration, its cups and its progress text, with the
/// cell layout and log prefix given; each page adds what sets it apart.
top_table_look contest_top_table_look(std::string cell_layout, std::string log_prefix);
/// The engine's active competition is the one of that event, not calculated and not expired.
bool is_competition_active(std::string_view competition_name);

/// The competition's quest; null for an unknown competition.
const vorn_quest* find_competition_quest(vorn_quest_id competition_id);
/// Its end minus the server time in seconds while the quest is started and not completed, else 0: below 0 once the
/// end has passed.
std::int64_t get_competition_remaining_time(const vorn_quest* competition_quest);
/// The main building of the competition's event: what its start quest asks to buy; none when the event or the start
/// quest is missing.
std::optional<std::string> find_main_building_type(const vorn_quest* competition_quest);

/// The contest window on a page ("buildings", or the top otherwise), through the engine's dialog service.
window show_factories_competition_dlg(vorn_quest_id competition_id, std::string_view page = "");

/// The field object with that type, or of any stage of its build line.
bool is_on_field(std::string_view type_name);

} // namespace city::competitions::contest
