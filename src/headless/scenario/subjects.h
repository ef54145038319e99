#pragma once

#include "engine/commands/command.h"
#include "engine/model/game_object.h"
#include "engine/ui/internal/widget_control.h"
#include "support/name_lookups.h"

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
/// The same for a window alone: a tag that only modules of another kind have, such as a bubble's, and that no window
/// has had, fails.
void require_tag_of_window(std::string_view tag);

/// A provider of notifications that code has listened for, or that the city data names, as announcements do.
bool is_provider_known(std::string_view provider);

/// Of the state as it would be saved now, by a path such as "country/boosters"; the empty one is the root.
std::optional<state_node> find_saved_node(std::string_view path);
/// Whether the attribute of that node of the state (such as "country/barn") is a count or money, which no command
/// leaves below 0: the player's money and experience, and what the storage holds.
bool is_count_in_state(std::string_view path, std::string_view name);
/// Whether the room resource may fall below 0: it is the free room of a store, which a drop of more than the store
/// holds takes below 0 (an item's `additional_drop`). Any other is never below 0.
bool may_fall_below_zero(std::string_view resource);

/// The names of the attributes that the object's saved state holds now.
std::vector<std::string> stored_attributes(game_object& object);
/// Fails unless the object's saved state holds each of these attributes: its class drops those that it does not store.
/// One set to 0 or empty, or one that the state held before (`stored_before`), may be left out as a default.
void require_stored(
    game_object& object, const command_params& attributes, std::span<const std::string> stored_before = {});

/// Whether the node has, anywhere below it, a node or an attribute of that name.
bool has_node_named(const state_node& node, std::string_view name);
bool has_attribute_named(const state_node& node, std::string_view name);
/// A name that a step wrote into a document of the state, and where it stands.
struct written_name {
    std::string path; ///< "state/country/field/zzqq".
    /// The nodes from below the document's root to the one that holds the name: "country", "field".
    std::vector<std::string> nodes;
    std::string holder; ///< The name of the node that holds it, the root's own at the top: "field".
    std::string name;
};
/// The attributes and nodes that `written` names, each with its path from `path`, that the game did not look up in
/// the node that holds them as it read them (`read`), and that its saved state (`kept`, from the same root) does not
/// hold at that place: a name is read where it stands, not wherever the word comes up. A node with nothing in it
/// names nothing new, and what lies in a node that nothing reads is not looked at.
std::vector<written_name> names_unread(
    const state_node& written, const name_lookups& read, const state_node& kept, const std::string& path);
/// Whether the node has, at that place below it, an attribute or a node of that name; of children of one name, any.
bool holds_at(const state_node& root, std::span<const std::string> nodes, std::string_view name);
/// The state as the game's own readers save it: the nodes beside the country, which the server keeps and a save hands
/// back as they came, left out.
state_node state_saved_by_game();
/// The object's node in the saved state.
state_node saved_object_node(const game_object& object);
/// Why a condition or a step on an attribute of that name would test or change nothing.
std::string unknown_attribute(std::string_view name);

property_list properties_of(const state_node& node);
property_list properties_of(game_object& object);

} // namespace city::headless
