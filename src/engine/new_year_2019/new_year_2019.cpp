/*
 * Connects the seasonal module to the engine and keeps the list of clicker pictures on the field.
 * The constructor registers a state handler, a notification listener and a scene action, which
 * pass loading, saving, field changes and the board action on to the module. The module shows and
 * hides pictures through this component, and a tap or a cleared zone travels back to the module. A
 * picture is identified by its zone name and exact point; its type is not part of the key.
 */
#include "engine/new_year_2019/new_year_2019.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/new_year_2019/clickers_config.h"
#include "engine/platform/versions.h"
#include "engine/scene/scene_view.h"

namespace city {
namespace {

constexpr std::string_view board_node = "room_board_orders";

} // namespace

// The callbacks capture this, so the component must stay at its address for as long as the host
// can call them.
new_year_2019::new_year_2019(engine& host, new_year_2019_scripting_object& module) : m_module(module)
{
    host.game_state().add_handler({
        .name = std::string(board_node),
        // A full state replaces the field, and the pictures on it: the module shows its clickers again while it reads
        // the state or once the field is drawn.
        .reset_data =
            [this] {
                m_clickers.clear();
                m_module.reset_data();
            },
        .parse_game_state =
            [this](const state_node& state) {
                m_module.parse_game_state(state);
                // Runs after the module has read the state, and silently: a workroom that already
                // stands in a loaded state is recorded but not announced.
                watch_first_workroom(false);
            },
        .parse_server_response = [this](const state_node& response) { m_module.parse_server_response(response); },
        .save =
            [this](state_node& country) {
                const std::string orders = m_module.get_new_year_2019_json();
                // Without orders the node is not touched here.
                if (!orders.empty())
                    country.child(board_node).child(m_module.get_new_year_board_name()).set_text(orders);
            },
        .own_nodes = {std::string(board_node)},
    });
    host.notify_center().subscribe(m_life, [this](const notification& event) {
        if (event.is(events::country_field_changed))
            watch_first_workroom(true);
    });
    host.scene_view().add_action(action_show_board_order_dlg,
        [this](game_object&, const vorn_action_params&) { m_module.show_board_order_dlg(); });
}

bool new_year_2019::is_new_year_2019_available_by_version() const
{
    return framework().version_provider().is_class_supported("new_year_2019");
}

timed_handler new_year_2019::clickers_handler() const
{
    // The hooks capture the module, not this component, so they stay usable for as long as the
    // module lives.
    new_year_2019_scripting_object* module = &m_module;
    return {
        .get_process_end = [module] { return module->clickers_get_process_end(); },
        .process_end_update = [module](millis delta) { module->clickers_process_end_update(delta); },
        .run_tick_command = [module](millis moment) { module->clickers_run_tick_command(moment); },
    };
}

// The coordinates are compared exactly, so callers must pass the same values that were used to
// show the clicker. The pointer leads into the vector: showing or hiding any clicker may
// invalidate it.
const clicker_picture* new_year_2019::find_picture(std::string_view zone_name, double x, double y) const
{
    const auto found = std::ranges::find_if(m_clickers,
        [&](const clicker_picture& each) { return each.zone_name == zone_name && each.x == x && each.y == y; });
    return found == m_clickers.end() ? nullptr : &*found;
}

// A second call for the same point with another type also returns true, and the first type stays.
bool new_year_2019::show_clicker(std::string_view zone_name, double x, double y, std::string_view type)
{
    if (find_picture(zone_name, x, y))
        return true;
    vector2 origin;
    const auto* config = framework().object_factory().config<clickers_config>();
    const auto room =
        config ? config->clickers_by_room.find(game().room_id) : decltype(config->clickers_by_room.end()){};
    // The config test must come first: without a configuration the iterator belongs to no map and
    // must not be compared. When the current room or the zone is not configured, the origin keeps
    // its default.
    if (config && room != config->clickers_by_room.end() && room->second.zones_by_unlock) {
        const auto zone = room->second.zones_by_unlock->find(zone_name);
        if (zone != room->second.zones_by_unlock->end())
            origin = {double(zone->second.origin[0]), double(zone->second.origin[1])};
    }
    // With an origin of 100, 40 and a point of 3, 5 the picture stands at 103, 45, while x and y
    // keep 3 and 5 as its key.
    m_clickers.push_back({std::string(zone_name), x, y, std::string(type), {origin.x + x, origin.y + y}});
    trace("clicker shown {} {}_{} {}", zone_name, x, y, type);
    return true;
}

bool new_year_2019::hide_clicker(std::string_view zone_name, double x, double y, std::string_view type)
{
    const clicker_picture* picture = find_picture(zone_name, x, y);
    if (!picture)
        return false;
    // The pointer's distance from the start gives the index to erase: the third picture has index
    // 2. Those after it move up, so the order of showing is kept.
    m_clickers.erase(m_clickers.begin() + (picture - m_clickers.data()));
    trace("clicker hidden {} {}_{} {}", zone_name, x, y, type);
    return true;
}

vector2 new_year_2019::get_clicker_coord(std::string_view zone_name, double x, double y, std::string_view) const
{
    const clicker_picture* picture = find_picture(zone_name, x, y);
    return picture ? picture->coord : vector2{};
}

void new_year_2019::highlight_and_activate_clicker(
    std::string_view zone_name, double x, double y, std::string_view type)
{
    if (clicker_picture* picture = find_picture(zone_name, x, y))
        picture->highlighted = true;
    trace("clicker highlighted {} {}_{} {}", zone_name, x, y, type);
}

// The unlocker is set first, so the module and the event's listeners find the zone already
// unlocked. An unlock without object info is still announced, with type id 0.
void new_year_2019::clear_zone(std::string_view unlock_name)
{
    game().set_unlocker(unlock_name, true);
    trace("zone cleared {}", unlock_name);
    m_module.handle_clicker_on_zone_cleared(unlock_name);
    const object_info* info = framework().object_factory().get_object_info_by_type_name(unlock_name);
    framework().notify_center().fire_event(country_unlock_droped, call_sync, info ? info->type_id : 0);
}

bool new_year_2019::has_zone(std::string_view unlock_name) const
{
    const auto* config = framework().object_factory().config<clickers_config>();
    // Looks through all configured rooms, not just the current one, unlike the search for the
    // origin in show_clicker. A room without zones counts as having none.
    return config && std::ranges::any_of(config->clickers_by_room, [&](const auto& room) {
        return room.second.zones_by_unlock && room.second.zones_by_unlock->contains(unlock_name);
    });
}

bool new_year_2019::tap_clicker(std::string_view zone_name, double x, double y)
{
    const clicker_picture* picture = find_picture(zone_name, x, y);
    if (!picture)
        return false;
    // A copy, because the module may hide this clicker while it handles the tap. That erases the
    // element, and the names passed to the module would then refer to freed text.
    const clicker_picture tapped = *picture;
    m_module.handle_clicker_on_click(
        tapped.zone_name, tapped.x, tapped.y, tapped.type, framework().scene_view().field_to_screen(tapped.coord));
    return true;
}

// Detects the change from absent to present. With the flag false and the object on the field,
// arrived is true and the flag becomes true; the next check gives false, so the event is not
// repeated.
void new_year_2019::watch_first_workroom(bool announce)
{
    const bool on_field = field().find_object_by_quest_tag(m_module.get_first_factory_quest_tag()) != nullptr;
    const bool arrived = on_field && !std::exchange(m_first_workroom_on_field, on_field);
    // Needed for the way back: while the object is absent the exchange above is skipped, and this
    // line clears the flag. A workroom that returns later therefore counts as arriving again.
    m_first_workroom_on_field = on_field;
    if (arrived && announce) {
        trace("new_year_2019 first workroom on the field");
        framework().notify_center().fire_event(new_year_first_fabric_event, call_async);
    }
}

new_year_2019* get_new_year_2019()
{
    auto* component = framework().find_component<new_year_2019>();
    // Each failed call writes the log line.
    if (!component)
        errlog("the game has no new_year_2019");
    return component;
}

// The component holds the module by reference, so the module must outlive it.
void register_engine_new_year_2019(engine& host, new_year_2019_scripting_object& module)
{
    host.add_component<new_year_2019>(host, module);
}

} // namespace city
