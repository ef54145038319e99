/*
 * Answers questions about object types by weighing their data against the current field, the barn,
 * the player's level and the unlocks, and prices actions through the factory's cost algorithms. It
 * holds no state of its own, so an answer holds for the moment of the call. The requirement checks
 * build on one another: the name of the first thing lacking, then a yes or no that also covers
 * level and place, then the search for a contract that can start. Handing over a barn item is the
 * one step that schedules a command.
 */
#include "engine/model/misc_functions.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/drop.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/need_materials.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_requirements.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"

namespace city::misc_functions {
namespace {

// One facet with two readers: the requirement check walks `buildings`, while `has_place` looks up
// `place`.
struct building_terms {
    explicit building_terms(json_view source) : buildings(source["requires"].texts()), place(source["place"].text()) {}

    std::vector<std::string> buildings;
    std::string place;
};

struct count_limit {
    explicit count_limit(json_view source) : max_count(source["max_count"].small()) {}

    int max_count = 0;
};

// Relies on the build line running from earlier to later stages. For a line A, B, C and the name
// B, an A on the field is passed over, while a B or a C counts. A name that its own line does not
// hold gives false.
bool is_stage_reached(std::string_view type_name)
{
    bool is_far_enough = false;
    for (const object_info* stage : framework().object_factory().get_build_line_object_info(type_name)) {
        is_far_enough = is_far_enough || stage->type_name == type_name;
        if (is_far_enough && field().find_object_by_type_name(stage->type_name))
            return true;
    }
    return false;
}

} // namespace

drop_rolls load_drop_rolls_list_from_json(std::string_view text)
{
    const std::optional<json_value> parsed = json_value::parse(text);
    if (!parsed) {
        errlog("[misc_functions] cannot read drop rolls: {}", text);
        return {};
    }
    return read_drop_rolls(parsed->view());
}

void show_object_in_shop(std::string_view type_name, int)
{
    framework().dialogs().show_shop_dialog_with_category("all", type_name);
}

std::string get_dynamic_object_name(const object_info& info, std::string_view /*neighborhood_id*/, int /*game_room_id*/)
{
    return info.stage_name();
}

game_object* find_object_on_field(std::string_view type_name)
{
    // Tried before the line, or an object of an earlier stage would be returned though one of the
    // very type stands there.
    if (game_object* exact = field().find_object_by_type_name(type_name))
        return exact;
    for (const object_info* stage : framework().object_factory().get_build_line_object_info(type_name))
        if (game_object* found = field().find_object_by_type_name(stage->type_name))
            return found;
    return nullptr;
}

game_object* find_object_on_field(std::string_view type_name, bool include_buildsite)
{
    if (include_buildsite)
        return find_object_on_field(type_name);
    // Comes before the site filter, so a construction site is still found when its own type is
    // asked for.
    if (game_object* exact = field().find_object_by_type_name(type_name))
        return exact;
    const auto is_site = [](const game_object& object) { return object.is_object_type("vorn_buildsite_base"); };
    for (const object_info* stage : framework().object_factory().get_build_line_object_info(type_name))
        for (game_object* found : field().get_objects_by_type_name(stage->type_name))
            if (!is_site(*found))
                return found;
    return nullptr;
}

// The order decides which name is returned when several things are lacking: buildings, materials,
// the buildings in "requires", then the unlock.
std::string check_requires_and_return_required(const object_info& info)
{
    for (const std::string& building : info.facet<object_requirements>().buildings)
        if (!is_stage_reached(building))
            return building;
    // Having exactly the quantity is enough: with 5 required, 5 in the barn pass and 4 return the
    // material's name.
    for (const auto& [material, quantity] : info.require_material)
        if (game().get_barn_items_count_by_type_name(material) < quantity)
            return material;
    for (const std::string& building : info.facet<building_terms>().buildings)
        if (!is_stage_reached(building))
            return building;
    // A type without an unlock gives an empty name on either branch, which callers read as nothing
    // lacking.
    return game().get_unlocker(info.require_unlock) ? "" : info.require_unlock;
}

bool check_requires(const object_info& info)
{
    // A type that stands on a place, such as a military line on its plot, needs what the place needs too.
    const object_info* place = has_place(info);
    // The recursion applies the place's own level, requirements and place in turn. A type that
    // names itself as its place stops at the pointer comparison instead of recursing forever.
    return game().level >= info.level && check_requires_and_return_required(info).empty() &&
        (!place || place == &info || check_requires(*place));
}

int get_max_count(const object_info& info)
{
    return info.facet<count_limit>().max_count;
}

bool is_limit_reached(const object_info& info)
{
    const int limit = get_max_count(info);
    // Zero is ruled out first, since any count would reach it. With a limit of 3, two objects give
    // false and three give true. `cmp_greater_equal` compares the unsigned size with the signed
    // limit by value, without converting the limit.
    return limit != 0 &&
        std::cmp_greater_equal(field().get_objects_with_max_count_tag(info.max_count_tag).size(), limit);
}

const object_info* has_place(const object_info& info)
{
    return find_info(info.facet<building_terms>().place);
}

bool object_has_avaliable_contracts(const game_object& object)
{
    return std::ranges::any_of(object.info().contracts, [](const std::string& name) {
        // A contract name that finds no type is skipped, and the search ends at the first contract
        // that passes.
        const object_info* contract = find_info(name);
        return contract && check_requires(*contract);
    });
}

amount get_action_cost(std::string_view action, millis time_left)
{
    const cost_algorithm* algorithm = framework().object_factory().get_cost_algorithm(action);
    return algorithm ? algorithm->get_cost(time_left) : 0;
}

millis get_next_time_change_force_cost(std::string_view action, millis time_left)
{
    const cost_algorithm* algorithm = framework().object_factory().get_cost_algorithm(action);
    return algorithm ? algorithm->get_time_to_cost_change(time_left) : 0;
}

amount get_contract_force_cost_helper(const object_info& contract, millis time_left)
{
    // A price stands in the "force" rolls as negative gold, so it is negated: -5 becomes a price
    // of 5. With time left that 5 is the answer however long the wait; with no time left, or no
    // such price, the "contract_force" algorithm decides.
    const amount fixed_price = -get_object_states_value(contract, "force", "gold");
    return fixed_price > 0 && time_left > 0 ? fixed_price : get_action_cost("contract_force", time_left);
}

amount get_max_factory_profit(const object_info& stage)
{
    // Starting from 0 keeps the result from going negative, even if a contract's "pick" takes
    // coins.
    amount most = 0;
    for (const std::string& contract : stage.contracts)
        if (const object_info* info = find_info(contract))
            most = std::max(most, get_object_states_value(*info, "pick", "coins"));
    return most;
}

bool check_drop_action_conditions(std::string_view action, const object_info& info)
{
    return !info.get_drop_action_rolls(action).empty();
}

// The sign is kept: what an action takes comes out negative, which
// `get_contract_force_cost_helper` relies on.
amount get_object_states_value(const object_info& info, std::string_view action, std::string_view item)
{
    return check_drop_rolls_all_rewards(info.get_drop_action_rolls(action))[std::string(item)];
}

bool is_necessary_material(std::string_view type_name)
{
    return !type_name.empty() && find_object_lacking_materials(type_name) != nullptr;
}

bool find_and_apply_barn_item_by_type_name(std::string_view type_name, callback on_applied)
{
    const game_object* object = type_name.empty() ? nullptr : find_object_lacking_materials(type_name);
    // Nothing is scheduled on this path, and `on_applied` is dropped without being called.
    if (!object)
        return false;
    auto command = vorn_command::native("apply_item_from_barn", {{"item_id", object->id()}, {"klass", type_name}});
    command.item_id = object->id();
    schedule(std::move(command), std::move(on_applied));
    // True says that the command was scheduled, not that the material has already been handed
    // over.
    return true;
}

} // namespace city::misc_functions
