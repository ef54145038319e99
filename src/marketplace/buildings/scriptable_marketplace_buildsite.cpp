/*
 * Answers the engine's questions about the two marketplace buildings: which bubble to open, which
 * status picture to wear and which action to run. Nothing is stored between calls; the answers
 * that vary are worked out from the game, the configuration and the marketplace's scripting object
 * at that moment. One test decides both the friends' status picture and the own offers building's
 * bubble on a visited field, so the picture does not promise a bubble that will not open.
 */
#include "marketplace/buildings/scriptable_marketplace_buildsite.h"

#include "engine/marketplace/marketplace_config.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/marketplace_scripting_common.h"
#include "marketplace/marketplace_windows.h"

namespace city::marketplace {
namespace {

constexpr std::string_view status_icon = "marketplace_status";
constexpr std::string_view have_reward_icon = "marketplace_status_have_reward";

buildsite_table::answer<std::string> friends_status()
{
    if (can_show_status_for_global_offers_buildsite())
        return hdpi_texture_name(status_icon);
    return {};
}

bool has_bought_offer(json_view own_table)
{
    // Slots without an offer need no test of their own: an absent offer has no state and so does
    // not count as bought.
    for (const auto& [slot, entry] : own_table.members())
        if (check_offer_is_bought(entry["offer"]))
            return true;
    return false;
}

} // namespace

bool can_show_status_for_global_offers_buildsite()
{
    const auto* scripting = get_marketplace_scripting_object();
    // Without a scripting object the answer is no, which also withholds the picture and the bubble
    // that depend on it.
    return scripting && scripting->can_show_friend_offers();
}

bubble_answer scriptable_marketplace_my_offers_buildsite::get_bubble_me_lua_script_name()
{
    return std::string(my_offer_bubble_name);
}

bubble_answer scriptable_marketplace_my_offers_buildsite::get_bubble_friend_lua_script_name()
{
    if (can_show_status_for_global_offers_buildsite())
        return std::string(my_offer_bubble_name);
    // The engine's plain bubble would offer what cannot be opened.
    return no_bubble();
}

buildsite_table::answer<std::string> scriptable_marketplace_my_offers_buildsite::get_status_image_path_lua_impl()
{
    const auto* scripting = get_marketplace_scripting_object();
    const std::optional<json_value> own_table = scripting ? scripting->get_own_marketplace_table_copy() : std::nullopt;
    // On the player's own field a loaded own table settles the answer: the reward picture, or none
    // when nothing has been bought. The friends' picture is the answer on another field, and also
    // at home while there is no own table.
    if (own_table && game().get_country_owner() == vorn_country_owner_me) {
        if (has_bought_offer(own_table->view()))
            return hdpi_texture_name(have_reward_icon);
        return {};
    }
    return friends_status();
}

buildsite_table::answer<std::string>
scriptable_marketplace_my_offers_buildsite::get_on_player_field_status_image_path_lua_impl()
{
    // Follows the friends' rule alone; bought offers in the own table play no part in this answer.
    return get_friends_status_image_path_lua_impl();
}

buildsite_table::answer<std::string>
scriptable_marketplace_my_offers_buildsite::get_friends_status_image_path_lua_impl()
{
    return friends_status();
}

buildsite_table::answer<vorn_action> scriptable_marketplace_my_offers_buildsite::get_default_action(vorn_action_params*)
{
    return action_show_marketplace_own_dialog;
}

buildsite_table::answer<vorn_action> scriptable_marketplace_my_offers_buildsite::get_friends_action(vorn_action_params*)
{
    return action_show_marketplace_friend_dialog;
}

bubble_answer scriptable_marketplace_global_offers_buildsite::get_bubble_me_lua_script_name()
{
    return std::string(global_bubble_name);
}

bubble_answer scriptable_marketplace_global_offers_buildsite::get_bubble_friend_lua_script_name()
{
    const marketplace_config* config = get_marketplace_config();
    // A missing configuration closes the building on visited fields. The level itself is enough:
    // with a `min_level` of 20, level 19 gets no bubble and level 20 does.
    if (!config || game().level < config->min_level)
        return no_bubble();
    return std::string(global_bubble_name);
}

buildsite_table::answer<vorn_action> scriptable_marketplace_global_offers_buildsite::get_default_action(
    vorn_action_params*)
{
    return action_show_marketplace_global_dialog;
}

buildsite_table::answer<vorn_action> scriptable_marketplace_global_offers_buildsite::get_friends_action(
    vorn_action_params*)
{
    return action_show_marketplace_global_dialog;
}

} // namespace city::marketplace
