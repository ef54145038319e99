/*
 * Sends barges, transit trains and cargo planes out with loads and settles the trip in coins,
 * warehouse stock and, for barges and trains, quest counts. Touching a vehicle opens the transit
 * window, which gets a controller and the vehicle's figures; the chosen load comes back as text in
 * a native command. Both command handlers check the vehicle, its station, the shape of the load
 * and what may be dealt in before they touch stock and coins. get_load_resources is the list they
 * check against, so a change there changes what the commands accept. register_transit ties the
 * handlers, actions and airport page to their names.
 */
#include "engine/transport/transit.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/page.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

// The kind name that register_transit files the vehicle class under. It is unrelated to
// transit_info::vehicle_kind, which tells barge, train and plane apart.
constexpr std::string_view vehicle_kind = "vorn_transit_vehicle_base";

// The match is exact, and a text other than these three gives no kind. The transit_info
// constructor stores that result as it is, and both send_resources and show_transit_dlg refuse an
// object without a kind.
std::optional<transport_object_type> kind_by_name(std::string_view name)
{
    if (name == "transit_port_object")
        return transport_object_type::transit_port_object;
    if (name == "transit_object")
        return transport_object_type::transit_object;
    if (name == "plane_object")
        return transport_object_type::plane_object;
    return std::nullopt;
}

const transit_info& transit_of(const object_info& info)
{
    return info.facet<transit_info>();
}

// Takes either a field object's id or a type id. The field is asked first, so an id that belongs
// to an object there is not read as a type.
const object_info* info_of(std::int64_t id)
{
    if (const game_object* object = find_object(id))
        return &object->info();
    return framework().object_factory().get_object_info_by_type_id(static_cast<object_type_id>(id));
}

/// "type_id:quantity,..." as a load, each resource in one piece as the window loads it; none when any piece is
/// malformed, names no resource or one named before.
std::optional<std::vector<std::pair<const object_info*, amount>>> parse_load(std::string_view text)
{
    using load_entry = std::pair<const object_info*, amount>;
    std::vector<load_entry> load;
    // One piece per round. For "12:3,15:4" the first comma is at 4, so the piece is "12:3" and
    // begin moves to 5; the next search finds no comma, min() turns that into the size, 9, and the
    // piece is "15:4". Empty text runs no round and gives an empty load, which take_load refuses.
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find(',', begin), text.size());
        const std::string_view piece = text.substr(begin, end - begin);
        const std::size_t colon = piece.find(':');
        const auto type_id = colon == std::string_view::npos ? std::nullopt : to_exact_integer(piece.substr(0, colon));
        const auto quantity =
            colon == std::string_view::npos ? std::nullopt : to_exact_integer(piece.substr(colon + 1));
        // The lookup is skipped when the id did not parse, so a null info below stands for an
        // unreadable id as well as for an unknown one.
        const object_info* info = type_id
            ? framework().object_factory().get_object_info_by_type_id(static_cast<object_type_id>(*type_id))
            : nullptr;
        const auto named_before = [&] { return std::ranges::find(load, info, &load_entry::first) != load.end(); };
        // Quantities start at 1, as a negative one would lower take_load's total and let an
        // oversized load fit. named_before runs last, once info is known to be set. Refusing
        // repeats also keeps count_send to one event for each resource.
        if (!info || !quantity || *quantity <= 0 || named_before())
            return std::nullopt;
        load.emplace_back(info, *quantity);
        begin = end + 1;
    }
    return load;
}

using load_list = std::vector<std::pair<const object_info*, amount>>;

/// Each resource of the load is one that the window lists for the vehicle; `dealer` names the station or contract.
void require_listed(const load_list& load, const std::vector<std::string>& listed, std::string_view dealer)
{
    // Runs before take_load, so a resource that is not dealt in is refused before the stock is
    // touched. An empty load passes here.
    for (const auto& [info, quantity] : load)
        if (!contains(listed, info->type_name))
            fail("{} does not deal in {}", dealer, info->type_name);
}

