/*
 * Runs the ring road: hubs on the main city's field, each tied to a numbered zone, earn coins once
 * their road is built. A hub's saved state holds its coins and whether the road is active; the
 * build command switches it on and picking takes coins out. For the map window, hub state, zone
 * configuration and collection bonuses are combined into one record per zone, and the controller
 * compares such snapshots to see when to refresh. Zones count from 1 here, while the rooms API and
 * zone indexes count from 0, so the conversions between them matter.
 */
#include "engine/transport/ring_road.h"

#include "engine/collections/beltway_buffs.h"
#include "engine/collections/unique_collections.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_windows.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/model/state_node.h"
#include "engine/neighborhood/quest_counting.h"
#include "engine/scene/navigation.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/route_helper_functions.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view build_road_command = "beltway_build_road";
// Turns a fraction into percents: 0.05 becomes 5.
constexpr double percent = 100;

/// The ring road's zones: "ring_road": {"zones": {"1": {"name": ..., "size": 16, "open": true}, ...}}. The server's
/// word on a zone of the main city, when it has given one, decides whether it is open.
struct ring_road_config {
    struct zone {
        std::string name;
        int size = 0;
        bool open = false;
    };

    explicit ring_road_config(json_view source)
    {
        // A key that is not a whole number is skipped, so one bad entry does not cost the other
        // zones.
        for (const auto& [key, record] : source["zones"].members())
            if (const std::optional<std::int64_t> id = to_integer(key))
                zones.emplace(
                    static_cast<int>(*id), zone{record["name"].text(), record["size"].small(), record["open"].flag()});
    }

    static constexpr std::string_view section = "ring_road";
    std::map<int, zone> zones;
};

// Null both when there is no ring road configuration and when it lacks the zone; the pointer leads
// into the configuration itself.
const ring_road_config::zone* find_zone(int zone)
{
    const auto* config = framework().object_factory().config<ring_road_config>();
    if (!config)
        return nullptr;
    const auto found = config->zones.find(zone);
    return found == config->zones.end() ? nullptr : &found->second;
}

bool is_zone_open(int zone)
{
    // The rooms API counts zones from 0, so zone 1 is asked for as index 0. The configuration is
    // consulted just when the API has no answer, and a zone unknown to both is closed.
    if (const auto told = framework().rooms_api().get_zone_info(vorn_city_tarvelund_room_id, zone - 1))
        return told->open;
    const ring_road_config::zone* configured = find_zone(zone);
    return configured && configured->open;
}

bool is_hub(const game_object& object)
{
    return object.is_object_type(beltway_kind);
}

// Numbers outside 1 to beltway_zone_count count as no zone, so whoever gets a value may use it
// without checking its range again.
std::optional<int> zone_of_type(const object_info& hub)
{
    const std::optional<int> zone = route_helper_functions::get_beltway_info_bound_id(hub);
    if (zone && *zone >= 1 && *zone <= beltway_zone_count)
        return zone;
    return std::nullopt;
}

/// The hubs of the main city's zones, by id. The zone is asked first: it is the type's own, where the kind is looked
/// up along the classes.
std::vector<game_object*> hubs_on_field()
{
    // In another room the list is empty, and so hub_of_zone finds nothing and get_routes lists
    // nothing there.
    if (game().room_id != vorn_city_tarvelund_room_id)
        return {};
    const object_class_registry& classes = framework().object_classes();
    return game().get_field().get_objects_of_types(
        [&](const object_info& info) { return zone_of_type(info) && classes.is_kind_of(info.kind, beltway_kind); });
}

// Should two hubs carry the same zone, the first one the field lists is taken.
game_object* hub_of_zone(int zone)
{
    for (game_object* hub : hubs_on_field())
        if (route_helper_functions::get_beltway_bound_id(*hub) == zone)
            return hub;
    return nullptr;
}

// An object without the facet reads as a freshly constructed state, so readers need no null check.
// The shared default is const and must stay unchanged, as every such object gets the same one.
const beltway_hub_state& hub_state(const game_object& hub)
{
    static const beltway_hub_state none;
    const auto* state = hub.facet<beltway_hub_state>();
    return state ? *state : none;
}

