#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// The clickers' three commands: a clicker was placed, a tap took a reward, and a timed step placed nothing (never
/// sent). None of them runs on a friend's field.
namespace city::new_year {

vorn_scriptable_command create_gen_click_object_cmd(std::string_view zone, std::string_view clicker,
    std::string_view slots, std::string_view x, std::string_view y, bool first_clicker, int anim_state);
vorn_scriptable_command create_get_click_reward_cmd(std::string_view zone, std::string_view x, std::string_view y);
vorn_scriptable_command create_fake_gen_click_object_cmd();

/// Each registers the local processing of its command.
void gen_click_object_init();
void get_click_reward_init();
void fake_gen_click_object_init();

} // namespace city::new_year