/// What a load comes to: its units, what it sells for and what it costs to carry.
struct load_sums {
    amount total = 0;
    amount sold = 0;
    amount carried = 0;
};

/// Takes the load out of the stock, as it goes on the vehicle.
load_sums take_load(local_state& state, const std::vector<std::pair<const object_info*, amount>>& load, amount capacity)
{
    amount total = 0;
    amount sold = 0;
    amount carried = 0;
    // Both money sums are built for each load, though a trip uses one of them: barge and plane
    // read sold, the train reads carried. Two units with a pick_cost of 5 and three with a
    // pick_cost of 4 give a total of 5 and a sold of 22.
    for (const auto& [info, quantity] : load) {
        if (!state.have_barn_item(info->type_name, quantity))
            fail("not enough {} in the warehouse", info->type_name);
        state.remove_items_from_barn(info->type_name, quantity);
        total += quantity;
        sold += transit_of(*info).pick_cost * quantity;
        carried += transit_of(*info).send_cost * quantity;
    }
    // The total is known only after the loop. An empty load is refused here too, since parse_load
    // and require_listed both let it through. A load that equals the capacity fits.
    if (load.empty() || total > capacity)
        fail("a load of {} does not fit a vehicle of {}", total, capacity);
    return {total, sold, carried};
}

/// The vehicle's place at its station, which its window sends with the load. A state may put it anywhere.
std::int64_t place_of(const game_object& vehicle)
{
    // The window's get_vehicle_place and the check in send_resources both come through here, so
    // the two figures agree as long as the vehicle has not moved in between.
    return to_whole(vehicle.position.x);
}

/// The engine's controller of the station, port or airport that a vehicle serves.
class sample_transit_controller final : public transit_controller {
public:
    // Keeps the station's id instead of a reference, because the window shares this controller and
    // may hold it for longer than the station stands on the field. Methods that need the object
    // look it up again.
    sample_transit_controller(const game_object& station, transport_object_type kind)
        : m_station(station.id()), m_kind(kind)
    {
    }

    transport_object_type get_transport_object_type() const override { return m_kind; }
    object_id object() const override { return m_station; }

    amount get_send_cost(std::int64_t id) const override
    {
        // info_of lets one method answer for a vehicle on the field and for a contract's type. An
        // id that matches neither costs 0.
        const object_info* info = info_of(id);
        return info ? transit_of(*info).send_cost : 0;
    }

    amount get_pick_cost(std::int64_t id) const override
    {
        const object_info* info = info_of(id);
        return info ? transit_of(*info).pick_cost : 0;
    }

    std::int64_t get_vehicle_place(object_id vehicle) const override
    {
        const game_object* object = find_object(vehicle);
        return object ? place_of(*object) : 0;
    }

    /// Counts the event for the quests under the vehicle's class: "tag:event" for each of its quest tags.
    void update_quest_event(object_id vehicle, std::string_view event, amount count) override
    {
        // The trace is written even when the vehicle has gone, while the quests then hear nothing.
        // With tags "a" and "b" and the event "pick", both "a:pick" and "b:pick" fire, each with
        // the full count.
        trace("quest_event {} {} {}", event, count, vehicle);
        if (const game_object* object = find_object(vehicle))
            for (const std::string& tag : object->info().quest_tags)
                framework().quests_processor().fire_event(fmt::format("{}:{}", tag, event), count);
    }

    void send_contract(object_type_id contract, std::string_view resources) override
    {
        game_object* airport = find_object(m_station);
        if (!airport)
            return errlog("[transit] the airport {} has gone", m_station);
        // A plane's info holds its contract by name while the caller has a type id, so the name is
        // resolved before the two are compared. A vehicle without a known contract does not match.
        const auto flies_contract = [&](const object_info& info) {
            const object_info* flown = find_info(transit_of(info).contract);
            return flown && flown->type_id == contract;
        };
        // The caller names a contract and no vehicle, so the plane is found through the contract
        // that it flies. The command handler checks that plane again against the contract and the
        // airport.
        if (const game_object* plane = field().find_object_of_types(flies_contract)) {
            vorn_command command = vorn_command::native("send_contract");
            command.add_param("vehicle", plane->id())
                .add_param("contract", contract)
                .add_param("resources", std::string(resources));
            return framework().scene_view().send_action_command(*airport, action_send_resources, std::move(command));
        }
        errlog("[transit] no plane flies the contract {}", contract);
    }

