/*
 * Forwards the engine's hooks to the order board and airplane managers, whichever are present, and
 * answers for an absent one with false, an empty result or nothing done. It also finds the factory
 * that makes a material, measures the shed and starts the tutorial. The shed ties the parts
 * together: field events lead to on_field_changed, which compares the free room with the last one
 * seen and, when it differs, refreshes the button, the airplanes and the board.
 */
#include "craft/craft_manager.h"

#include "craft/craft_tutorial_quests.h"
#include "engine/commands/command_processor.h"
#include "engine/craft/craft_info.h"
#include "engine/craft/craft_object_base.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/versions.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::craft {
namespace {

constexpr std::string_view shed_quest_tag = "craft_materials_shed";

// Asked once, by the constructor; the answer is kept for the life of the hub, so a later change in
// what the build supports would go unnoticed.
bool is_supported_by_build()
{
    if (framework().version_provider().is_class_supported("craft"))
        return true;
    conlog("[ craft ] [ craft_manager ] this version isn't supported by build");
    return false;
}

/// The stage that the factory's last recipe for the material asks for.
std::optional<int> required_progress(const object_info& factory, std::string_view material_name)
{
    // The loop does not stop at a match: with two recipes for the material that ask for stages 1
    // and 3, in that order, the result is 3. It stays empty when no recipe yields the material.
    std::optional<int> progress;
    for (const std::string& name : factory.facet<craft_object_info>().craft_contracts) {
        const object_info* contract = find_info(name);
        if (contract && contract->produce_material == material_name)
            progress = contract->facet<craft_contract_info>().required_progress;
    }
    return progress;
}

} // namespace

craft_manager::craft_manager() : m_available_by_version(is_supported_by_build())
{
    // The subscription is tied to m_listening, the last member declared and so the first
    // destroyed, ahead of the button and the managers that the callback uses. Keep it last.
    framework().notify_center().subscribe(
        m_listening, [this](const notification& event) { on_notification_received(event); });
}

// The board comes before the airplanes, and the hooks run in that order. Managers not yet handed
// over are dropped here, so the loops over the result need no null test.
std::vector<craft_sub_manager*> craft_manager::managers() const
{
    std::vector<craft_sub_manager*> present{m_board.get(), m_airplanes.get()};
    std::erase(present, nullptr);
    return present;
}

void craft_manager::parse_game_state(const state_node& state)
{
    // In a build without the feature neither manager sees the state.
    if (!is_mechanics_available())
        return;
    for (craft_sub_manager* manager : managers())
        manager->parse_game_state(state);
}

void craft_manager::parse_server_response(const state_node& state)
{
    if (!is_mechanics_available())
        return;
    for (craft_sub_manager* manager : managers())
        manager->parse_server_response(state);
}

void craft_manager::on_timer(millis tick)
{
    for (craft_sub_manager* manager : managers())
        manager->on_timer(tick);
}

void craft_manager::reset_data()
{
    for (craft_sub_manager* manager : managers())
        manager->reset_data();
}

void craft_manager::factories_existing_state_checker()
{
    for (craft_sub_manager* manager : managers())
        manager->factories_existing_state_checker();
}

std::optional<std::string> craft_manager::get_orders_json() const
{
    return m_board ? m_board->get_orders_json() : std::nullopt;
}

std::optional<std::string> craft_manager::get_airplane_orders_json() const
{
    return m_airplanes ? m_airplanes->get_airplane_orders_json() : std::nullopt;
}

bool craft_manager::is_mechanics_ui_visible() const
{
    // The pointer serves as a bool: the interface also stays hidden while no shed stands on the
    // field.
    return is_mechanics_available() && is_available_on_location() && get_warehouse_object();
}

void craft_manager::on_update_board_on_field()
{
    if (m_board)
        m_board->on_update_board_on_field();
}

bool craft_manager::is_available_on_location() const
{
    return m_board && m_board->is_available_on_location();
}

bool craft_manager::orders_board_is_available_by_level() const
{
    return m_board && m_board->orders_board_is_available_by_level();
}

bool craft_manager::is_craft_orders_board_available() const
{
    // The order matters: is_available_on_location is false without a board, so m_board is not null
    // by the time it is dereferenced.
    return is_mechanics_available() && is_available_on_location() && orders_board_is_available_by_level() &&
        m_board->is_initialized();
}

bool craft_manager::is_tutorial_order(int index) const
{
    return m_board && m_board->is_tutorial_order(index);
}

bool craft_manager::check_produce_material_requires(object_type_id material_type_id) const
{
    // Without a board the answer is false, which callers read as a material that cannot be
    // produced yet.
    return m_board && m_board->check_produce_material_requires(material_type_id);
}

bool craft_manager::check_produce_material_requires_for_order(const board_order& order) const
{
    return m_board && m_board->check_produce_material_requires_for_order(order);
}

std::optional<required_factory_info> craft_manager::get_required_info_for_order(const board_order& order) const
{
    // The board gets the factory search as a callback, so it can name the missing factory without
    // calling back into the hub.
    return m_board ? m_board->get_required_info_for_order(order, get_required_factory_object_info) : std::nullopt;
}

