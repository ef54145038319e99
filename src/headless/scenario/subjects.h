#pragma once

#include "engine/commands/command.h"
#include "engine/model/game_object.h"
#include "engine/ui/internal/widget_control.h"
#include "support/name_lookups.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The things of the game that steps name.
namespace city::headless {

/// By id, or the first of that type. A name that is neither an id nor a type of the city data fails.
game_object* find_named_object(std::string_view name);
game_object& require_named_object(std::string_view name);

/// A type name that the city data knows; `or_resource` also takes a room resource of the state.
std::string require_type_name(std::string_view name, bool or_resource = false);

/// A wire name that a module or the engine registers, as `city_host list` names them.
void require_command_name(std::string_view name);
/// A tag that a window of the game may have: a module's or a layout's name, a tag that code declares, or the tag of a
/// window shown so far.
void require_window_tag(std::string_view tag);

/// A provider of notifications that code has listened for, or that the city data names, as announcements do.
bool is_provider_known(std::string_view provider);

/// Of the state as it would be saved now, by a path such as "country/boosters"; the empty one is the root.
std::optional<state_node> find_saved_node(std::string_view path);
/// Whether the attribute of that node of the state (such as "country/barn") is a count or money, which no command
/// leaves below 0: the player's money and experience, and what the storage holds.
bool is_count_in_state(std::string_view path, std::string_view name);

/// The names of the attributes that the object's saved state holds now.
std::vector<std::string> stored_attributes(game_object& object);
/// Fails unless the object's saved state holds each of these attributes: its class drops those that it does not store.
/// One set to 0 or empty, or one that the state held before (`stored_before`), may be left out as a default.
void require_stored(
    game_object& object, const command_params& attributes, std::span<const std::string> stored_before = {});

/// Whether the node has, anywhere below it, a node or an attribute of that name.
bool has_node_named(const state_node& node, std::string_view name);
bool has_attribute_named(const state_node& node, std::string_view name);
/// The attributes and nodes that `written` names, anywhere below it, each with its path from `path`, that the game
/// did not look up as it read them (`read`) and that its saved state (`kept`) has nowhere. A node with nothing in it
/// names nothing new.
std::vector<std::pair<std::string, std::string>> names_unread(
    const state_node& written, const name_lookups& read, const state_node& kept, const std::string& path);
/// Why a condition or a step on an attribute of that name would test or change nothing.
std::string unknown_attribute(std::string_view name);

property_list properties_of(const state_node& node);
property_list properties_of(game_object& object);

} // namespace city::headless