    void update_context() override { effects().update_transit_context(m_station); }

    void run_action(game_object& object, vorn_action action) override
    {
        framework().scene_view().use_action(object, action);
    }

private:
    object_id m_station;
    transport_object_type m_kind;
};

/// What a send counts for the quests, through its station's controller and with its command: a refusal takes the count
/// back. A wood load counts as a pick.
void count_send(transit_controller& controller, object_id vehicle, const load_list& load, amount total)
{
    // The two wood resources count 1 however many units are loaded, while "send_resources" counts
    // units. A load of 5 wood_res and 3 of another resource fires "pick" with 1 and
    // "send_resources" with 8.
    for (const auto& [info, quantity] : load) {
        if (info->type_name == "wood_res")
            controller.update_quest_event(vehicle, "pick", 1);
        else if (info->type_name == "main_wood_res")
            controller.update_quest_event(vehicle, "send_resource_main_wood_res", 1);
    }
    controller.update_quest_event(vehicle, "send_resources", total);
}

/// The vehicle sells its load, or carries it to the main city for its fee. The transit window sends it, for the vehicle
/// that it shows at its own place, with a load of what `resources_manager_api::get_load_resources` lists.
vorn_cmd_local_status send_resources(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object* vehicle = state.get_game_object_by_id(params.integer("vehicle"));
    // A missing vehicle and an object that is no vehicle both end up without a kind, so one check
    // refuses them. Planes are refused here because they travel through send_contract.
    const auto kind = vehicle ? transit_of(vehicle->info()).vehicle_kind : std::nullopt;
    if (!kind || *kind == transport_object_type::plane_object)
        fail("object {} is no barge or transit train", params.text("vehicle"));
    // A command without a place is read as place 0, so it passes only for a vehicle that stands at
    // 0. A negative place is refused before the comparison, with its own message.
    if (const std::int64_t place = params.integer_or("place", 0); place < 0)
        fail("wrong place: {}", params.text("place"));
    else if (place != place_of(*vehicle))
        fail("vehicle {} stands at place {}, not {}", vehicle->id(), place_of(*vehicle), place);
    const transit_info& figures = transit_of(vehicle->info());
    // The vehicle's window sends it from the station that its tag names, and what arrives is what that one deals in.
    const game_object* station = state.get_game_object_by_id(params.integer("item_id"));
    if (!station || !station->info().has_quest_tag(figures.station_tag))
        fail("object {} is not the station of vehicle {}", params.text("item_id"), vehicle->id());
    const auto load = parse_load(params.text("resources"));
    if (!load)
        fail("the load \"{}\" is malformed", params.text("resources"));
    // The contract id is 0 because the list for a barge or a train depends on the station alone.
    require_listed(*load, resources_manager_api::get_load_resources(*kind, &station->info(), 0),
        fmt::format("object {}", station->id()));
    const auto [total, sold, carried] = take_load(state, *load, figures.capacity);
    if (*kind == transport_object_type::transit_port_object) {
        // The sale counts towards the fee, so a barge can leave with fewer coins than its
        // send_cost. With a send_cost of 50 and a load that sells for 30, the player needs 20
        // coins, and 20 is also the figure in the refusal. A load that sells for more than the fee
        // leaves a gain.
        if (state.coins + sold < figures.send_cost)
            fail_as(refusal_kind::money_short, "the barge costs {} coins", figures.send_cost - sold);
        state.coins += sold - figures.send_cost;
    } else {
        // The train sells nothing: it pays the vehicle's own fee plus the carrying cost of each
        // unit. A send_cost of 10 and 4 units at 2 coins make a fee of 18. In return the goods
        // come back to the warehouse as main city resources, unit for unit.
        const amount fee = figures.send_cost + carried;
        if (state.coins < fee)
            fail_as(refusal_kind::money_short, "the train costs {} coins", fee);
        state.coins -= fee;
        // What the station deals in are the main city's resources, each made of one of the mining location's.
        for (const auto& [info, quantity] : *load)
            for (const std::string& main : transit_of(station->info()).resources)
                if (const object_info* main_info = find_info(main);
                    main_info && transit_of(*main_info).parent_resource == info->type_name)
                    state.add_to_barn(main, quantity);
    }
    // Made only for this count, which comes after the last check of the trip. The window has a
    // controller of its own.
    sample_transit_controller controller(*station, *kind);
    count_send(controller, vehicle->id(), *load, total);
    return cmd_local_processed;
}

