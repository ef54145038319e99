#pragma once

#include "engine/notifications.h"

/// The notifications that the engine itself fires.
namespace city::events {

// clang-format off
constexpr event_name country_field_changed{"country_provider_id", "country_field_changed_event"};
/// The field is drawn anew after a full state: fired once the state is loaded and everybody has heard of it, so that
/// what the field shows beside its objects is shown again.
constexpr event_name country_make_render_after_parse_gs{"country_provider_id", "country_make_render_after_parse_gs"};
constexpr event_name country_field_owner_changed{"country_provider_id", "country_field_owner_changed"};
constexpr event_name country_level_changed{"country_provider_id", "country_level_changed"};
constexpr event_name country_room_changed{"country_provider_id", "country_room_changed"};
constexpr event_name country_state_changed{"country_provider_id", "country_state_changed_event"};
/// Fired with `country_state_changed`, under the name that the clan windows listen for.
constexpr event_name country_game_state_changed{"country_provider_id", "country_game_state_changed_event"};
constexpr event_name metro_style_update{"country_provider_id", "metro_style_update_event"};
/// A building has opened more of the country; the value is its type id.
constexpr event_name country_expansion_event{"country_provider_id", "country_expansion_event"};

/// The command processor has lost its connection to the server, or has it again.
constexpr event_name command_processor_status_changed{"command_processor_provider_id", "command_processor_status_changed_event"};
/// A command has failed, locally or at the server.
constexpr event_name command_processor_command_error{"command_processor_provider_id", "command_processor_command_error_event"};
constexpr event_name initial_state_loaded{"command_processor_provider_id", "command_processor_initial_xml_complete_event"};
/// After everybody has heard that the state is loaded.
constexpr event_name initial_state_processed{"command_processor_provider_id", "command_processor_initial_xml_complete_event_2"};

/// The player's level has risen.
constexpr event_name ruby_level_up{"ruby_manager_events_provider_id", "ruby_level_up_event"};

/// A quest whose goals have all been met, and whose reward waits.
constexpr event_name quests_ready{"quests_provider_id", "quests_ready"};
constexpr event_name quests_goal_ready{"quests_provider_id", "quests_goal_ready"};
constexpr event_name quests_goal_complete{"quests_provider_id", "quests_goal_complete"};
constexpr event_name quests_goal_auto_complete{"quests_provider_id", "quests_goal_auto_complete"};
constexpr event_name quests_new_quest_complete{"quests_provider_id", "quests_new_quest_complete"};
constexpr event_name quests_new_reward_finished{"quests_provider_id", "quests_new_reward_finished"};

// The clans' own, which the engine answers: a player leaves a clan; the server confirms a clan quest's completion, and
// the engine's animation of it ends.
constexpr event_name on_leave_neighborhood{"neighborhood_manager", "on_leave_neighborhood"};
constexpr event_name generated_quest_complete{"generate_quests_provider_id", "generate_quests_new_quest_complete"};
constexpr event_name generated_quest_complete_animation_ends{"generate_quests_provider_id", "generate_quest_complete_animation_ends"};
constexpr event_name query_users_complete{"social_networks", "network_event_query_users_complete"};
/// The device's screen has changed.
constexpr event_name device_info_changed{"window_system", "device_info_changed"};
/// The application goes to the background; fired at once.
constexpr event_name application_will_suspend{"application", "application_will_suspend"};
// clang-format on

} // namespace city::events
