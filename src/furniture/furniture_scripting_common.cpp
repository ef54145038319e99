/*
 * Decides which set the painting workshop can prepare and answers the engine's questions about it.
 * get_furniture_prepare_state compares the workshop's contracts with the storage; the status
 * image, the put check and the window all take their answer from it, so they agree. Quest tags
 * link items and buildings to the two workshops, numbered from 1. Nothing is cached: each call
 * counts the storage again.
 */
#include "furniture/furniture_scripting_common.h"

#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"

namespace city::furniture {
namespace {

constexpr std::string_view production_tags[] = {"first_furniture_production", "second_furniture_production"};
constexpr std::string_view workshop_tags[] = {"first_furniture_workshop", "second_furniture_workshop"};
constexpr int workshop_count = 2;

/// A stored item without an object info counts, but is not listed.
struct present_items {
    std::ptrdiff_t count = 0;
    std::vector<const object_info*> items;
};

// The two results can differ: with two items stored, one of them without an object info, count is
// 2 and items has one entry.
present_items find_present_items(const object_info& contract)
{
    present_items present;
    for (const std::string& type_name : get_consume_items(contract)) {
        if (game().get_barn_items_count_by_type_name(type_name) <= 0)
            continue;
        ++present.count;
        if (const object_info* item = find_info(type_name))
            present.items.push_back(item);
    }
    return present;
}

} // namespace

const std::vector<std::string>& get_consume_items(const object_info& contract)
{
    return contract.facet<chain_contract>().consume_items;
}

furniture_prepare_state get_furniture_prepare_state(const game_object& object)
{
    furniture_prepare_state result;
    // Starts below zero so that the first known contract becomes the target even when none of its
    // items is stored.
    std::ptrdiff_t best_count = -1;
    for (const std::string& contract_name : object.info().contracts) {
        const object_info* contract = find_info(contract_name);
        if (!contract)
            continue;
        present_items present = find_present_items(*contract);
        // Strictly greater, so an earlier contract wins a tie: counts of 0, 1 and 1 make the
        // second contract the target.
        if (present.count > best_count) {
            best_count = present.count;
            result.target = contract;
            result.items = std::move(present.items);
        }
    }
    // Compares the listed items, not best_count, so a set is ready only if each of its items also
    // has an object info.
    const bool is_complete = result.target && get_consume_items(*result.target).size() == result.items.size();
    result.state = is_complete ? items_ready_for_sell : not_all_items_build;
    return result;
}

// A complete set is not enough; the contract must be the target too. Of two complete sets of equal
// size, only the first in the workshop's order is ready.
bool is_set_ready_for_sale(const game_object& workshop, std::string_view contract)
{
    const furniture_prepare_state prepared = get_furniture_prepare_state(workshop);
    return prepared.state == items_ready_for_sell && prepared.target && prepared.target->type_name == contract;
}

int workshop_number(const object_info& item)
{
    // Only the first tag counts, and front() needs a list that is not empty.
    if (item.quest_tags.empty())
        return 0;
    for (int workshop = 1; workshop <= workshop_count; ++workshop)
        if (item.quest_tags.front() == production_tags[workshop - 1])
            return workshop;
    return 0;
}

const object_info* find_workshop_item(const std::vector<const object_info*>& items, int workshop)
{
    const auto found =
        std::ranges::find_if(items, [workshop](const object_info* item) { return workshop_number(*item) == workshop; });
    return found == items.end() ? nullptr : *found;
}

// The number must be 1 or 2, as it indexes the array directly.
std::string_view workshop_quest_tag(int workshop)
{
    return workshop_tags[workshop - 1];
}

amount force_price(const game_object& object)
{
    return object.scripting_object().get_contract_force_cost();
}

std::string get_furniture_painting_workshop_standby_status_image(const game_object& object)
{
    const furniture_painting_workshop_state state = get_furniture_prepare_state(object).state;
    conlog("[get_furniture_painting_workshop_standby_status_image] state is {}", static_cast<int>(state));
    return state == items_ready_for_sell ? "furniture_painting_workshop_ready_status" : "status_standby";
}

// Refreshes the first painting workshop found on the field, and does nothing when there is none.
void on_furniture_workshop_pick_succes_callback()
{
    const auto painting_workshops = field().get_objects_by_quest_tag(painting_workshop_tag);
    if (!painting_workshops.empty())
        painting_workshops.front()->update_stanby_status_image();
}

std::string furniture_scripting_common::get_furniture_painting_workshop_standby_status_image(game_object& object)
{
    return furniture::get_furniture_painting_workshop_standby_status_image(object);
}

bool furniture_scripting_common::is_painting_put_offered(const game_object& workshop, std::string_view contract)
{
    return is_set_ready_for_sale(workshop, contract);
}

callback furniture_scripting_common::get_furniture_workshop_pick_succes_callback(game_object&)
{
    return [] { on_furniture_workshop_pick_succes_callback(); };
}

} // namespace city::furniture