/// The plane flies its contract with the load.
vorn_cmd_local_status send_contract(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object* vehicle = state.get_game_object_by_id(params.integer("vehicle"));
    const object_info* contract = framework().object_factory().get_object_info_by_type_id(
        static_cast<object_type_id>(params.integer("contract")));
    if (!vehicle || !contract || transit_of(vehicle->info()).contract != contract->type_name)
        fail("object {} flies no contract {}", params.text("vehicle"), params.text("contract"));
    // The airport's load page opens the window of the planes that its tag names.
    const game_object* airport = state.get_game_object_by_id(params.integer("item_id"));
    if (!airport || !airport->info().has_quest_tag(transit_of(vehicle->info()).station_tag))
        fail("object {} is not the airport of vehicle {}", params.text("item_id"), vehicle->id());
    const auto load = parse_load(params.text("resources"));
    if (!load)
        fail("the load \"{}\" is malformed", params.text("resources"));
    // No station is passed, as a plane's list comes from its contract. The airport was checked
    // above by its tag only.
    require_listed(*load,
        resources_manager_api::get_load_resources(transport_object_type::plane_object, nullptr, contract->type_id),
        fmt::format("contract {}", contract->type_id));
    const auto [total, sold, carried] = take_load(state, *load, transit_of(vehicle->info()).capacity);
    const amount fee = transit_of(*contract).send_cost;
    // Both the sale and the contract's reward count towards the fee. With a fee of 100, a load
    // that sells for 60 and a reward of 30, the player needs 10 coins. The same net sum is then
    // booked in one step, so the balance does not drop below zero here.
    if (state.coins + sold + transit_of(*contract).pick_cost < fee)
        fail("the contract costs {} coins", fee - sold - transit_of(*contract).pick_cost);
    state.coins += sold + transit_of(*contract).pick_cost - fee;
    return cmd_local_processed;
}

/// The engine's warehouse controller reads the warehouse's type.
class sample_warehouse_controller final : public warehouse_controller {
public:
    // Holds a pointer to the type info and does not own it. A null pointer is allowed and reads as
    // a warehouse without resources or kind. Nothing is cached, so init has nothing to prepare.
    explicit sample_warehouse_controller(const object_info* warehouse) : m_warehouse(warehouse) {}

    void init() override {}
    std::vector<std::string> get_resources() const override
    {
        return m_warehouse ? transit_of(*m_warehouse).resources : std::vector<std::string>{};
    }
    std::string warehouse_type() const override { return m_warehouse ? transit_of(*m_warehouse).warehouse_type : ""; }

private:
    const object_info* m_warehouse;
};

