/*
 * Creates the buildings that the current room's plan calls for and keeps the area limits that can
 * hold them back. A pass walks the plan, skips entries that are not due or whose cell is locked,
 * locks the cell and sends a create command. A completed command starts another pass, so a
 * building that requires another can follow it. A lock outlasts its command, whether that succeeds
 * or fails, until remove_lock_pos or clear_lock_call_item_create_cmd drops it. The limits arrive
 * as state text or through update_area_limits, and the due check reads them.
 */
#include "neighborhood/room/room_building_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/model/state_node.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"
#include "support/json.h"

namespace city::neighborhood {
namespace {

// One shared tag is enough. An empty tag list matches no object, so a "field" requirement without
// tags is never met.
bool has_any_tag(const game_object& object, const std::vector<std::string>& tags)
{
    for (const std::string& own : object.info().quest_tags)
        if (std::ranges::find(tags, own) != tags.end())
            return true;
    return false;
}

// Area numbers are compared only together with the room id, so area 1 of another room does not
// count here.
bool same_room_and_area(const area_limit& entry, int area)
{
    return entry.room_id == game().room_id && entry.area == area;
}

} // namespace

std::vector<area_limit> parse_area_limits(std::string_view text)
{
    std::vector<area_limit> limits;
    const std::optional<json_value> parsed = json_value::parse(text);
    // Text that does not parse gives an empty list, which the caller cannot tell from a list that
    // is really empty.
    if (!parsed)
        return limits;
    for (const json_view entry : parsed->view().elements())
        limits.push_back({.room_id = entry["room_id"].small(),
            .area = entry["area"].small(),
            .limit = entry["limit"].small(),
            .used = entry["used"].texts()});
    return limits;
}

namespace {

/// The buildings that the plan of the room the player stands in holds; none outside the clan's rooms.
const std::vector<room_building_entry>* room_plan()
{
    // The plan is looked up by the room id written as text. Null covers three cases: a room
    // outside the clan's, no options, and a room without a plan.
    if (!neighborhood_manager::is_neighborhood_room(game().room_id))
        return nullptr;
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? find_in(options->get_neighborhood_building_map(), std::to_string(game().room_id)) : nullptr;
}

} // namespace

void neighborhood_building_manager::on_update_building()
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    const std::vector<room_building_entry>* entries = room_plan();
    // On the way to another field, the one that he is leaving gets no more buildings: its state goes with him, and
    // the field that he arrives on is built up as he arrives.
    if (!manager || !entries || framework().rooms_api().is_travelling())
        return;
    // A copy: a completed command runs the pass again from inside this one.
    for (const room_building_entry& entry : std::vector(*entries)) {
        if (!is_due(entry))
            continue;
        if (is_lock_item_create(entry.pos)) {
            vrblog("neighborhood", "[neighborhood_building_manager:on_update_building] create is locked for {} {}",
                to_text(entry.pos.x), to_text(entry.pos.y));
            continue;
        }
        // The callbacks capture this copy by value, because they may run after the loop has moved
        // on or ended.
        const vector2 pos = entry.pos;
        // The lock must be in place before the command goes out. If the command completes at once,
        // the nested pass walks the same plan, and without the lock it could send a second command
        // for this cell.
        m_lock_call_item_create_cmd.push_back(pos);
        manager->neighborhood_item_create(
            pos, entry.klass, [this, pos] { complete_callback(pos); }, [this, pos] { error_callback(pos); });
    }
}

void neighborhood_building_manager::complete_callback(vector2 pos)
{
    vrblog("neighborhood", "[neighborhood_building_manager] item created at {} {}", to_text(pos.x), to_text(pos.y));
    // The new building may meet the requirements of others, so the whole plan is checked again.
    // The lock of this cell stays; the building standing there already makes the entry not due.
    on_update_building();
}

// Only logs. The cell stays locked, so later passes do not repeat the failed command until the
// lock is dropped.
void neighborhood_building_manager::error_callback(vector2 pos) const
{
    vrblog(
        "neighborhood", "[neighborhood_building_manager] item create failed at {} {}", to_text(pos.x), to_text(pos.y));
}

// Class and cell must both match a plan entry that is due now. Locks are not looked at, so the
// answer can be true while a create command for the cell is under way.
bool neighborhood_building_manager::is_building_due(std::string_view klass, vector2 pos) const
{
    const std::vector<room_building_entry>* entries = room_plan();
    return entries && std::ranges::any_of(*entries, [&](const room_building_entry& entry) {
        return entry.klass == klass && entry.pos == pos && is_due(entry);
    });
}

// An occupied cell is never due, whatever stands there, which keeps a finished entry from being
// created again.
bool neighborhood_building_manager::is_due(const room_building_entry& entry) const
{
    return check_requires(entry) && !field().get_object_by_origin(entry.pos);
}