/// What the collection's buildings on the field add to every hub, of that kind of buff.
double collection_increase(std::string_view kind)
{
    const unique_collection_info* collection = get_unique_collection_info(beltway_collection);
    if (!collection)
        return 0;
    double added = 0;
    // A building's name is expanded to all stages of its build line, because an upgraded building
    // stands under another type name. Each finished building adds its own stage's value, so two
    // standing at 0.05 each give 0.1; those under construction add nothing.
    for (const std::string& building : collection->buildings)
        for (const object_info* stage : framework().object_factory().get_build_line_object_info(building))
            for (const game_object* standing : game().get_field().get_objects_by_type_name(stage->type_name))
                if (standing->object_state != object_state_building)
                    added +=
                        stage->facet<unique_building_info>().get_contract_productivity_increase_for_contract_type(kind);
    return added;
}

/// What the collection adds to every hub alike, read once for all of them.
struct collection_share {
    // Each of these figures walks the collection's buildings over the field, so read_records
    // builds one share and passes it to every record.
    collection_share()
        : profit_percent(route_helper_functions::get_beltway_collections_profit_percents()),
          capacity(route_helper_functions::get_beltway_collections_profit_capacity())
    {
    }

    double profit_percent;
    amount capacity;
};

// The three parts are added, not multiplied: 10, 5 and 3 percent give 18. The stage is passed
// apart from the hub so that the profit of a later stage can be worked out with the zone share of
// the hub that stands now.
double profit_of(const object_info& stage, const game_object& hub, const collection_share& collection)
{
    return route_helper_functions::get_beltway_self_profit_percents(stage) +
        route_helper_functions::get_beltway_bound_profit_percents(hub) + collection.profit_percent;
}

beltway_hub_record read_record(const game_object& hub, const collection_share& collection)
{
    const beltway_hub_state& state = hub_state(hub);
    const auto line = framework().object_factory().get_build_line_object_info(hub.info().type_name);
    // Compares addresses, not names: the stage is found if the line holds the very info object
    // that the hub refers to.
    const auto stage = std::ranges::find(line, &hub.info());
    beltway_hub_record record;
    // Construction is asked first, so a hub being built or upgraded shows as not built even if its
    // road is active.
    record.state = hub.object_state == object_state_building ? beltway_not_build
        : state.active                                       ? beltway_active
                                                             : beltway_not_active;
    record.beltway_tag = hub.info().facet<transport_info>().station_tag;
    record.name = hub.info().description;
    // Stages are counted from 1 for display, and 0 means that the hub's type is not in its own
    // build line.
    record.current_stage = stage == line.end() ? 0 : static_cast<int>(stage - line.begin()) + 1;
    record.max_stage = static_cast<int>(line.size());
    record.effect = route_helper_functions::get_beltway_self_profit_percents(hub.info());
    record.zone_effect = route_helper_functions::get_beltway_bound_profit_percents(hub);
    record.collection_profit_percent = collection.profit_percent;
    record.collection_coins_limit = collection.capacity;
    // Already includes the collection's share, which is also given separately above; adding the
    // two again would count it twice.
    record.coins_limit =
        static_cast<amount>(hub.info().facet<beltway_hub_info>().coins_limit) + record.collection_coins_limit;
    record.coins_left = state.coins_left;
    record.bound_size = route_helper_functions::get_beltway_bound_size(hub);
    // A hub that is not active yields 0 here, while the maximum below is worked out in any state,
    // so the window can show what the hub could bring.
    record.profit_coef = record.state == beltway_active ? profit_of(hub.info(), hub, collection) : 0;
    // The maximum takes the last stage of the line, or the hub's present stage when the line is
    // empty.
    record.maximum_profit_coef = profit_of(line.empty() ? hub.info() : *line.back(), hub, collection);
    return record;
}

// No value means that another room is open; an empty map means the main city without hubs.
// need_update tells the two apart.
std::optional<beltway_hub_records> read_records()
{
    if (game().room_id != vorn_city_tarvelund_room_id)
        return std::nullopt;
    beltway_hub_records records;
    const collection_share collection;
    // The zone can be dereferenced because hubs_on_field admits just the types that have one. For
    // a repeated zone emplace keeps the first hub, as hub_of_zone does.
    for (const game_object* hub : hubs_on_field())
        records.emplace(*route_helper_functions::get_beltway_bound_id(*hub), read_record(*hub, collection));
    return records;
}

/// The hub that a command's "item_id" names; null for any other object.
game_object* named_hub(const command_params& params)
{
    game_object* object = find_named_object(params);
    return object && is_hub(*object) ? object : nullptr;
}

/// The station whose road the hub builds, as its bubble sends it.
const std::string& station_of(const game_object& hub)
{
    return hub.info().facet<transport_info>().station_tag;
}