/// The airport window's page "load": the cargo planes that leave from this airport, each opening its transit window.
class cargo_airport_load_page final : public page {
public:
    static constexpr std::string_view name = "cargo_airport_load_page";

private:
    void on_init_page() override
    {
        load_content(name);
        const game_object* airport = get_object();
        if (!airport)
            return;
        // The kind is tested as well as the tag, so barges and trains stay off the page even if
        // their station tag is one that the airport carries.
        const auto lands_here = [&](const object_info& info) {
            const transit_info& figures = transit_of(info);
            return figures.vehicle_kind == transport_object_type::plane_object &&
                airport->info().has_quest_tag(figures.station_tag);
        };
        // Ids are kept instead of pointers, because the cells and their buttons run later, when a
        // plane may have left the field. The ids are collected before the list gets its delegate,
        // whose count is the size of m_planes.
        for (const game_object* plane : field().get_objects_of_types(lands_here))
            m_planes.push_back(plane->id());
        list_widget(child("planes"))
            .set_delegate(cells_from(
                "cargo_airport_plane_cell", [this] { return static_cast<int>(m_planes.size()); },
                [this](int index, const widget& cell) {
                    // A plane that has gone since keeps its row with an empty name, so the row
                    // numbers still match m_planes.
                    const game_object* plane = find_object(m_planes[index]);
                    cell.child("plane_name").set_caption(plane ? plane->info().description : "");
                    // The button captures the id by value, as it is pressed long after this call
                    // has returned and index is gone. It looks the plane up once more and does
                    // nothing if the plane is no longer there.
                    cell.child("load_button").set_action([id = m_planes[index]] {
                        if (const game_object* shown = find_object(id))
                            show_transit_dlg(*shown);
                    });
                }));
    }

    std::vector<object_id> m_planes;
};

struct transit_rooms {
    static constexpr std::string_view section = "transit_rooms";

    explicit transit_rooms(json_view source)
    {
        // Flattens rooms and their names into one map. The key has to be built just as
        // transport_config::tag builds it from a number: room 1 is found as "1", and a room
        // written "01" would not be.
        for (const auto& [room, config] : source.members())
            for (const auto& [name, tag] : config.members())
                tags[fmt::format("{}/{}", room, name)] = tag.text();
    }

    name_map<std::string> tags; ///< By room and name: "1/regional_station".
};

} // namespace

// The initialisers stand in the order in which the header declares the members, which is the order
// they run in. One constructor serves resources, vehicles, contracts, stations and warehouses, and
// each of them uses only some of the fields.
transit_info::transit_info(json_view source)
    : pick_cost(source["pick_cost"].integer()), send_cost(source["send_cost"].integer()),
      vehicle_kind(kind_by_name(source["transport_object_type"].text())), capacity(source["capacity"].integer()),
      contract(source["contract"].text()), station_tag(source["transit_station_tag"].text()),
      parent_resource(source["parent_resource"].text()), resources(source["transit_resources"].texts()),
      warehouse_type(source["warehouse_type"].text())
{
}

std::vector<std::string> resources_manager_api::get_resources_vector(object_type_id type_id)
{
    const object_info* info = framework().object_factory().get_object_info_by_type_id(type_id);
    return info ? transit_of(*info).resources : std::vector<std::string>{};
}

// The result has the same length and order as the input, so a caller can pair the two by index.
// That is why a resource without a known info or parent gives "" instead of being left out.
std::vector<std::string> resources_manager_api::get_parent_resources(const std::vector<std::string>& resources)
{
    std::vector<std::string> parents;
    for (const std::string& resource : resources) {
        const object_info* info = find_info(resource);
        parents.push_back(info ? transit_of(*info).parent_resource : "");
    }
    return parents;
}

amount resources_manager_api::get_value(std::string_view type_name)
{
    return game().get_barn_items_count_by_type_name(type_name);
}

std::vector<std::string> resources_manager_api::get_load_resources(
    transport_object_type kind, const object_info* station, object_type_id contract_id)
{
    // Without a station this list is empty, and so is the load list of a barge or a train. For a
    // plane it is not used.
    const std::vector<std::string> dealt =
        station ? get_resources_vector(station->type_id) : std::vector<std::string>{};
    switch (kind) {
    case transport_object_type::transit_port_object: return dealt;
    case transport_object_type::transit_object: {
        // Turns what the station delivers into what is loaded for it. If it deals in A made of a,
        // B made of b and C without a parent, the parents are a, b and "", and the list is a, b.
        // The pairing by index ends here, as the blanks are dropped.
        std::vector<std::string> parents = get_parent_resources(dealt);
        std::erase(parents, "");
        return parents;
    }
    case transport_object_type::plane_object: return get_resources_vector(contract_id);
    }
    return {};
}

