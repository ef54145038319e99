/*
 * Gives a field object the engine's default answers: what a tap does, which bubble, window page
 * and status icon it shows, and how it moves. Most are worked out on each call from the object's
 * state and its type's info, through virtual methods, so a class that overrides one check, such as
 * `available_for_pick`, changes both the tap and the icon. The object is reached through the
 * pointer given to `set_native`, which therefore has to come first. The object's numbers sit in a
 * facet, read from and written to state nodes through one table.
 */
#include "engine/scene/scriptable_game_object.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/platform/device.h"
#include "engine/platform/sound.h"
#include "engine/scene/default_bubble.h"
#include "support/containers.h"

namespace city {
namespace {

// Drives both `parse` and `store`: a number left out here is neither read nor written.
constexpr std::pair<std::string_view, amount object_numbers::*> number_attributes[] = {
    {"contract_input", &object_numbers::contract_input},
    {"contract_output", &object_numbers::contract_output},
    {"used_man_hour", &object_numbers::used_man_hour},
    {"pick_material", &object_numbers::pick_material},
    {"buff_accelerate", &object_numbers::buff_accelerate},
    {"extra_value", &object_numbers::extra_value},
    {"pick_process_end", &object_numbers::pick_process_end},
    {"pick_amount", &object_numbers::pick_amount},
    {"store_order", &object_numbers::store_order},
};

std::string page_script(const object_info& info, std::string_view page_name)
{
    // A page that the type does not define gives an empty script, not an error.
    const std::string* script = find_in(info.scripts.pages, page_name);
    return script ? *script : "";
}

} // namespace

void object_numbers::parse(game_object&, const state_node& node)
{
    for (const auto& [name, member] : number_attributes)
        this->*member = node.get_integer(name);
}

void object_numbers::store(const game_object&, state_node& node) const
{
    // Zeros are left out, so `parse` relies on a missing attribute reading as 0. Negative values
    // are written.
    for (const auto& [name, member] : number_attributes)
        if (this->*member != 0)
            node.set_attribute(name, this->*member);
}

game_object& scriptable_game_object::native() const
{
    find_object(id()); // The look-up is what marks it as touched.
    return *m_native;
}

bool scriptable_game_object::is_object_removed_from_field()
{
    // Compares instances, not ids: when a new object has taken over the id, this one counts as
    // removed although the look-up succeeds.
    return find_object(id()) != m_native;
}

void scriptable_game_object::listen_to_notifications()
{
    framework().notify_center().subscribe(
        life(), [this](const notification& event) { on_notification_received(event); });
}

std::string scriptable_game_object::get_resource_collection_type()
{
    const std::string& superclass = native().info().superclass_name;
    return superclass == "house" || superclass == "leisure" ? superclass : "";
}

vorn_action scriptable_game_object::get_default_action(vorn_action_params*)
{
    // The first match wins, so the order is the priority: a standby object with both contracts and
    // a dialog opens its dialog, and one that is ready for a pick is picked before either.
    const vorn_object_state state = native().object_state;
    if (available_for_pick())
        return get_factory_pick_action();
    if (can_clean(state))
        return action_clean;
    if (!get_custom_dialog_script().empty())
        return action_show_custom_dialog;
    if (!is_passive() && state == object_state_standby)
        return get_load_contracts_action();
    // Nothing happens only for a final stage without pages; an earlier stage opens its window even
    // when it has none.
    return is_final_stage() && info().scripts.pages.empty() ? action_nop : action_show_metro_style;
}

void scriptable_game_object::play_action_sound(vorn_action action, const vorn_action_params&)
{
    if (const std::string sample = get_action_sound(action); !sample.empty())
        framework().sound().play_sample(sample);
}

bool scriptable_game_object::fill_bubble_content_impl(bubble_descriptor& bubble)
{
    return game().is_own_field() ? fill_bubble_content_me(bubble) : fill_bubble_content_friend(bubble);
}

bool scriptable_game_object::fill_bubble_content_me_lua(bubble_descriptor& bubble)
{
    bubble.lua_script_name = info().scripts.bubble.empty() ? default_bubble::name : info().scripts.bubble;
    return true;
}

bool scriptable_game_object::fill_bubble_content_friend(bubble_descriptor& bubble)
{
    bubble.lua_script_name = default_bubble::name;
    return true;
}

std::string scriptable_game_object::get_metro_style_script()
{
    return page_script(info(), "main");
}

std::string scriptable_game_object::get_metro_style_info_script()
{
    return page_script(info(), "info");
}

std::string scriptable_game_object::shown_status_image(int subobject)
{
    if (game().is_own_field())
        return get_status_image_path(subobject);
    // On a friend's field this check comes first, then the friend's picture, then the fallback.
    // Both pictures are empty by default, so a class has to supply one for an icon to appear
    // there.
    if (!is_can_load_status_texture_on_friend_field())
        return "";
    const std::string image = get_friends_status_image_path(subobject);
    return image.empty() ? get_on_player_field_status_image_path(subobject) : image;
}

std::string scriptable_game_object::get_status_image_path_impl(int)
{
    const vorn_object_state state = native().object_state;
    // Same order as in `get_default_action`, so that the icon announces what a tap would do. A
    // working object that is not ready for a pick has no icon.
    if (available_for_pick())
        return "status_factory_ready";
    if (can_clean(state))
        return "status_dirty";
    return !is_passive() && state == object_state_standby ? "status_standby" : "";
}

std::string scriptable_game_object::get_status_progress_key()
{
    return hdpi_texture_name("status_multi_progress");
}

std::string scriptable_game_object::get_progress_bar_key()
{
    return hdpi_texture_name("status_multi_progress_bar");
}

std::string scriptable_game_object::get_status_queued_key()
{
    return hdpi_texture_name("status_queued");
}

amount scriptable_game_object::get_force_build_cost(millis time_to_end)
{
    return misc_functions::get_action_cost("force_build", time_to_end);
}

bool scriptable_game_object::local_proc_do_move(local_state& state, vector2 dest, int)
{
    // Refuses before anything is changed, so a failed move leaves the position as it was. The
    // rotation is ignored here.
    if (!can_move())
        return false;
    native().position = dest;
    // Comes after the new position is set, so the object is passed on as it stands after the move.
    field_changed(state, native());
    return true;
}

} // namespace city
