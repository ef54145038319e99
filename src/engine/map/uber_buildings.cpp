/*
 * Gives two kinds of building their collection rules: a tower that hands over its coins when
 * picked, and a house that gathers its zone's residents or taxes. Registration attaches a state
 * facet to each kind, adds the house's command and binds two scene actions to it. An action passes
 * through send_gather to the command, whose handler gather makes its checks, pays out, empties the
 * store and leaves the window callbacks for the commit. ask_gather puts the same command through a
 * dry run, so a bubble can learn the verdict beforehand.
 */
#include "engine/map/uber_buildings.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/map/map_field.h"
#include "engine/model/drop.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view telecom_kind = "vorn_uber_telecom_base";
constexpr std::string_view house_kind = "vorn_uber_house_base";
constexpr std::string_view population = "population";

// Only a missing value becomes nullopt. A present 0 or negative number is kept, so a reader must
// test the number as well, as is_improve does.
std::optional<amount> positive_or_absent(json_view value)
{
    return value ? std::optional<amount>(value.integer()) : std::nullopt;
}

std::vector<double> numbers_of(json_view list)
{
    std::vector<double> numbers;
    for (json_view element : list.elements())
        numbers.push_back(element.number());
    return numbers;
}

} // namespace

std::string joined_ids(const std::vector<object_id>& ids)
{
    std::vector<std::string> texts;
    for (const object_id id : ids)
        texts.push_back(to_text(id));
    return join(texts, ",");
}

namespace {

// Lenient, unlike the check in gather: a piece that is no number is skipped, so "1, x,3" gives 1
// and 3. Repeated ids are kept, while gather counts distinct ones, so the text has to name each
// building once.
std::vector<object_id> parse_ids(std::string_view text)
{
    std::vector<object_id> ids;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        if (const auto id = to_integer(trimmed(rest.substr(0, comma))))
            ids.push_back(*id);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return ids;
}

/// The house gives what it has gathered: a population house its residents, a coins house its taxes.
vorn_cmd_local_status gather(const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object* house = state.get_game_object_by_id(params.integer("item_id"));
    auto* gathered = house ? house->facet<uber_house_state>() : nullptr;
    // Null covers both an id with no object and an object of another kind. The code after each
    // fail relies on it not returning.
    if (!gathered)
        fail("object {} is no rapid-collection house", params.text("item_id"));
    const bool is_pick = is_population_house(house_info(*house));
    if (gathered->resources.main_resource <= 0)
        fail("house {} has nothing to gather", house->id());
    // What the server gathers from: the buildings of the house's zone, each named once, and all of them, as the
    // bubble sends them; what it gathers is the house's whole store.
    const std::string items = params.text("items");
    std::set<object_id> named;
    // An empty text names no building, which passes the count below only for a house whose own
    // list is empty.
    if (!items.empty())
        for (const std::string& piece : split_keeping_empty(items, ',')) {
            const auto item = to_exact_integer(piece);
            // Refuses a piece that is no exact number, an id that the house does not list and an
            // id named twice. For a house that lists 1 and 3, "3,1" passes, while "1,,3", "1,1"
            // and "1,4" stop here.
            if (!item || !contains(gathered->objects, *item) || !named.insert(*item).second)
                fail("house {} gathers nothing from {}", house->id(), items);
        }
    // Each named id is distinct and on the house's list, so equal sizes mean that all are named.
    // With 1 and 3 listed, "1" alone stops here.
    if (named.size() != gathered->objects.size())
        fail("house {} gathers from all of {}, not from {}", house->id(), joined_ids(gathered->objects),
            items.empty() ? "none" : items);

    const amount quantity = gathered->resources.main_resource;
    // No collection that the city has no room for: the bubble shows the limit instead.
    if (is_pick && quantity > free_population_room())
        fail_as(refusal_kind::limit_reached, "house {} gathers {} residents for a room of {}", house->id(), quantity,
            free_population_room());
    if (is_pick)
        state.add_resource(population, quantity);
    else
        services.get_objects_checks().apply_drop_item(
            "coins", quantity, services.get_objects_checks().get_drop_check(state));
    gathered->resources.main_resource = 0;
    if (auto* zones = framework().find_component<map_field>())
        zones->count_uber_house_gathering();
    // Windows hear of the gathering only once the command is committed, not from a run that ends
    // without a commit. The callback runs later, so it captures just the flag by value and looks
    // the map field up again instead of holding the house or a pointer.
    game().journal().on_commit([is_pick] {
        if (auto* zones = framework().find_component<map_field>())
            is_pick ? zones->on_uber_house_pick() : zones->on_uber_house_clean();
    });
    return field_changed(state, *house);
}

/// Both gatherings go as one command; the house's kind says what it gives.
vorn_command gather_command(std::string_view items)
{
    return std::move(vorn_command::native("multi_pick_object").add_param("items", items));
}

void send_gather(game_object& house, vorn_action action, std::string_view items)
{
    framework().scene_view().send_action_command(house, action, gather_command(items));
}

} // namespace

gsm_stage_info::gsm_stage_info(json_view source)
    : coins_limit(positive_or_absent(source["coins_limit"])),
      population_to_coins_ratio(source["population_to_coins_ratio"].integer()), stage_int(source["stage_int"].small()),
      population_picker_increase_limit(positive_or_absent(source["population_picker_increase_limit"])),
      population_picker_increase_ratio(positive_or_absent(source["population_picker_increase_ratio"]))
{
}

// Without a build line the result points to the argument itself, so info must outlive the use of
// the pointer.
const object_info* find_final_building_object(const object_info& info)
{
    const auto line = framework().object_factory().get_build_line_object_info(info.type_name);
    return line.empty() ? &info : line.back();
}

