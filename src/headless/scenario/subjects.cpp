/*
 * Finds what scenario steps name, such as objects, types, commands, windows and saved nodes, and
 * fails with an explanation when a required one is not there. Objects and nodes of the state are
 * inspected through a fresh save, so the answers show what the game would store. For the check of
 * written names, names_unread walks the written tree beside the kept one and reports what the game
 * neither looked up nor kept. Its helpers go through the lists of attributes and children, because
 * find and find_attribute would count as look-ups by the game and hide a slip.
 */
#include "headless/scenario/subjects.h"

#include "engine/city_data.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialog.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::headless {
namespace {

state_node saved_node_of(const game_object& object)
{
    // The whole state is saved to get at one object, so a call costs as much as a save. The list
    // is a local copy, which is why the node found is returned by value.
    const state_node objects = find_saved_node("country/field").value();
    for (const state_node& each : objects.get_childs_vector())
        if (each.get_integer("id") == object.id())
            return each;
    fail("object {} is not saved", object.id());
}

} // namespace

game_object* find_named_object(std::string_view name)
{
    // Text that reads as a whole number is taken as an id and is not tried as a type's name.
    if (const auto id = to_exact_integer(name))
        return find_object(*id);
    // A type that the data lacks is a slip and fails; a known type with no object on the field
    // gives null, which the caller may take as an answer.
    if (!find_info(name))
        fail("the city data knows no type {}", name);
    return field().find_object_by_type_name(name);
}

game_object& require_named_object(std::string_view name)
{
    if (game_object* object = find_named_object(name))
        return *object;
    fail("there is no object {} on the field", name);
}

std::string require_type_name(std::string_view name, bool or_resource)
{
    // The player's counters, which drops and rewards name as they name types.
    constexpr std::string_view counters[] = {"coins", "gold", "exp"};
    // The counters pass whatever or_resource says, but a resource passes only with it. The result
    // is an owned copy, so it outlives the text that the argument views.
    if (!find_info(name) && !contains(counters, name) && !(or_resource && game().is_resource(name)))
        fail("the city data knows no {} {}", or_resource ? "type or resource" : "type", name);
    return std::string(name);
}

void require_command_name(std::string_view name)
{
    const command_processor& processor = framework().cmd_processor();
    // The hook is optional and is tested before it is called; without it only the native names
    // count.
    if (!contains(processor.native_command_names(), name) &&
        !(processor.hooks.command_names && contains(processor.hooks.command_names(), name)))
        fail("no module and no engine command registers {}; `city_host list` names them", name);
}

void require_window_tag(std::string_view tag)
{
    const auto modules = framework().modules().list();
    const bool is_module = std::ranges::any_of(modules, [&](const auto& each) { return each.second == tag; });
    // The last test depends on the moment: a tag with neither module nor layout passes only once a
    // window has had it.
    if (!is_module && !framework().json_ui_manager().has_layout(tag) && !framework().windows().has_had_tag(tag))
        fail("no module, no layout and no window so far has the tag {}; `city_host list` names the modules", tag);
}

void require_tag_of_window(std::string_view tag)
{
    require_window_tag(tag);
    if (framework().windows().has_had_tag(tag))
        return;
    // One tag may be registered under several kinds, and a single dialog among them is enough. A
    // tag known only by its layout has no kind here and passes.
    std::vector<std::string> kinds;
    for (const auto& [kind, name] : framework().modules().list())
        if (name == tag)
            kinds.push_back(kind);
    if (!kinds.empty() && !contains(kinds, dialog::kind))
        fail("{} is a {}, never a window", tag, join(kinds, " and a "));
}

bool is_provider_known(std::string_view provider)
{
    return is_provider_heard(provider) || framework().data().mentions(provider);
}

