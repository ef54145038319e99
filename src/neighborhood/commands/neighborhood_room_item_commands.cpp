// The rules of the commands on the clan room's buildings: taking orders, stage unlocks, materials, new buildings and
// the room's field update.

#include "core/city_utils.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/sound.h"
#include "neighborhood/commands/neighborhood_local_checks.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_requirements.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/services/quests_services.h"
#include "neighborhood/services/room_services.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood::local_checks {
namespace {

constexpr auto on_any_field = [](std::string_view) { return true; };

std::vector<std::string> split_list(std::string_view text)
{
    return city_utils::split(text, ',');
}

/// The slot of the house that "item_id" names whose number and order version are "order_index" and "order_version";
/// null without one. With `origin`, the slot to change. "order_index=N:house_order" and the takes' rules share it.
order_slot* find_house_order(const command_params& params, std::int64_t index, bool origin)
{
    order_slots_service* slots = order_slots();
    if (!slots)
        fail("[{}] can't get order_slots_scripting", params.text("command"));
    return slots->get_order_by_item_and_index(params.text("item_id"), index, params.integer("order_version"), origin);
}

/// "order_index=N:house_order": the number of a slot of the house holding an order of "order_version". Random play
/// tries the next numbers that name none.
key_kind house_order_kind()
{
    return {[](std::string_view value, const command_params& params) {
                const std::optional<std::int64_t> index = to_exact_integer(value);
                return index && find_house_order(params, *index, false) != nullptr;
            },
        "an order of the house in that version", [](const command_params& params) {
            std::vector<std::string> others;
            const std::int64_t given = to_exact_integer(params.text("order_index")).value_or(-1);
            const std::int64_t first = given >= 0 && given < std::int64_t{1} << 40 ? given + 1 : 0;
            try {
                for (std::int64_t index = first; others.empty() && index < first + 64; ++index)
                    if (!find_house_order(params, index, false))
                        others.push_back(std::to_string(index));
            } catch (const error&) {
                // The command names no house or version: its rules refuse it whatever the number.
            }
            return others;
        }};
}

/// The live slot that the command names; refused with the command's messages.
order_slot& require_order(const command_params& params, std::string_view command)
{
    // The key's kind has refused a number and version that name no order of the house.
    order_slot* slot = find_house_order(params, params.integer("order_index"), true);
    if (!slot)
        fail("[{}] order is nil", command);
    if (slot->ready != slot_ready_state::wait)
        fail("[{}] order state is not 'wait'", command);
    return *slot;
}

/// The room the player stands in is his own clan's: another clan's buildings take nothing of his.
void require_own_room(const neighborhood_manager& manager, std::string_view prefix)
{
    if (!manager.is_in_own_neighborhood_room())
        fail("{}wrong neighborhood room: {} / {}", prefix, manager.get_current_field_neighborhood_id().value_or(""),
            manager.get_own_neighborhood_id().value_or(""));
}

/// The slot is free to take, by the same test as the orders tab's sender: no holder, and a clan of the player's own.
void require_free(std::string_view command, const order_slot& slot, bool is_port)
{
    using refusal = neighborhood_manager::order_take_refusal;
    switch (const refusal why = require_manager().refuse_order_take(slot, is_port)) {
    case refusal::none: return;
    case refusal::taken:
        fail("[{}] order is already taken by another user with id = {}", command, slot.user_id.value_or(""));
    default: fail("[{}] {}", command, neighborhood_manager::describe(why));
    }
}

/// The take of a free order, as the orders tab offers it: no take of the house's orders on its way, no task of its
/// quest type running, no cooldown of that type, and room in the storage for a port order's reward. Gives the house.
const game_object& require_takeable(const command_params& params, std::string_view command, const order_slot& slot)
{
    const order_slots_manager* slots = get_order_slots_manager();
    if (!slots)
        fail("[{}] can't get order_slots_manager", command);
    const generated_quests_manager* quests = get_generated_quests_manager();
    if (!quests)
        fail("[{}] can't get generated_quests_manager", command);
    const game_object* house = &require_object(params);
    const std::string& quest_type = house->info().facet<neighborhood_order_house_info>().generated_quest_type;
    if (slots->is_order_in_pending_by_type(slot.type).value_or(false))
        fail("[{}] a take of {} is on its way", command, quest_type);
    if (quests->get_active_quest_by_type(quest_type))
        fail("[{}] a task of {} runs", command, quest_type);
    if (quests->get_quest_cooldown_by_type(quest_type) > 0 && !slots->get_order_owner(&slot))
        fail("[{}] {} cools down", command, quest_type);
    return *house;
}

/// The take is on its way until its answer; a refusal, here or by the server, ends it, as the slots' journal keeps the
/// flag.
void set_pending(const order_slot& slot)
{
    order_slots()->set_order_panding_state(slot.type, true);
}

vorn_cmd_local_status item_get_order(const command_params& params, local_state&, delegate_obj_info&)
{
    constexpr std::string_view command = "neighborhood_item_get_order";
    order_slot& slot = require_order(params, command);
    require_free(command, slot, false);
    const game_object& house = require_takeable(params, command, slot);
    // The take names the buildings that the order takes, as the tab found them: all of them, each once.
    std::optional<std::vector<object_id>> buildings = order_required_buildings(house, slot.data_index);
    if (!buildings)
        fail("[{}] order {} lacks the buildings that it needs", command, slot.data_index);
    std::vector<std::string> named = split_list(params.text("item_ids"));
    std::vector<std::string> needed;
    for (const object_id id : *buildings)
        needed.push_back(std::to_string(id));
    const std::string needed_text = join(needed, ",");
    std::ranges::sort(named);
    std::ranges::sort(needed);
    if (named != needed)
        fail("[{}] item_ids {} are not the buildings {} of order {}", command, params.text("item_ids"), needed_text,
            slot.data_index);

    set_pending(slot);
    // The holder's progress is part of the house's slots, which the journal keeps: it comes back when the take fails,
    // here or at the server, unless the server has brought the slots anew meanwhile.
    std::ranges::fill(slot.counters, 0);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status item_port_get_order(const command_params& params, local_state&, delegate_obj_info&)
{
    constexpr std::string_view command = "neighborhood_item_port_get_order";
    order_slot& slot = require_order(params, command);
    require_free(command, slot, true);
    require_takeable(params, command, slot);
    if (order_lacks_barn_space(slot, require_manager()))
        fail("[{}] Barn is full for order {}", command, slot.data_index);
    set_pending(slot);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status item_send_skin_unlock_request(
    const command_params& params, local_state&, delegate_obj_info& services)
{
    neighborhood_manager& manager = require_manager();
    require_own_room(manager, "[neighborhood_item_send_skin_unlock_request] ");
    if (manager.self_can_unlock_buildsites())
        fail("can't send request on unlock skin - role has not the ability to send unlock skin");
    game_object* object = &require_object(params);
    if (!services.get_object_info_provider().get_object_info_by_type_name(object->info().type_name))
        fail("object info is null for: {}", object->info().type_name);
    if (!manager.is_available_unlock_skin_request(object))
        fail("can't send request on unlock skin - timeout not expired");
    const vorn_clans_buildsite_base* buildsite = as_clans_buildsite(*object);
    if (!buildsite || buildsite->is_build_unlocked())
        fail("can't send request on unlock skin - object skin is not locked");

    manager.save_request_on_unlock_skin(object);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status item_unlock_buildsite(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object* object = &require_object(params);
    neighborhood_manager& manager = require_manager();
    if (!manager.self_can_unlock_buildsites())
        fail("You do not have acces to unlock buildsites");
    require_own_clan(manager, "neighborhood_item_unlock_buildsite");
    // The stage panel offers the unlock on a locked stage only; a building of another kind than the cycled one
    // stays as it is until the answer.
    vorn_clans_buildsite_base* stage = as_clans_buildsite(*object);
    if (!stage || stage->is_build_unlocked())
        fail("You can not unlock an unlocked buildsite");
    if (object->is_object_type(clans_buildsite_cycled_kind)) {
        vorn_clans_buildsite_base& cycled = *stage;
        cycled.set_build_unlocked(true);
        services.get_objects_checks().recalculate_need_materials_by_rooms(
            services.get_game().room_id, state, *object, object->info(), object->info());
    }
    state.add_modified_object_id(object->id());
    state.update_modify_flag(vorn_country_update_flag_field);
    return cmd_local_processed_need_send;
}

/// What the building is, checked alike by both material commands.
struct building_under_work {
    game_object& object;
    game_object& record;
    const object_info& info;
    const item_amounts& needed;
};

building_under_work require_building(
    const command_params& params, local_state& state, std::string_view klass_message_prefix, std::string_view separator)
{
    const std::string item_id = params.text("item_id");
    game_object* object = &require_object(params);
    const std::string klass = params.text("klass");
    if (object->info().type_name != klass)
        fail("{}klass in command param not equal to klass in object:{}{}{}{}", klass_message_prefix,
            separator == ":" ? "" : " ", klass, separator, object->info().type_name);
    const vorn_clans_buildsite_base* buildsite = as_clans_buildsite(*object);
    if (buildsite && !buildsite->is_build_unlocked())
        fail("{}cycled build is not unlocked {}", klass_message_prefix, item_id);
    game_object* record = state.get_game_object_by_id(object->id());
    if (!record)
        fail("{}real object is null for: {}", klass_message_prefix, item_id);
    const object_info* info = find_info(record->info().type_name);
    if (!info)
        fail("{}object info is null for: {}", klass_message_prefix, record->info().type_name);
    // The stage window takes no material while the next stage needs a building that the room lacks.
    if (const object_info* next = find_info(object->info().produce))
        if (const std::string required = misc_functions::check_requires_and_return_required(*next); !required.empty())
            fail("{}object {} needs {} for its next stage", klass_message_prefix, item_id, required);
    return {*object, *record, *info, info->materials};
}

amount total_of(const item_amounts& amounts)
{
    amount total = 0;
    for (const auto& [name, quantity] : amounts)
        total += quantity;
    return total;
}

amount applied_of(const game_object& object, std::string_view material)
{
    const amount* applied = find_in(object.applied_materials, material);
    return applied ? *applied : 0;
}

void require_not_full(
    const building_under_work& building, const object_info& material, std::string_view prefix, std::string_view item_id)
{
    const amount* needed = find_in(building.needed, material.type_name);
    if (!needed)
        fail("{}wrong material: {}; can't apply material {} for object {}", prefix, material.type_name,
            material.type_name, building.info.type_name);
    if (*needed <= applied_of(building.record, material.type_name))
        fail("{}material {} is full for object {}", prefix, material.type_name, item_id);
}

/// The area that the finished stage counts against takes the building; a finished resource building widens its area.
void count_against_area(
    neighborhood_manager& manager, const game_object& object, const object_info& product, int room_id)
{
    std::vector<area_limit> limits = manager.get_area_limits();
    const auto& resource = product.facet<neighborhood_resource_building_info>();
    const std::optional<int> required_area = product.facet<neighborhood_buildsite_info>().require_area_limit;
    const std::string key = manager.culc_building_key(object.position);
    for (area_limit& limit : limits) {
        if (limit.room_id != room_id)
            continue;
        if (resource.area_limit_increase > 0 && limit.area == resource.area)
            limit.limit += resource.area_limit_increase;
        if (required_area && limit.area == *required_area && !contains(limit.used, key))
            limit.used.push_back(key);
    }
    manager.update_area_limits(std::move(limits));
}

/// The units wait on the building for the server's word; the field's journal keeps the building, and a refusal
/// takes them back with it.
void record_local_units(game_object& object, const object_info& material, amount quantity)
{
    if (vorn_clans_buildsite_base* buildsite = as_clans_buildsite(object))
        buildsite->add_local_material(buildsite->replaces(), material.type_id, quantity);
}

vorn_cmd_local_status item_apply_material(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // The stage window gives the own clan's buildings in its room only.
    neighborhood_manager& manager = require_manager();
    require_own_room(manager, "");
    require_own_clan(manager, "neighborhood_item_apply_material");
    const building_under_work building = require_building(params, state, "", ":");
    const std::string item_id = params.text("item_id");
    // The key's kind has refused an id that names no material.
    const object_info* material = find_material(params.text("material_id"));
    if (!material)
        fail("material_info is null");
    const std::optional<std::int64_t> quantity = params.find_integer("quantity");
    if (!quantity || *quantity < 1)
        fail("Invalid quantity");
    const amount stored = services.get_game().get_barn_items_count_by_type_name(material->type_name);
    if (stored < *quantity)
        fail("Not enought materials in barn for {}; current ={}; need = {}", material->type_name, stored, *quantity);
    require_not_full(building, *material, "", item_id);

    const int room_id = services.get_game().room_id;
    const amount still_needed = total_of(building.needed) - total_of(building.record.applied_materials);
    if (still_needed == 1) {
        const object_info* product = find_info(building.object.info().produce);
        if (!product)
            fail("produce_object_info info is null for: {}", building.info.type_name);
        if (!manager.check_area_limit_for_build_object(&building.object))
            fail("area limit is not meet certain requirements for object id:{}", item_id);
        count_against_area(manager, building.object, *product, room_id);
    }

    const bool fills_material =
        applied_of(building.record, material->type_name) + 1 == *find_in(building.needed, material->type_name);
    record_local_units(building.object, *material, 1);
    services.get_objects_checks().apply_material(room_id, state, building.record, *material);
    state.append_barn_quantity(material->type_name, -1);
    state.add_modified_object_id(building.object.id());
    state.update_modify_flag(vorn_country_update_flag_field);
    services.get_game().journal().on_commit(
        [fills_material] { framework().sound().play_sample(fills_material ? "buy_big" : "material_nested"); });
    return cmd_local_processed;
}

vorn_cmd_local_status item_apply_all_materials_with_barn(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    constexpr std::string_view prefix = "[neighborhood_item_apply_all_materials_with_barn] ";
    const std::string item_id = params.text("item_id");
    const building_under_work building = require_building(params, state, prefix, " / ");
    const std::string ids_text = params.text("m_ids");
    if (ids_text.empty())
        fail("{}m_ids is empty", prefix);
    const std::string& quantities_text =
        require_text(params, "m_quantities", std::string(prefix) + "invalid m_quantities");
    if (quantities_text.empty())
        fail("{}m_quantities is empty", prefix);
    neighborhood_manager& manager = require_manager();
    if (!manager.check_area_limit_for_build_object(&building.object))
        fail("{}area limit is not meet certain requirements for object id:{}", prefix, item_id);
    const object_info* product = find_info(building.object.info().produce);
    if (!product)
        fail("{}produce_object_info is null for:{}", prefix, building.info.type_name);
    require_own_room(manager, prefix);

    const std::vector<std::string> ids = split_list(ids_text);
    const std::vector<std::string> quantities = split_list(quantities_text);
    std::vector<const object_info*> materials;
    for (const std::string& id : ids) {
        // The key's kind has refused a list that names anything but materials.
        const object_info* material = find_material(id);
        if (!material)
            fail("{}object_info is null for: {}", prefix, id);
        require_not_full(building, *material, prefix, item_id);
        materials.push_back(material);
    }
    if (ids.size() != quantities.size())
        fail("{}m_ids({}) count must equal m_quantities({}) count", prefix, ids.size(), quantities.size());
    // A material named twice counts once, with both quantities: against its need and against the storage.
    std::vector<amount> counts;
    name_map<amount> per_material;
    for (std::size_t index = 0; index < materials.size(); ++index) {
        const auto quantity = to_exact_integer(quantities[index]);
        if (!quantity || *quantity < 1)
            fail("{}invalid m_quantities", prefix);
        const object_info& material = *materials[index];
        const amount taken = per_material[material.type_name] += *quantity;
        const amount lacking =
            *find_in(building.needed, material.type_name) - applied_of(building.record, material.type_name);
        if (taken > lacking)
            fail("{}quantity {} of {} is above its need {} for object {}", prefix, taken, material.type_name, lacking,
                item_id);
        const amount stored = services.get_game().get_barn_items_count_by_type_id(material.type_id);
        if (taken > stored)
            fail("{}quantity in barn for {} is {} need {}", prefix, ids[index], stored, taken);
        counts.push_back(*quantity);
    }

    // The stage is finished, and takes its place in the area, only when every material it needs is covered.
    const int room_id = services.get_game().room_id;
    const bool finishes = std::ranges::all_of(building.needed, [&](const auto& need) {
        const amount* taken = find_in(per_material, need.first);
        return applied_of(building.record, need.first) + (taken ? *taken : 0) >= need.second;
    });
    if (finishes)
        count_against_area(manager, building.object, *product, room_id);
    for (std::size_t index = 0; index < materials.size(); ++index) {
        record_local_units(building.object, *materials[index], counts[index]);
        for (amount unit = 0; unit < counts[index]; ++unit)
            services.get_objects_checks().apply_material(room_id, state, building.record, *materials[index]);
        state.append_barn_quantity(materials[index]->type_name, -counts[index]);
        state.add_modified_object_id(building.object.id());
        state.update_modify_flag(vorn_country_update_flag_field);
    }
    return cmd_local_processed_need_send;
}

/// The room builds itself by its plan: a building comes only where the plan has it due.
vorn_cmd_local_status item_create(const command_params& params, local_state& state, delegate_obj_info&)
{
    constexpr std::string_view prefix = "[neighborhood_item_create] ";
    const std::int64_t x = require_number(params, "x_coord", "Invalid x_coord");
    const std::int64_t y = require_number(params, "y_coord", "Invalid y_coord");
    const std::string& klass = require_text(params, "klass", "Invalid klass_name");
    // "room_id" has named the room where the player stands before the rules run.
    const neighborhood_manager& manager = require_manager();
    if (!manager.is_in_own_neighborhood_room())
        fail("{}not in the own neighborhood room", prefix);
    const room_building_service* buildings = room_buildings();
    if (!buildings || !buildings->is_building_due(klass, {static_cast<double>(x), static_cast<double>(y)}))
        fail("{}{} is not due at {} {}", prefix, klass, x, y);
    state.create_object_on_field(klass, static_cast<double>(x), static_cast<double>(y), false, game().room_id);
    return cmd_local_processed;
}

/// The manager asks for the own clan's room only.
vorn_cmd_local_status update_room(const command_params&, local_state&, delegate_obj_info&)
{
    require_own_clan(require_manager(), "update_room");
    return cmd_local_processed_need_send_delay;
}

} // namespace

void register_room_item_commands()
{
    scriptable_commands& commands = city_scriptable_commands();
    framework().cmd_processor().add_key_kind("house_order", house_order_kind());
    // The apply-all window lists the stage's materials by their type ids, joined by commas.
    framework().cmd_processor().add_key_kind("materials",
        {[](std::string_view value, const command_params&) {
             return std::ranges::all_of(
                 split_list(value), [](const std::string& id) { return find_material(id) != nullptr; });
         },
            "a list of type ids of materials", [](const command_params&) { return unnamed_type_ids(find_material); }});
    commands.add_command("neighborhood_item_get_order",
        "item_id=ID:room_object [user_id=ID:player] klass=TYPE:item_type order_index=N:house_order order_version=N item_ids=TEXT "
        "[neighborhood_id=ID:own_clan]",
        item_get_order);
    commands.add_command("neighborhood_item_port_get_order",
        "item_id=ID:room_object klass=TYPE:item_type order_index=N:house_order order_version=N [neighborhood_id=ID:own_clan]",
        item_port_get_order);
    commands.add_command("neighborhood_item_send_skin_unlock_request",
        "item_id=ID:room_object user_id=ID:player neighborhood_id=ID:room_clan klass=TYPE:item_type only_head=N",
        item_send_skin_unlock_request, on_any_field);
    commands.add_command("neighborhood_item_unlock_buildsite",
        "item_id=ID:room_object neighborhood_id=ID:own_clan klass=TYPE:item_type", item_unlock_buildsite);
    commands.add_command("neighborhood_item_apply_material",
        "item_id=ID:room_object neighborhood_id=ID:own_clan klass=TYPE:item_type material_id=ID:material quantity=N",
        item_apply_material);
    commands.add_command("neighborhood_item_apply_all_materials_with_barn",
        "item_id=ID:room_object neighborhood_id=ID:own_clan klass=TYPE:item_type m_ids=TEXT:materials m_quantities=TEXT",
        item_apply_all_materials_with_barn, on_any_field);
    commands.add_command(
        "neighborhood_item_create", "neighborhood_id=ID:own_clan x_coord=INT y_coord=INT klass=TYPE", item_create);
    commands.add_command("update_room", "neighborhood_id=ID:own_clan user_id=ID:player only_head=N", update_room);
}

} // namespace city::neighborhood::local_checks