// Plain requirements must all hold, while each group needs just one that holds. With requires {A,
// B} and groups {C, D}, the entry passes on A, B and D. An empty group can never pass; an entry
// with no requirements and no groups goes straight to the area limit.
bool neighborhood_building_manager::check_requires(const room_building_entry& entry) const
{
    for (const room_build_require& requirement : entry.get_requires())
        if (!check_require(requirement))
            return false;
    for (const auto& group : entry.get_requires_group())
        if (std::ranges::none_of(group, [this](const room_build_require& each) { return check_require(each); }))
            return false;
    // No applicable limit counts as free.
    return check_area_limit(entry).value_or(true);
}

bool neighborhood_building_manager::check_require(const room_build_require& requirement) const
{
    // Without a manager every requirement fails, including the "field" kind, which does not use
    // it.
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        return false;
    if (requirement.type == "field") {
        // The object must have its origin exactly at the required position; one that merely covers
        // that cell is not found.
        const game_object* object = field().get_object_by_origin(requirement.pos);
        return object && has_any_tag(*object, requirement.get_tag_list());
    }
    if (requirement.type == "neighborhood_exp")
        return manager->get_current_neighborhood().exp >= requirement.min_exp;
    if (requirement.type == "neighborhood_level")
        return manager->get_level_by_exp(manager->get_current_neighborhood().exp) >= requirement.min_level;
    // A requirement of a type not handled above counts as met, so it does not hold the building
    // back.
    return true;
}

std::optional<bool> neighborhood_building_manager::check_area_limit(const room_building_entry& entry) const
{
    if (!entry.area_limit)
        return std::nullopt;
    // The first limit for this room and area decides. With limit 2, one used place gives true and
    // two give false.
    for (const auto& [place, each] : m_area_limits)
        if (same_room_and_area(each, entry.area))
            return each.limit > static_cast<int>(each.used.size());
    return std::nullopt;
}

bool neighborhood_building_manager::check_area_limit_for_build_object(const game_object* object) const
{
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!object || !manager)
        return false;
    // The limit belongs to the stage that the object turns into, so it is read from the produced
    // type and not from the object itself.
    const object_info* next = framework().object_factory().get_object_info_by_type_name(object->info().produce);
    const auto* stage = next ? &next->facet<neighborhood_buildsite_info>() : nullptr;
    if (!stage || !stage->require_area_limit)
        return true;
    // The key identifies this building in the used lists. With limit 2 and both places taken, a
    // building that holds one of them may go on, while a third is refused.
    const std::string key = manager->culc_building_key(object->position);
    bool answer = true;
    // An area that holds more than its limit does not block: only one that is exactly full.
    for (const area_limit& entry : manager->get_area_limits()) {
        if (!same_room_and_area(entry, *stage->require_area_limit) ||
            entry.limit != static_cast<int>(entry.used.size()))
            continue;
        answer = false;
        if (std::ranges::find(entry.used, key) != entry.used.end())
            return true;
    }
    return answer;
}

void neighborhood_building_manager::parse_area_limits_data(const state_node& state)
{
    const state_node* country = state.get_country_node();
    const state_node* node = country ? country->find("neighborhood_area_limits") : nullptr;
    // A state without the node leaves the held limits as they are.
    if (!node)
        return;
    update_area_limits(parse_area_limits(node->text()));
}

std::vector<area_limit> neighborhood_building_manager::get_area_limits() const
{
    return values_of(m_area_limits);
}

void neighborhood_building_manager::update_area_limits(std::vector<area_limit> limits)
{
    // Only the limits that change are written, so that the journal keeps those alone.
    for (std::size_t place = limits.size(); place < m_area_limits.size(); ++place)
        m_area_limits.erase(place);
    // The place in the list is the key. If only the second limit gains a used entry, only key 1 is
    // written. Each element is compared before it is moved from.
    for (std::size_t place = 0; place < limits.size(); ++place)
        if (const area_limit* held = m_area_limits.find(place); !held || *held != limits[place])
            m_area_limits.set(place, std::move(limits[place]));
    for (const auto& [place, entry] : m_area_limits)
        vrblog("neighborhood", "[neighborhood_building_manager:update_area_limits] room_id {} area {} limit {} used {}",
            entry.room_id, entry.area, entry.limit, entry.used.size());
}

void neighborhood_building_manager::culc_appearance_info()
{
    // Objects of this kind that do not convert to a clan building site are skipped.
    for (game_object* object : field().get_objects_of_kind(clans_buildsite_cycled_kind))
        if (vorn_clans_buildsite_base* buildsite = as_clans_buildsite(*object))
            buildsite->culc_appearance_info();
}

bool neighborhood_building_manager::is_lock_item_create(vector2 pos) const
{
    return std::ranges::find(m_lock_call_item_create_cmd, pos) != m_lock_call_item_create_cmd.end();
}

// The integers become doubles to compare equal with the stored positions, so only a lock with
// whole coordinates matches. A cell has at most one lock, since a pass adds one only after
// is_lock_item_create says no; erasing the first match is enough.
void neighborhood_building_manager::remove_lock_pos(int x, int y)
{
    const auto found = std::ranges::find(m_lock_call_item_create_cmd, vector2{double(x), double(y)});
    if (found != m_lock_call_item_create_cmd.end())
        m_lock_call_item_create_cmd.erase(found);
}

} // namespace city::neighborhood