std::optional<state_node> find_saved_node(std::string_view path)
{
    const state_node state = framework().game_state().save();
    const state_node* node = &state;
    while (node && !path.empty()) {
        // Without a slash find gives npos, and substr then takes the rest of the path as the last
        // name. An empty path skips the loop and yields the whole state.
        const std::string_view name = path.substr(0, path.find('/'));
        node = node->find(name);
        // The last name has no slash after it, and removing more than is left would be undefined.
        // For "country/field" the first turn removes 8 characters and the second 5, not 6.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return node ? std::optional(*node) : std::nullopt;
}

bool is_count_in_state(std::string_view path, std::string_view name)
{
    constexpr std::string_view counters[] = {"coins", "gold", "exp"};
    // In the barn each name is a count, directly under the country only the three counters are, so
    // gold is one and level is not.
    return path == "country/barn" || (path == "country" && contains(counters, name)) ||
        (path == "country/resources" && !may_fall_below_zero(name));
}

bool may_fall_below_zero(std::string_view resource)
{
    // One object type whose additional_drop lists the resource is enough; the amount listed is not
    // looked at.
    return !framework().object_factory().get_objects_info_where([&](const object_info& info) {
        return std::ranges::any_of(info.additional_drop, [&](const item_amounts& each) { return each.contains(resource); });
    }).empty();
}

std::vector<std::string> stored_attributes(game_object& object)
{
    // Taken before a change, this list lets require_stored tell a name that the object has since
    // let go from one that it never had.
    const state_node saved = saved_node_of(object);
    std::vector<std::string> names;
    for (const auto& [name, value] : saved.attributes())
        names.push_back(name);
    return names;
}

void require_stored(game_object& object, const command_params& attributes, std::span<const std::string> stored_before)
{
    const state_node saved = saved_node_of(object);
    // What the field takes from an object's answer and never stores.
    constexpr std::string_view answer_words[] = {"id", "messages", "removed"};
    std::vector<std::string> dropped;
    // An absent 0 or empty value is not held against the object, nor is a name that it stored
    // before the change. With nothing stored before, a value of 5 that the save lacks is reported.
    for (const auto& [name, value] : attributes.all())
        if (!contains(answer_words, name) && !saved.find_attribute(name) && value != "0" && !value.empty() &&
            !contains(stored_before, name))
            dropped.push_back(name);
    if (!dropped.empty())
        fail("{} stores no {}", object.info().type_name, join(dropped, ", "));
}

bool has_node_named(const state_node& node, std::string_view name)
{
    // The names below the node are compared at any depth, but not the node's own.
    return std::ranges::any_of(node.get_childs_vector(),
        [&](const state_node& child) { return child.get_name() == name || has_node_named(child, name); });
}

bool has_attribute_named(const state_node& node, std::string_view name)
{
    // Not by `find_attribute`, which would count as the game's look-up.
    return std::ranges::any_of(node.attributes(), [&](const auto& each) { return each.first == name; }) ||
        std::ranges::any_of(
            node.get_childs_vector(), [&](const state_node& child) { return has_attribute_named(child, name); });
}

namespace {

/// The children of that name of each node.
std::vector<const state_node*> children_named(std::span<const state_node* const> nodes, std::string_view name)
{
    // The pointers lead into the trees given, which must outlive the result and stay unchanged
    // while it is used.
    std::vector<const state_node*> found;
    for (const state_node* node : nodes)
        for (const state_node& child : node->get_childs_vector())
            if (child.get_name() == name)
                found.push_back(&child);
    return found;
}

/// Whether any of the nodes has an attribute or a child of that name; not by `find_attribute` or `find`, which would
/// count as the game's look-ups.
bool any_holds(std::span<const state_node* const> nodes, std::string_view name)
{
    return std::ranges::any_of(nodes, [&](const state_node* node) {
        return std::ranges::any_of(node->attributes(), [&](const auto& each) { return each.first == name; }) ||
            std::ranges::any_of(
                node->get_childs_vector(), [&](const state_node& child) { return child.get_name() == name; });
    });
}

// `kept` holds all the kept nodes on the same path, since siblings may share a name and are not
// matched by position. `nodes` is the trail of names below the root, copied into each finding.
void find_unread(const state_node& written, const name_lookups& read, std::span<const state_node* const> kept,
    const std::string& path, std::vector<std::string>& nodes, std::vector<written_name>& unread)
{
    const auto is_unread = [&](const std::string& name) {
        // Look-ups are recorded by the holding node's name, not its path, so a name read in one
        // object counts as read for the others.
        return !read.contains(written.get_name(), name) && !any_holds(kept, name);
    };
    const auto add = [&](const std::string& name) {
        const std::string at = path + "/" + name;
        // Paths carry no index, so three object nodes that share one unread attribute give one
        // finding and not three.
        if (!std::ranges::any_of(unread, [&](const written_name& each) { return each.path == at; }))
            unread.push_back({at, nodes, written.get_name(), name});
    };
    for (const auto& [name, value] : written.attributes())
        if (is_unread(name))
            add(name);
    for (const state_node& child : written.get_childs_vector()) {
        // An empty child writes nothing that could be lost, so it passes even under an unknown
        // name.
        const bool is_empty = child.attributes().empty() && child.get_childs_vector().empty() && child.text().empty();
        if (is_empty)
            continue;
        if (is_unread(child.get_name())) {
            // The names beneath are not examined, so writing `objects` for `object` gives one
            // finding and not one for each attribute inside.
            add(child.get_name());
            continue;
        }
        nodes.push_back(child.get_name());
        // The vector behind this span is a temporary that lives until the call returns. If nothing
        // was kept under the child's name the span is empty, and only a look-up can clear the
        // names inside.
        find_unread(child, read, children_named(kept, child.get_name()), path + "/" + child.get_name(), nodes, unread);
        nodes.pop_back();
    }
}

} // namespace

std::vector<written_name> names_unread(
    const state_node& written, const name_lookups& read, const state_node& kept, const std::string& path)
{
    std::vector<written_name> unread;
    std::vector<std::string> nodes;
    // The root's own name is not checked, and `path` only begins the text of the findings.
    const state_node* const root[] = {&kept};
    find_unread(written, read, root, path, nodes, unread);
    return unread;
}

bool holds_at(const state_node& root, std::span<const std::string> nodes, std::string_view name)
{
    // The names start below the root: country, then field, looks in the field. No names at all
    // means the root itself, and a name missing on the way leaves nothing to search and gives
    // false.
    std::vector<const state_node*> found{&root};
    for (const std::string& each : nodes)
        found = children_named(found, each);
    return any_holds(found, name);
}

state_node state_saved_by_game()
{
    state_node state = framework().game_state().save();
    // Only the country is carried over, so a name written elsewhere under the root does not pass
    // as kept and must have been looked up.
    state_node saved(state.get_name());
    if (state_node* country = state.find("country"))
        saved.append(std::move(*country));
    return saved;
}

state_node saved_object_node(const game_object& object)
{
    return saved_node_of(object);
}

std::string unknown_attribute(std::string_view name)
{
    return fmt::format("no node of the game's state has an attribute {}, and the city data names none", name);
}

property_list properties_of(const state_node& node)
{
    property_list properties = node.attributes();
    // Appended after the attributes, so an attribute that is itself called text keeps its own
    // entry ahead of this one.
    properties.emplace_back("text", node.text());
    properties.emplace_back("json", node.to_json().dump());
    return properties;
}

property_list properties_of(game_object& object)
{
    property_list properties = properties_of(saved_node_of(object));
    properties.emplace_back("time_left", to_text(object.time_left()));
    properties.emplace_back("status_image", object.scripting_object().shown_status_image());
    properties.emplace_back("need_update_bubble", to_text(object.scripting_object().need_update_bubble()));
    // Compared by address: true only for the very object that the scene view holds as selected.
    properties.emplace_back("selected", to_text(framework().scene_view().get_selected_object() == &object));
    return properties;
}

} // namespace city::headless