/// "beltway_build_road" with "item_id": a hub of an open zone, whose road is not built yet, gets it; "station_tag" is
/// the hub's own station (its key's kind).
vorn_cmd_local_status build_road(const command_params& params, local_state& state, delegate_obj_info&)
{
    // The handler does not read station_tag; the hub comes from item_id alone. All refusals come
    // before the one change, so a refused command leaves the hub as it was.
    game_object* hub = named_hub(params);
    if (!hub)
        fail("beltway_build_road: no hub");
    auto* road = hub->facet<beltway_hub_state>();
    // An object without the state is refused here together with a road that is already active, so
    // a repeated command cannot build twice.
    if (!road || road->active)
        fail("beltway_build_road: the road of hub {} is built", hub->id());
    if (!route_helper_functions::is_hub_location_opened(*hub))
        fail("beltway_build_road: the zone of hub {} is locked", hub->id());
    // The stored coins are left alone; the flag is what lets local_proc_pick pay them out.
    road->active = true;
    return field_changed(state, *hub);
}

} // namespace

// A negative count is read as 0, so the state does not start out owing coins.
void beltway_hub_state::parse(game_object&, const state_node& node)
{
    coins_left = std::max<amount>(0, node.get_integer("coins_left"));
    active = node.get_flag("active");
    road_to = node.get_attribute("road_to");
}

void beltway_hub_state::store(const game_object&, state_node& node) const
{
    // The flag is written as 1 or 0 even when the road is not active, while road_to is left out
    // when empty.
    node.set_attribute("coins_left", coins_left).set_attribute("active", active ? 1 : 0);
    if (!road_to.empty())
        node.set_attribute("road_to", road_to);
}

bool vorn_city_beltway_base::local_proc_pick(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    auto* hub = native().facet<beltway_hub_state>();
    // Without a requested amount the whole store is asked for. The default has to allow for a
    // missing state, as it is worked out before the check that refuses one.
    const amount asked = params.integer_or("coins_to_pick", hub ? hub->coins_left : 0);
    if (!hub || !hub->active || asked <= 0 || hub->coins_left <= 0)
        fail("hub {} has no coins to give", id());

    // A request above the store is cut down, not refused: asking for 500 with 120 left gives 120
    // and leaves 0.
    const amount coins = std::min(asked, hub->coins_left);
    auto& checks = services.get_objects_checks();
    // The drop gets the same cut amount that the hub loses on the next line, which keeps the
    // player's gain and the hub's loss equal.
    checks.apply_drop_item("coins", coins, checks.get_drop_check(state));
    hub->coins_left -= coins;
    return true;
}

std::optional<int> route_helper_functions::get_beltway_bound_id(const game_object& hub)
{
    // Adds the range check to the type's own number, so a hub whose number is out of range is
    // treated as having no zone throughout.
    return zone_of_type(hub.info());
}

bool route_helper_functions::is_hub_location_opened(const game_object& hub)
{
    const std::optional<int> zone = get_beltway_bound_id(hub);
    // A hub without a zone counts as locked, so build_road refuses it.
    return zone && is_zone_open(*zone);
}

int route_helper_functions::get_beltway_bound_size(const game_object& hub)
{
    const std::optional<int> zone = get_beltway_bound_id(hub);
    const ring_road_config::zone* configured = zone ? find_zone(*zone) : nullptr;
    // A closed zone has size 0 whatever is configured, and so has an open one that the
    // configuration does not list.
    return configured && is_zone_open(*zone) ? configured->size : 0;
}

double route_helper_functions::get_beltway_collections_profit_percents()
{
    // Buildings state this buff as a fraction, while the records add percents, so the sum is
    // scaled once here.
    return collection_increase("tax_percent") * percent;
}

amount route_helper_functions::get_beltway_collections_profit_capacity()
{
    // This buff is an amount of coins, so it is not scaled; the cast comes after the summing, not
    // building by building.
    return static_cast<amount>(collection_increase("increase_capacity"));
}

// The records are a snapshot taken when the controller is made; they stay as they are until
// update_beltways_data is called.
beltway_map_controller::beltway_map_controller(std::optional<int> invoker_zone)
    : invoker_zone(invoker_zone), m_records(read_records())
{
}

// Takes an index from 0, so index 2 names zone 3. Another room, an unknown zone and an empty name
// all give no value.
std::optional<std::string> beltway_map_controller::get_zone_name(int room_id, int zone_index) const
{
    const ring_road_config::zone* zone = room_id == vorn_city_tarvelund_room_id ? find_zone(zone_index + 1) : nullptr;
    if (!zone || zone->name.empty())
        return std::nullopt;
    return zone->name;
}

