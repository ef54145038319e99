#pragma once

#include "support/types.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// The seasonal location's constants. The ids and tags down to `chest_rewards` belong to this one location (a new
/// location takes a new set of all of them); the three tutorial quests after them serve every seasonal location; the
/// rest serve the location's workshops, airballoon and tree. The manager's getters hand them out.
namespace city::new_year_mechanics_config {

using quest_id = std::int64_t;

constexpr int NEW_YEAR_2019_ROOM_ID = 115;
constexpr std::string_view NEW_YEAR_2019_BOARD_NAME = "dreamy_bali";
constexpr quest_id NEW_YEAR_2019_EVENT_ID = 20209200;
constexpr quest_id FIRST_ENTER_LOCATION_QUEST = 20209201;
constexpr quest_id START_TUTORIAL_CLICKER_QUEST = 20209204;
constexpr quest_id FIRST_CLICKER_QUEST = 20209205;
constexpr quest_id CLICKER_QUEST_IN_PROGRESS = 20209226;
constexpr quest_id CHEST_QUEST = 20209206;
constexpr std::string_view TUTORIAL_CLICKER_QUEST_TAG = "room_clickers115_tutorial";
constexpr std::string_view CLICKER_QUEST_TAG = "dr_bali_clicker";
constexpr std::string_view SHOW_CLICKERS_PLACE_TAG = "dr_bali_area1_place";
constexpr std::string_view SHOW_CLICKERS_BULDSITE_TAG = "dr_bali_area1_buildsite";
constexpr std::string_view FIRST_FACTORY_QUEST_TAG = "first_bali_workroom_stage1";
constexpr std::string_view WAREHOUSE_QUEST_TAG = "bali_warehouse_stage1";
constexpr std::string_view BOOSTERS_TYPE = "time_booster_bali";
constexpr std::array<std::string_view, 3> BOOSTERS_SET = {
    "time_booster_x8_dreamy_bali", "time_booster_x4_dreamy_bali", "time_booster_x2_dreamy_bali"};
/// The tutorial chest, and the regular chest that it stands for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> CHEST_REPLACE_MAP = {
    {{"chest_dreamy_bali_bronze_tutorial", "chest_dreamy_bali_bronze"}}};
/// What a clicker's reward can be.
constexpr std::array<std::string_view, 7> CHEST_REWARDS = {"key_dreamy_bali_gold", "key_dreamy_bali_silver",
    "key_dreamy_bali_bronze", "chest_dreamy_bali_gold", "chest_dreamy_bali_silver", "chest_dreamy_bali_bronze",
    "chest_dreamy_bali_bronze_tutorial"};

constexpr quest_id TUTORIAL_ENTER_LOCATION_QUEST = 59000;
constexpr quest_id TUTORIAL_MIDDLE_CLICKER_QUEST = 59100;
constexpr quest_id TUTORIAL_MIDDLE_CLICKER_QUEST_IN_PROGRESS = 59102;

constexpr std::string_view COMPETITION_POINTS_ICON = "top_icon_snowflake";
constexpr std::string_view CENTRE_ITEM_TOP_ICON = "top_item_xmas_tree";
constexpr std::string_view NEW_YEAR_2020_AIRBALLOON_CAPACITY = "new_year2020_toy_capacity";
constexpr std::string_view NEW_YEAR_SANTA_ITEM_MINE = "santa2020_item_mine";
constexpr std::string_view CHRISTMAS_TREE_QUEST_TAG = "new_year2020_tree";
constexpr std::string_view CHRISTMAS_TREE_BUBBLE_ICON = "icon_kopi";
/// Workroom type to its status bubble.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> NEW_YEAR_2020_FACTORYS_STATUS_BUBBLES = {{
    {"temple_workroom", "temple_workroom_status_bubble"},
    {"treasury_department_workroom", "treasury_department_workroom_status_bubble"},
    {"gardens_solomon_workroom", "gardens_solomon_workroom_status_bubble"},
    {"treasure_chest_workroom", "treasure_chest_workroom_status_bubble"},
    {"big_library_workroom", "big_library_workroom_status_bubble"},
    {"inn_workroom", "inn_workroom_status_bubble"},
}};
/// Airballoon state to its status image.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> NEW_YEAR_2020_AIRBALOON_STATUS_BUBBLES = {{
    {"standby", ""},
    {"almost_full", "status_airballoon_almost_full"},
    {"working", "status_airballoon_working"},
    {"ready", "status_airballoon_ready"},
}};
// The airballoon's own tag and the tag of its lock-put window's object are not configured.

} // namespace city::new_year_mechanics_config