const object_info* craft_manager::get_required_factory_object_info(object_type_id material_type_id)
{
    const object_info* material = find_info(material_type_id);
    if (!material || material->produce_on.empty())
        return nullptr;
    // Several types may carry the tag; the first stands for the factory, and the stage search
    // starts from it.
    const auto& factories = framework().object_factory().get_object_info_by_quest_tag(material->produce_on);
    return factories.empty() ? nullptr : factories.front();
}

// Picks the stage of the factory's build line whose progress equals what the recipe asks for. With
// stages of progress 0, 1 and 2 and a recipe that needs 2, the third is returned; with no recipe
// for the material, the base type is.
const object_info* craft_manager::get_required_factory_stage_object_info(object_type_id material_type_id)
{
    const object_info* base_stage = get_required_factory_object_info(material_type_id);
    if (!base_stage)
        return nullptr;
    // The material needs no null test here, since a base stage is found just for a known material.
    const std::optional<int> needed = required_progress(*base_stage, find_info(material_type_id)->type_name);
    if (!needed)
        return base_stage;
    for (const object_info* stage : framework().object_factory().get_build_line_object_info(base_stage->type_name)) {
        if (stage->progress == *needed)
            return stage;
    }
    // The recipe asks for a progress that no stage in the line has.
    return nullptr;
}

game_object* craft_manager::get_warehouse_object()
{
    return field().find_object_by_quest_tag(shed_quest_tag);
}

// Adds up the barn's stock of the goods that the shed's type lists, so other barn items do not
// count. Without a shed the sum is 0.
amount craft_manager::get_craft_materials_count()
{
    amount count = 0;
    if (const game_object* shed = get_warehouse_object()) {
        for (const std::string& name : shed->info().facet<craft_shed_info>().get_store_items())
            count += game().get_barn_items_count_by_type_name(name);
    }
    return count;
}

amount craft_manager::get_shed_capacity()
{
    // The name comes from the shed's type and is kept once found, which saves the field search on
    // later calls. While no shed stands it stays empty and the search is repeated.
    if (m_shed_capacity_resource_name.empty()) {
        if (const game_object* shed = get_warehouse_object())
            m_shed_capacity_resource_name = shed->info().facet<craft_shed_info>().capacity_resource;
    }
    return game().get_resource(m_shed_capacity_resource_name);
}

bool craft_manager::is_produce_factory_all_slot_full(const game_object* object)
{
    // Full means that no slot is in the new_ state. The negation also makes a null object full,
    // since the state test is false for it.
    return !is_produce_factory_has_state(object, queue_contract_state::new_);
}

bool craft_manager::is_produce_factory_has_ready_slot(const game_object* object)
{
    return is_produce_factory_has_state(object, queue_contract_state::ready);
}

bool craft_manager::is_produce_factory_has_state(const game_object* object, queue_contract_state state)
{
    return object && slots_of(*object).count_in_state(state) > 0;
}

bool craft_manager::start_craft_tutorial()
{
    // The tutorial needs its own order in the board's first cell; without a board this is false as
    // well.
    if (tutorial().is_active() || !is_tutorial_order(0))
        return false;
    // The list's order decides: the first quest that can start now is taken, so a player who has
    // done the early ones enters further on.
    const auto* quest = find_first(tutorial_quests, [](int id) { return tutorial().check_can_start_quest(id); });
    if (!quest)
        return false;

    framework().windows().close_all_modals();
    // The entry stands where its start does: played again behind a refusal, a start that can no longer be made
    // leaves it as it was. Stored before the start, whose first window may ask for it.
    framework().cmd_processor().land_outside("craft tutorial entry", [this, id = *quest] {
        if (tutorial().check_can_start_quest(id))
            m_active_tutorial_quest.set(id);
    });
    tutorial().start_tutorial_quest(*quest, false, true);
    return true;
}

bool craft_manager::need_hand_tutorial_animation() const
{
    // True while the last entry was at the first quest of the list; an entry further on, or none
    // yet, gives false.
    return *m_active_tutorial_quest == tutorial_quests.front();
}

void craft_manager::on_notification_received(const notification& event)
{
    // These events change where the player is, not the stock, so the button alone is refreshed.
    if (event.is(events::country_field_owner_changed) || event.is(events::country_room_changed))
        m_button.update();
    // A refusal takes goods back in or out of the shed without telling the field's listeners.
    else if (event.is(events::country_field_changed) || event.is(events::command_processor_command_error))
        on_field_changed();
}

/// The field changes often, so nothing is redrawn unless goods have moved in or out of the shed.
void craft_manager::on_field_changed()
{
    const amount capacity = get_shed_capacity();
    // The new value is stored and the old one compared in one step. With 12 kept, a reading of 12
    // ends here, while 11 is stored and leads to a redraw. The initial -1 lets the first event
    // through for a shed with free room.
    if (std::exchange(m_cashed_shed_capacity, capacity) == capacity)
        return;
    m_button.update();
    if (m_airplanes)
        m_airplanes->update_airplanes_statuses();
    on_update_board_on_field();
}

} // namespace city::craft