// Read from the field at the moment of the call, not from the snapshot. Each route joins two tags
// with a comma: a hub at "a" whose road leads to "b" gives "a,b". Hubs with an inactive road or no
// destination are left out.
std::vector<std::string> beltway_map_controller::get_routes() const
{
    std::vector<std::string> routes;
    for (const game_object* hub : hubs_on_field())
        if (const beltway_hub_state& state = hub_state(*hub); state.active && !state.road_to.empty())
            routes.push_back(hub->info().facet<transport_info>().station_tag + "," + state.road_to);
    return routes;
}

// Answers from the snapshot, so a hub placed since the last update is not found yet.
std::optional<int> beltway_map_controller::get_zone_by_station_tag(std::string_view tag) const
{
    if (m_records)
        for (const auto& [zone, record] : *m_records)
            if (record.beltway_tag == tag)
                return zone;
    return std::nullopt;
}

// Does nothing when the zone has no hub or another room is open, since hubs are looked up on the
// current field.
void beltway_map_controller::goto_beltway(int zone) const
{
    if (const game_object* hub = hub_of_zone(zone))
        go_to_object(*hub);
}

void beltway_map_controller::goto_zone(int zone) const
{
    // Open windows are closed before the move, and the zone is turned into the index from 0 that
    // goto_room takes.
    framework().windows().close_all_modals();
    framework().rooms_api().goto_room(vorn_city_tarvelund_room_id, zone - 1, {}, {}, {}, true);
}

void beltway_map_controller::goto_upgrade() const
{
    // The hub is looked up anew by its zone, as the controller keeps no pointer to an object that
    // may be gone by now. If none is found, the open windows stay open.
    game_object* hub = invoker_zone ? hub_of_zone(*invoker_zone) : nullptr;
    if (!hub)
        return;
    framework().windows().close_all_modals();
    framework().scene_view().use_action(*hub, action_show_metro_style, {.str_value = "apply"});
}

// Reads all records anew and compares them by value, so the cost is that of a full update. It goes
// on answering true until update_beltways_data takes the new records over.
bool beltway_map_controller::need_update() const
{
    return read_records() != m_records;
}

void beltway_map_controller::update_beltways_data()
{
    m_records = read_records();
}

void register_ring_road(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_city_beltway_base>(beltway_kind, "vorn_building_base");
    // The predicate holds the registry by reference, so the registry must live as long as the
    // field can ask it.
    host.game().get_field().add_facet<beltway_hub_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, beltway_kind); });
    // This key kind ties two parameters together: station_tag has to be the station of the hub
    // that item_id names. The command added below refers to the kind by this name, so the two
    // strings must match.
    host.cmd_processor().add_key_kind("hub_station",
        text_of_kind(
            "the station of the hub that item_id names",
            [](const command_params& params) -> std::optional<std::string> {
                // An item_id that names no hub gives no value, as there is no station to match.
                const game_object* hub = named_hub(params);
                return hub ? std::optional(station_of(*hub)) : std::nullopt;
            },
            [](const command_params& params) {
                const game_object* named = named_hub(params);
                std::vector<std::string> others{""};
                // Lists stations other than the named hub's own; without a named hub, those of all
                // hubs on the field.
                for (const game_object* hub : hubs_on_field())
                    if (!named || station_of(*hub) != station_of(*named))
                        others.push_back(station_of(*hub));
                return others;
            }));
    host.cmd_processor().add_native_command(
        build_road_command, "item_id=ID:room_object station_tag=TEXT:hub_station", build_road);

    auto& scene = host.scene_view();
    // The number goes to goto_room unchanged, so the sender must pass the index from 0: zone 3 is
    // sent as 2, where goto_zone would take 3.
    scene.add_action(action_beltway_zone, [](game_object&, const vorn_action_params& params) {
        framework().rooms_api().goto_room(
            vorn_city_tarvelund_room_id, static_cast<int>(params.int_value), {}, {}, {}, true);
    });
    // The road is not built here: the action wraps the sender's station tag in a command and sends
    // it for this hub, and build_road makes the change.
    scene.add_action(action_beltway_build_road, [](game_object& hub, const vorn_action_params& params) {
        vorn_command command = vorn_command::native(std::string(build_road_command));
        command.add_param("station_tag", params.str_value);
        framework().scene_view().send_action_command(hub, action_beltway_build_road, std::move(command));
    });
    // The order matters: closing the windows after the map has opened would close the map as well.
    scene.add_action(action_show_beltway_statistic, [](game_object& hub, const vorn_action_params&) {
        framework().windows().close_all_modals();
        show_beltways_map_dlg(&hub);
    });
}

} // namespace city
