/*
 * Fills the bubble over the headquarters from its layout and keeps the orders and upgrade buttons
 * only on the player's own field. The layout is loaded first, since the later steps look up its
 * children by name. The stack then takes in the parts to show and drops the others, and the rank
 * progress is drawn last.
 */
#include "military/orders/city_orders_bubble.h"

#include "core/bubble_stack.h"
#include "engine/military/military_headquarters.h"
#include "engine/military/military_ranks.h"
#include "engine/model/game.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/metro_style_dialog.h"
#include "military/orders/order_messages.h"
#include "military/orders/rank_progress.h"

namespace city::military {

void city_orders_bubble::set_content()
{
    load_content("city_orders_bubble");
    const game_object* headquarters = get_object();
    if (!headquarters)
        return;

    bubble_stack stack(view(), 0);
    stack.add(child("caption")).set_caption(headquarters->info().description);
    stack.add(child("background_top"));

    const bool is_own_field = game().is_own_field();
    if (is_own_field)
        stack.add(child("orders_button")).set_action([this] { use_action(get_orders_action()); });
    else
        stack.remove(child("orders_button"));

    // A headquarters whose produce is empty loses the button at home too.
    if (is_own_field && !headquarters->info().produce.empty())
        child("upgrade_button").set_action([this] {
            use_action(action_show_metro_style, {.str_value = std::string(metro_style_upgrade_page)});
        });
    else
        stack.remove(child("upgrade_button"));

    update_progress();
}

void city_orders_bubble::show_network_error_message() const
{
    show_orders_need_internet_message();
}

void city_orders_bubble::update_progress() const
{
    // On another player's field the points are the owner's, so a visitor doesn't see their own
    // rank there.
    const amount points =
        game().is_own_field() ? game().get_resource(military_points_resource) : owner_military_points();
    // When no rank matches the points, the image and the label stay as they were.
    if (const vorn_quest* rank = get_rank_quest_by_points(points)) {
        const widget rank_line = child("container_top_bottom");
        rank_line.child("rank_image").set_texture_name(rank->image);
        rank_line.child("rank_label").set_caption(rank->name);
    }
    const bool has_ranks = quests_processor().get_achivement(military_level_achievement) != nullptr;
    draw_rank_progress(child("container_top_top"), points, has_ranks ? get_rank_thresholds() : std::vector<amount>());
}

} // namespace city::military
