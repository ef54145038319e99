/*
 * Lets a feature's table override a buildsite's behaviour, question by question. Each method looks
 * up the table for the current type, asks it, and falls back to `vorn_building_base` when the
 * answer is empty. Bubble questions need a third outcome, "no bubble", so they pass through a
 * helper that turns the variant into an optional result.
 */
#include "engine/scene/buildsite.h"

#include "engine/engine.h"

namespace city {
namespace {

/// Empty when the table declined.
std::optional<bool> fill_bubble(bubble_descriptor& bubble, const bubble_answer& answer)
{
    // Declining leaves `bubble` untouched for the base class to fill. Otherwise the script name is
    // overwritten: a name gives true, while `no_bubble` or an empty name clears it and gives
    // false.
    if (std::holds_alternative<bubble_declined>(answer))
        return std::nullopt;
    const auto* name = std::get_if<std::string>(&answer);
    bubble.lua_script_name = name ? *name : std::string();
    return !bubble.lua_script_name.empty();
}

} // namespace

buildsite_table& vorn_buildsite_base::table()
{
    // Chosen anew each time, since the type changes with every stage.
    auto* source = framework().find_component<buildsite_table_source>();
    // Either the source or its table may be null. `m_no_answers` then stands in, declining each
    // question, so callers need no null check. Don't keep the reference across a change of stage.
    buildsite_table* chosen = source ? source->create_scriptable_game_object(info()) : nullptr;
    return chosen ? *chosen : m_no_answers;
}

vorn_action vorn_buildsite_base::get_default_action(vorn_action_params* params)
{
    // The base gets the same `params`, so anything that a declining table wrote there is still in
    // place.
    const auto answer = table().get_default_action(params);
    return answer ? *answer : vorn_building_base::get_default_action(params);
}

vorn_action vorn_buildsite_base::get_friends_action(vorn_action_params* params)
{
    const auto answer = table().get_friends_action(params);
    return answer ? *answer : vorn_building_base::get_friends_action(params);
}

bool vorn_buildsite_base::preprocess_action(vorn_action action, const vorn_action_params& params)
{
    // The test is for an answer, not for its value: a table's false is final and doesn't reach the
    // base class.
    const auto answer = table().preprocess_action(action, params);
    return answer ? *answer : vorn_building_base::preprocess_action(action, params);
}

bool vorn_buildsite_base::is_single_click_action(vorn_action action)
{
    const auto answer = table().is_single_click_action(action);
    return answer ? *answer : vorn_building_base::is_single_click_action(action);
}

bool vorn_buildsite_base::is_queued_action_object(vorn_action action)
{
    const auto answer = table().is_queued_action_object(action);
    return answer ? *answer : vorn_building_base::is_queued_action_object(action);
}

bool vorn_buildsite_base::fill_bubble_content_me(bubble_descriptor& bubble)
{
    // An answered false means that the table wants no bubble, so the base class isn't asked; only
    // a declined question goes on to it.
    const auto answered = fill_bubble(bubble, table().get_bubble_me_lua_script_name());
    return answered ? *answered : vorn_building_base::fill_bubble_content_me(bubble);
}

bool vorn_buildsite_base::fill_bubble_content_friend(bubble_descriptor& bubble)
{
    const auto answered = fill_bubble(bubble, table().get_bubble_friend_lua_script_name());
    return answered ? *answered : vorn_building_base::fill_bubble_content_friend(bubble);
}

std::string vorn_buildsite_base::get_status_image_path_impl(int subobject)
{
    // The table isn't told `subobject`, so its answer holds for each place in the building. An
    // empty path counts as an answer too, and keeps the base class's image from being used.
    const auto answer = table().get_status_image_path_lua_impl();
    return answer ? *answer : vorn_building_base::get_status_image_path_impl(subobject);
}

std::string vorn_buildsite_base::get_friends_status_image_path(int subobject)
{
    const auto answer = table().get_friends_status_image_path_lua_impl();
    return answer ? *answer : vorn_building_base::get_friends_status_image_path(subobject);
}

std::string vorn_buildsite_base::get_on_player_field_status_image_path(int subobject)
{
    const auto answer = table().get_on_player_field_status_image_path_lua_impl();
    return answer ? *answer : vorn_building_base::get_on_player_field_status_image_path(subobject);
}

bool vorn_buildsite_base::is_need_reload_status_texture()
{
    // Each call looks the table up again, so an answer here can change as soon as the stage does.
    const auto answer = table().is_need_reload_status_texture_lua_impl();
    return answer ? *answer : vorn_building_base::is_need_reload_status_texture();
}

bool vorn_buildsite_base::is_need_transform_render_for_status()
{
    const auto answer = table().is_need_transform_render_for_status();
    return answer ? *answer : vorn_building_base::is_need_transform_render_for_status();
}

std::string vorn_buildsite_base::get_status_progress_key()
{
    const auto answer = table().get_status_progress_key();
    return answer ? *answer : vorn_building_base::get_status_progress_key();
}

std::string vorn_buildsite_base::get_progress_bar_key()
{
    const auto answer = table().get_progress_bar_key();
    return answer ? *answer : vorn_building_base::get_progress_bar_key();
}

bool vorn_buildsite_base::is_can_load_status_texture_on_friend_field()
{
    const auto answer = table().is_can_load_status_texture_on_friend_field();
    return answer ? *answer : vorn_building_base::is_can_load_status_texture_on_friend_field();
}

} // namespace city