std::vector<const object_info*> get_object_info_by_superclass(std::string_view superclass_name)
{
    return framework().object_factory().get_object_info_by_superclass(superclass_name);
}

void uber_telecom_state::parse(game_object&, const state_node& node)
{
    // A negative amount in the node loads as 0.
    coins_left = std::max<amount>(0, node.get_integer("coins_left"));
}

void uber_telecom_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("coins_left", coins_left);
}

// Gives all that the tower holds or nothing. A tower with 80 coins gives 80 when the parameter is
// absent, 80 or 100, and refuses 50 or 0. Without the facet the default is 0, and the pick fails.
bool vorn_uber_telecom_base::local_proc_pick(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    auto* tower = native().facet<uber_telecom_state>();
    const amount asked = params.integer_or("coins_to_pick", tower ? tower->coins_left : 0);
    if (!tower || asked <= 0 || tower->coins_left <= 0)
        fail("tower {} has no coins to give", id());
    // The tower's bubble collects all that the tower holds; a part of it is offered nowhere.
    if (asked < tower->coins_left)
        fail("tower {} gives its {} coins at once, not {}", id(), tower->coins_left, asked);

    // Less than the full amount has been refused above, so this only cuts a larger request down to
    // what is there, and the tower ends at 0.
    const amount coins = std::min(asked, tower->coins_left);
    auto& checks = services.get_objects_checks();
    checks.apply_drop_item("coins", coins, checks.get_drop_check(state));
    tower->coins_left -= coins;
    return true;
}

amount coins_left(const game_object& tower)
{
    const auto* state = tower.facet<uber_telecom_state>();
    return state ? state->coins_left : 0;
}

// A finished tower still counts as not working when its stage has no coins limit, or one of 0.
bool is_improve(const game_object& tower)
{
    return tower.object_state != object_state_building &&
        tower.info().facet<gsm_stage_info>().coins_limit.value_or(0) > 0;
}

bool buildsite_produce(const game_object& building)
{
    return !building.info().produce.empty();
}

uber_house_info::uber_house_info(json_view source)
    : bonus_level(source["bonus_level"].small()), pick_params(source["pick_params"].texts()),
      pick_effects(numbers_of(source["pick_effects"])), clean_effects(numbers_of(source["clean_effects"])),
      field_key(source["field_key"].text())
{
}

void uber_house_state::parse(game_object&, const state_node& node)
{
    // Taken as it stands, without the floor that the tower's coins get; gather refuses an amount
    // of 0 or less.
    resources.main_resource = node.get_integer("main_resource");
    resources.main_resource_limit = node.get_integer("main_resource_limit");
    objects = parse_ids(node.get_attribute("objects"));
}

void uber_house_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("main_resource", resources.main_resource)
        .set_attribute("main_resource_limit", resources.main_resource_limit)
        .set_attribute("objects", joined_ids(objects));
}

bool is_population_house(const uber_house_info& info)
{
    // Only the first entry decides: "leisure" followed by "house" is a coins house, and so is an
    // empty list.
    return !info.pick_params.empty() && info.pick_params.front() == "house";
}

rule_verdict ask_gather(const game_object& house)
{
    // As the scene sends the bubble's action: on the house, from the buildings that it lists.
    vorn_command command = gather_command(joined_ids(objects_list(house)));
    // gather_command fills in only the items. No scene action supplies the house here, so its id
    // is set on the command and also as the parameter that gather reads.
    command.item_id = house.id();
    command.add_param_without_duplicate("item_id", house.id());
    return framework().cmd_processor().dry_run(command);
}

amount free_population_room()
{
    // With a maximum of 1000 and a population of 960 the room is 40. It goes below 0 when the
    // population is over the maximum, and then no population house can gather.
    return game().get_resource("max_population_with_tax_rate") - game().get_resource(population);
}

const uber_house_info& house_info(const game_object& house)
{
    return house.info().facet<uber_house_info>();
}

// An object without the facet reads as 0 of 0. The result is a copy, so it does not follow later
// gatherings.
uber_house_resources resources(const game_object& house)
{
    const auto* state = house.facet<uber_house_state>();
    return state ? state->resources : uber_house_resources{};
}

std::vector<object_id> objects_list(const game_object& house)
{
    const auto* state = house.facet<uber_house_state>();
    return state ? state->objects : std::vector<object_id>{};
}

void register_uber_buildings(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_uber_telecom_base>(telecom_kind, "vorn_buildsite_base");
    classes.add_kind<vorn_uber_house_base>(house_kind, "vorn_building_base");
    auto& field = host.game().get_field();
    // The predicates hold the host's class registry by reference, so it must outlive them. They
    // ask for kinds by ancestry, so a kind derived from the base gets the facet too.
    field.add_facet<uber_telecom_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, telecom_kind); });
    field.add_facet<uber_house_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, house_kind); });

    auto& commands = host.cmd_processor();
    commands.add_native_command("multi_pick_object", "item_id=ID:room_object items=TEXT [object_klass=TYPE]", gather);

    auto& scene = host.scene_view();
    // Both actions send the same command and differ only in where the ids come from: here a ready
    // text, for the clean a list to be joined. Whether residents or coins come out is decided in
    // gather by the house, not by the action.
    scene.add_action(action_multi_pick, [](game_object& house, const vorn_action_params& params) {
        send_gather(house, action_multi_pick, params.str_value);
    });
    scene.add_action(action_multi_clean, [](game_object& house, const vorn_action_params& params) {
        send_gather(house, action_multi_clean, joined_ids(params.affect_items));
    });
}

} // namespace city