bool vorn_transit_vehicle_base::process_touch_not_selected(vorn_action)
{
    // The touch counts as handled even when no window opens because the vehicle has no station.
    show_transit_dlg(native());
    return true;
}

window show_transit_dlg(const game_object& vehicle)
{
    const transit_info& figures = transit_of(vehicle.info());
    const game_object* station = field().find_object_by_quest_tag(figures.station_tag);
    // The kind is optional, so this check has to come before the controller is made from its
    // value. The caller gets an empty window and the log names the vehicle's type.
    if (!figures.vehicle_kind || !station) {
        errlog("[transit] {} has no station to leave from", vehicle.info().type_name);
        return {};
    }
    // Barges and trains fly no contract and pass 0 as its id.
    const object_info* contract = find_info(figures.contract);
    return show_dialog(city_transit_dlg_name,
        city_transit_dlg_params{std::make_shared<sample_transit_controller>(*station, *figures.vehicle_kind),
            transit_vehicle{figures.capacity, vehicle.id(), contract ? contract->type_id : 0}});
}

void transit_warehouse_page::on_init_page()
{
    const game_object* warehouse = get_object();
    // The controller has to exist before init_warehouse_page, as controller() dereferences the
    // pointer without a test. It is made even without a warehouse, so that the derived page gets
    // empty answers instead of a null controller.
    m_controller = std::make_unique<sample_warehouse_controller>(warehouse ? &warehouse->info() : nullptr);
    init_warehouse_page();
}

std::string transport_config::tag(int room_id, std::string_view name)
{
    // A missing configuration, an unknown room and an unknown name all give "".
    const auto* config = framework().object_factory().config<transit_rooms>();
    const std::string* found = config ? find_in(config->tags, fmt::format("{}/{}", room_id, name)) : nullptr;
    return found ? *found : "";
}

vorn_command vorn_send_resources_command(
    object_id station, object_id vehicle, std::int64_t place, std::string_view resources)
{
    // The parameter names are the ones that the send_resources handler reads. The station goes in
    // twice: as a parameter for the handler and in the command's own item_id field.
    vorn_command command = vorn_command::native("send_resources");
    command.add_param("vehicle", vehicle)
        .add_param("place", place)
        .add_param("resources", std::string(resources))
        .add_param("item_id", station);
    command.item_id = station;
    return command;
}

transport_config get_transport_config()
{
    return {};
}

void register_transit(engine& host)
{
    host.object_classes().add_kind<vorn_transit_vehicle_base>(vehicle_kind, "vorn_building_base");
    host.modules().add<cargo_airport_load_page>(cargo_airport_load_page::name);
    // The text lists the parameters that the command takes, so a parameter added to a handler
    // belongs here and in the code that builds the command as well.
    host.cmd_processor().add_native_command(
        "send_resources", "item_id=ID:room_object vehicle=N place=N resources=TEXT", send_resources);
    host.cmd_processor().add_native_command(
        "send_contract", "item_id=ID:room_object vehicle=N contract=N resources=TEXT", send_contract);
    // The action only repacks its parameters into the command; the rules of the trip are checked
    // by the handler.
    host.scene_view().add_action(action_send_resources, [](game_object& station, const vorn_action_params& params) {
        framework().scene_view().send_action_command(station, action_send_resources,
            vorn_send_resources_command(station.id(), params.int_value, params.subobject, params.str_value));
    });
    host.scene_view().add_action(action_transport_show_metro_style_with_tutorial_check,
        [](game_object& object, const vorn_action_params&) { show_metro_style_dialog(object); });
}

} // namespace city
