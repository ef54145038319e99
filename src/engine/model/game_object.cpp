/*
 * Holds one object on the field: a plain record of position, state, process end and materials, a
 * list of facets with data of their own, and a script. Reading, storing and ageing handle the
 * record first and then pass to each facet; parse and store end with a hook of the script.
 * store_data leaves the script out, and copies, comparisons and undo are built on the data without
 * it. process_end counts from the game's update timestamp, with 0 for no process and a negative
 * value for one that has ended.
 */
#include "engine/model/game_object.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_states.h"
#include "engine/platform/effects.h"
#include "engine/scene/object_classes.h"
#include "support/containers.h"

namespace city {
namespace {

/// By its number or by its name.
vorn_object_state read_object_state(const state_node& node)
{
    const std::string* given = node.find_attribute("state");
    if (!given)
        return object_state_standby;
    if (const auto named = object_state_by_name(*given))
        return *named;
    // The number is checked against the first and last state before the cast, so a value out of
    // range ends in the warning and standby, not in an enum value that nothing knows.
    if (const auto number = to_integer(*given);
        number && *number >= object_state_building && *number <= object_state_dirty)
        return static_cast<vorn_object_state>(*number);
    warnlog("[field] object {} has the unknown state {}", node.get_attribute("id"), *given);
    return object_state_standby;
}

} // namespace

// Keeps a pointer to the info, not a copy, so the info must outlive the object.
game_object::game_object(object_id id, const object_info& info) : m_id(id), m_info(&info) {}

game_object::~game_object() = default;

bool game_object::is_object_type(std::string_view kind) const
{
    return framework().object_classes().is_kind_of(m_info->kind, kind);
}

vector2 game_object::get_bubble_pos() const
{
    return {position.x + info().size.x / 2, position.y + info().size.y / 2};
}

millis game_object::time_left() const
{
    return game().time_left(process_end);
}

std::optional<millis> game_object::next_change() const
{
    // The smallest of the object's own end and those of its facets: with a process_end of 500 and
    // facets at 300 and none, the answer is 300. A process that has ended is negative and so comes
    // first. Empty means that nothing is due.
    std::optional<millis> earliest;
    if (process_end != 0)
        earliest = process_end;
    for (const auto& each : m_facets)
        if (const auto next = each->next_change(); next && (!earliest || *next < *earliest))
            earliest = next;
    return earliest;
}

void game_object::add_object_specific_params(vorn_command& command) const
{
    command.add_param_without_duplicate("object_klass", m_info->type_name);
    for (const auto& each : m_facets)
        each->add_command_params(*this, command);
}

void game_object::set_tooltips(const std::vector<city_tooltip_data>& tooltips) const
{
    effects().set_tooltips(*this, tooltips);
}

void game_object::update_stanby_status_image() const
{
    effects().update_stanby_status_image(*this);
}

bool game_object::check_point_on_status(vector2 point) const
{
    // Only a point exactly equal to the position matches; there is no tolerance around it.
    return point == position && !scripting_object().shown_status_image().empty();
}

void game_object::set_drawing_enabled(std::string_view part, bool enabled)
{
    // Erasing first keeps a part in the list at most once, so a single enable is enough after
    // several disables.
    std::erase(m_undrawn_parts, part);
    if (!enabled)
        m_undrawn_parts.emplace_back(part);
}

bool game_object::is_drawing_enabled(std::string_view part) const
{
    return !contains(m_undrawn_parts, part);
}

object_facet_base* game_object::find_facet(type_key key) const
{
    const auto* found = find_first(m_facets, [&](const auto& each) { return each->key() == key; });
    return found ? found->get() : nullptr;
}

std::unique_ptr<scriptable_game_object> game_object::adopt(std::unique_ptr<scriptable_game_object> script)
{
    // The raw pointer is taken before the script is moved away. The old script is returned, not
    // destroyed here, so the caller decides how long it lives while m_script already points to the
    // new one.
    m_script = script.get();
    return std::exchange(m_owned_script, std::move(script));
}

void game_object::parse(const state_node& node)
{
    position = {node.get_number("x"), node.get_number("y")};
    object_state = read_object_state(node);
    process_end = node.get_integer("process_end");
    const state_node* applied = node.find("applied_materials");
    // A node without materials empties the list, so nothing is left over from an earlier parse.
    applied_materials = applied ? applied->get_amounts() : item_amounts();

    for (const auto& each : m_facets)
        run_hook("a facet's parse", [&] { each->parse(*this, node); });
    // Runs last, so the script finds the record and the facets already filled. A script must be in
    // place by now, as it must be for store.
    run_hook("do_parse_state", [&] { m_script->do_parse_state(node); });
}

state_node game_object::store()
{
    state_node node = store_data();
    run_hook("store_state", [&] { m_script->store_state(node); });
    return node;
}

state_node game_object::store_data() const
{
    state_node node("object");
    node.set_attribute("id", m_id).set_attribute("type", m_info->type_name);
    node.set_attribute("x", position.x).set_attribute("y", position.y);
    node.set_attribute("state", static_cast<int>(object_state));
    // Left out at 0, so a missing attribute stands for no process.
    if (process_end != 0)
        node.set_attribute("process_end", process_end);
    if (!applied_materials.empty())
        node.child("applied_materials").set_amounts(applied_materials);

    for (const auto& each : m_facets)
        each->store(*this, node);
    return node;
}

void game_object::age(millis delta)
{
    // Noted before the subtraction, as 0 afterwards could mean either no process or one that has
    // just ended. 500 aged by 200 gives 300; aged by 500 it gives 0, which becomes -1 below. An
    // ended process goes on counting down, so -1 aged by 200 is -201.
    const bool is_running = process_end != 0;
    process_end -= is_running ? delta : 0;
    for (const auto& each : m_facets)
        run_hook("a facet's ageing", [&] { each->age(*this, delta); });
    // A process that ends at this very moment must not look as if none had been running.
    if (is_running && process_end == 0)
        process_end = -1;
}

// The callback holds a plain pointer to this object, so the object must still exist when it runs.
// The copy is shared because a callback may itself be copied. Facet i matches facet i of the copy,
// as copy_data clones them in order. What the script holds is not restored.
callback game_object::make_restorer()
{
    // The facets are assigned to rather than exchanged, so that pointers to them stay good.
    // With the moment its times count from, so that a record put back later ages by the time since.
    return [this, copy = std::shared_ptr<const game_object>(copy_data()), facets = m_facets] {
        static_cast<object_record&>(*this) = *copy;
        m_aged_to = copy->m_aged_to;
        for (std::size_t i = 0; i < facets.size(); ++i)
            facets[i]->assign(*copy->m_facets[i]);
    };
}

bool game_object::holds_data_of(const game_object& other) const
{
    // Two processes that have both ended count as equal however long ago that was, so -1 and -500
    // do not make a difference. If only one has ended, process_end is still compared.
    const bool have_ended = process_end < 0 && other.process_end < 0;
    const auto data_of = [&](const game_object& object) {
        state_node node = object.store_data();
        if (have_ended)
            node.remove_attribute("process_end");
        return node;
    };
    return data_of(*this).holds_values_of(data_of(other));
}

// The facets are cloned, so later changes to this object do not reach the copy. The copy is given
// no script, which makes it fit for store_data but not for store.
std::unique_ptr<game_object> game_object::copy_data() const
{
    auto copy = std::make_unique<game_object>(m_id, *m_info);
    static_cast<object_record&>(*copy) = *this;
    for (const auto& each : m_facets)
        copy->m_facets.push_back(each->clone());
    copy->m_aged_to = m_aged_to;
    return copy;
}

} // namespace city
