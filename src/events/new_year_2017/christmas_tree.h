#pragma once

#include "engine/quests/quest.h"
#include "engine/scene/bubble.h"

#include <optional>
#include <string_view>

namespace city {
class engine;
} // namespace city

namespace city::new_year_2017 {

/// The competition whose points the tree's balls become.
constexpr vorn_quest_id tree_competition_event_id = 20076800;
/// Storage items with this quest tag are tree balls.
constexpr std::string_view ball_quest_tag = "new_year2017_ball";

/// Over the Christmas tree: its stage and the player's points, and the balls in the storage with a button that puts
/// them on the tree, or that sends the player to Santa's cache for more.
class christmas_tree_bubble final : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;

    void on_put_materials();
    void show_info();

private:
    void set_materials_count(amount count);
    void move_to_santa_stash();

    std::optional<millis> m_expiry_check_after;
};

void register_christmas_tree(engine& host);

} // namespace city::new_year_2017
