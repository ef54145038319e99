// The manager's frame: the engine's entry points, the arrival tutorials, the configuration and the warehouse.

#include "events/new_year_2019/new_year_2019_manager.h"

#include "engine/commands/command_processor.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/platform/versions.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "events/new_year_2019/new_year_2019_sounds.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/new_year_2019/new_year_mechanics_config.h"
#include "support/containers.h"

namespace city::new_year {
namespace {

namespace config = new_year_mechanics_config;

constexpr std::string_view clickers_handler_name = "ny_2019_clickers";
constexpr event_name map_jump_ended{"vorn::framework::city_map_jump_dlg", "end_dialog"};
constexpr std::string_view quests_processor_provider = "vorn_quests_processor_event";

/// The warehouse of the workshops, when its feature is there.
christmas_warehouse_capacity* warehouse()
{
    // Looked up afresh at each call and not owned here. The result may be null, and each user
    // below has its own answer for that: zero capacity, an empty list, or nothing shown.
    return framework().find_component<christmas_warehouse_capacity>();
}

// Puts the tutorial's own check in one place. `in_place_of` names a step that the candidate would
// replace, so that this step's running need not count against it; without it the question is about
// a start on its own.
bool can_start(vorn_quest_id id, std::optional<vorn_quest_id> in_place_of = std::nullopt)
{
    return tutorial().check_can_start_quest(id, in_place_of);
}

} // namespace

void new_year_2019_manager::on_init_script(engine& host)
{
    register_engine_new_year_2019(host, *this);
    host.plug_in<boosters::seasonal_location>(this);
    host.modules().start(*this, name);
    // Everything above runs at each call, everything below only at the first. `std::exchange` sets
    // the flag and returns its old value in one step, so the version answers are read once and
    // then kept.
    if (std::exchange(m_initialized, true))
        return;
    // Taken with `component`, not `find_component`, and used without a null test, so
    // `new_year_2019` has to be registered by this point.
    m_is_competitions_available_by_version =
        framework().component<new_year_2019>().is_new_year_2019_available_by_version();
    m_chests_disabled_by_version = framework().version_provider().custom_feature_enabled("without_new_year_chests");
}

// Depends on the version flag that `on_init_script` reads, so that must have run first. It is
// called for each full game state, not once at start.
void new_year_2019_manager::register_clickers_handler() const
{
    const new_year_2019* component = framework().find_component<new_year_2019>();
    if (component && m_is_competitions_available_by_version)
        framework().cmd_processor().add_lua_handler(clickers_handler_name, component->clickers_handler());
}

// The full state goes in with `false` for the clickers, where a server response goes in with
// `true`, and no messages are read from it. The clickers may be absent; the board is a member and
// always takes its share.
void new_year_2019_manager::parse_game_state(const state_node& state)
{
    register_clickers_handler();
    new_year_2019_sounds::precache_samples();
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->parse_game_state(state, false);
    m_board.parse_game_state(state);
}

void new_year_2019_manager::parse_server_response(const state_node& state)
{
    ny_2019_clickers* clickers = get_clickers_manager();
    if (clickers)
        clickers->parse_game_state(state, true);
    // Both state updates come before any message is handed out, so a message is handled against
    // the state of its own response.
    m_board.parse_game_state(state, true);

    const state_node* country = state.get_country_node();
    const state_node* messages = country ? country->find("messages") : nullptr;
    // A response without a country node or without messages is normal: its state has been applied
    // above and there is nothing left to deliver.
    if (!messages)
        return;
    if (clickers)
        clickers->parse_mesages(*messages);
    m_board.parse_mesages(*messages);
}

void new_year_2019_manager::reset_data()
{
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->reset_data();
    m_board.reset_data();
}

void new_year_2019_manager::on_timer(millis tick)
{
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->on_timer(tick);
    m_board.on_timer(tick);
}

std::string new_year_2019_manager::get_new_year_2019_json() const
{
    // With no orders cached the result is an empty string, not an empty JSON object, so a caller
    // has to test for it before parsing.
    return m_board.cache().has_orders() ? write_room_board_orders(m_board.get_data()).dump() : "";
}

void new_year_2019_manager::show_chests_dlg()
{
    new_year_2019_utils::show_chests_and_keys_dlg();
}

void new_year_2019_manager::show_board_order_dlg()
{
    new_year_2019_utils::show_board_orders_dlg();
}

millis new_year_2019_manager::clickers_get_process_end()
{
    ny_2019_clickers* clickers = get_clickers_manager();
    // Without the clickers component the time is 0, and the update and tick calls that follow do
    // nothing.
    return clickers ? clickers->get_process_end() : 0;
}

void new_year_2019_manager::clickers_process_end_update(millis delta)
{
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->process_end_update(delta);
}

void new_year_2019_manager::clickers_run_tick_command(millis time_to_process_tick)
{
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->run_tick_command(time_to_process_tick);
}

// Notifications.

void new_year_2019_manager::notify_callback(const notification& event)
{
    // Only the arrival logic is limited to the seasonal room. It also goes first, so tutorials are
    // chosen before the clickers and the board hear the same notification; those two hear every
    // one, whatever the room.
    if (is_in_new_year_room())
        on_arrival_notification(event);
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->on_notification_received(event);
    m_board.on_notification_received(event);
}

void new_year_2019_manager::on_arrival_notification(const notification& event)
{
    // Stands apart from the chain below because it tests the event's value too: the completed
    // quest's id has to be that of the first entry.
    if (event.is(events::quests_new_quest_complete) && event.value.as_integer() == config::FIRST_ENTER_LOCATION_QUEST) {
        // Heard once the completion has run; played again behind its refusal, the quest is no longer completed and
        // neither the storage button nor the arrival's tutorial waits for it.
        framework().cmd_processor().land_outside("the first entry into the location", [this] {
            if (!is_first_enter_completed())
                return;
            tutorial().set_show_barn(true);
            // This arms the tutorial without starting it. `on_map_jump_ended` reads the mark and
            // makes the start, so the tutorial waits for the end of a map jump.
            start_enter_location_tutorial.set(true);
        });
    }
    // The id becomes part of the event name: an id of 42 would give "quest_complete_42:touch". The
    // name is therefore built at run time, unlike the constant `map_jump_ended`.
    const std::string clicker_touched = fmt::format("quest_complete_{}:touch", config::START_TUTORIAL_CLICKER_QUEST);
    if (event.is(map_jump_ended)) {
        on_map_jump_ended();
    } else if (event.is({quests_processor_provider, clicker_touched})) {
        // Played again behind a refusal, the start asks this again: a step that the refusal left running keeps on.
        const auto startable = [] { return can_start(config::TUTORIAL_MIDDLE_CLICKER_QUEST); };
        // The same test decides now and travels with the start to be asked again. It captures
        // nothing, so it can be kept after this function returns.
        if (startable())
            tutorial().start_tutorial_quest(config::TUTORIAL_MIDDLE_CLICKER_QUEST, true, true, true, startable);
    } else if (event.is(events::country_field_changed)) {
        if (ny_2019_chests_manager* chests = get_ny_2019_chests_manager())
            chests->update_button_position();
    }
}

// Handles an arrival in three stages: choose a clicker tutorial, start the armed enter-location
// step, then start the chosen tutorial. If none was chosen, it may instead finish a clicker
// tutorial that was cut short.
void new_year_2019_manager::on_map_jump_ended()
{
    // The clicker tutorial is chosen before the arrival's own starts, so that both can run, the arrival's first.
    ny_2019_clickers* clickers = get_clickers_manager();
    // Read before anything starts, so the last branch judges the tutorial clicker as it stood on
    // arrival. Without the clickers component it is false.
    const bool tutorial_clicker = clickers && clickers->tutorial_clicker_enable();
    const std::optional<vorn_quest_id> chosen = choose_clicker_tutorial(std::nullopt);

    // The run of the enter-location step that the arrival begins, which the clicker tutorial then takes the place of.
    std::optional<unsigned> entered;
    if (is_enter_location_tutorial_armed() && can_start(config::TUTORIAL_ENTER_LOCATION_QUEST)) {
        // The mark goes where the start begins: played again behind a refusal, a start that can no longer be made
        // leaves the tutorial armed for the next arrival.
        framework().cmd_processor().land_outside("the enter-location tutorial's start", [this] {
            if (can_start(config::TUTORIAL_ENTER_LOCATION_QUEST))
                start_enter_location_tutorial.set(false);
        });
        tutorial().start_tutorial_quest(config::TUTORIAL_ENTER_LOCATION_QUEST, false, true);
        // A start may not take effect, so `entered` is filled only when the quest is active. That
        // test also comes before the pointer from `get_quest_by` is used.
        if (tutorial().is_active_quest(config::TUTORIAL_ENTER_LOCATION_QUEST))
            entered = tutorial().get_quest_by(config::TUTORIAL_ENTER_LOCATION_QUEST)->run;
    }
    if (chosen) {
        // Played again behind a refusal, the start makes the arrival's choice again, beside the enter-location step
        // only where this arrival has begun it: a step that the refusal left running keeps on.
        tutorial().start_tutorial_quest(*chosen, true, true, true, [this, id = *chosen, entered] {
            // The run number tells this arrival's step from a later run of the same quest. If
            // `entered` is 3 and the active step is the same quest on run 4, `beside_entry` is
            // false and the choice is made with nothing to replace.
            const tutorial_quest* entry = tutorial().get_active_quest();
            const bool beside_entry =
                entered && entry && entry->id == config::TUTORIAL_ENTER_LOCATION_QUEST && entry->run == *entered;
            // The repeated choice must give the same id. If it now gives the other tutorial, or
            // none, the comparison is false, as an empty optional never equals an id.
            return choose_clicker_tutorial(
                       beside_entry ? std::optional(config::TUTORIAL_ENTER_LOCATION_QUEST) : std::nullopt) == id;
        });
        // The animation also needs a loaded clickers configuration; the tutorial start above does
        // not wait for it.
        if (clickers && clickers->has_clickers_config())
            clickers->activate_tutorial_animation();
    } else if (!is_clickers_progress_disable() && !tutorial_clicker) {
        // Reached only when no tutorial was chosen, clicker progress is enabled and the tutorial
        // clicker is not. With that clicker still enabled, the tutorial is not treated as
        // interrupted.
        complete_interrupted_clicker_tutorial();
    }
}

// The middle quest has priority: if both can start, it is returned. The in-progress one also needs
// an enabled tutorial clicker. Nothing is changed here, so a repeated start can ask again and
// compare the answers.
std::optional<vorn_quest_id> new_year_2019_manager::choose_clicker_tutorial(
    std::optional<vorn_quest_id> in_place_of) const
{
    if (can_start(config::TUTORIAL_MIDDLE_CLICKER_QUEST, in_place_of))
        return config::TUTORIAL_MIDDLE_CLICKER_QUEST;
    const ny_2019_clickers* clickers = get_clickers_manager();
    if (can_start(config::TUTORIAL_MIDDLE_CLICKER_QUEST_IN_PROGRESS, in_place_of) && clickers &&
        clickers->tutorial_clicker_enable())
        return config::TUTORIAL_MIDDLE_CLICKER_QUEST_IN_PROGRESS;
    return std::nullopt;
}

bool new_year_2019_manager::is_enter_location_tutorial_armed() const
{
    // The completion is heard once the command has run locally, before the server answers: the mark stands only
    // while the quest's own record is completed.
    return start_enter_location_tutorial && is_first_enter_completed();
}

// A quest that the processor doesn't know counts as not completed, which keeps the tutorial from
// being armed or started.
bool new_year_2019_manager::is_first_enter_completed()
{
    const vorn_quest* first_enter = quests_processor().get_quest_by(config::FIRST_ENTER_LOCATION_QUEST);
    return first_enter && first_enter->completed;
}

/// For a player whose game restarted after the tutorial clicker was collected and before its quest was finished.
void new_year_2019_manager::complete_interrupted_clicker_tutorial() const
{
    const vorn_quest* first = quests_processor().get_quest_by(config::FIRST_CLICKER_QUEST);
    const vorn_quest* in_progress = quests_processor().get_quest_by(config::CLICKER_QUEST_IN_PROGRESS);
    // Both quests must exist and be open, and the first must have started. If just one of them is
    // already completed, neither event is fired, so a finished quest gets no second collection.
    if (!first || !first->started || !in_progress || first->completed || in_progress->completed)
        return;
    // Replays the missed collection under both tags, the tutorial's first, each with a value of 1.
    // The part after the colon is the event's name, so a tag "x" gives "x:collect_clicker".
    quests_processor().fire_event(fmt::format("{}:collect_clicker", config::TUTORIAL_CLICKER_QUEST_TAG), 1);
    quests_processor().fire_event(fmt::format("{}:collect_clicker", config::CLICKER_QUEST_TAG), 1);
}

// Queries.

bool new_year_2019_manager::need_show_chest_button() const
{
    // All three must hold: chests not switched off by version, the seasonal room, and the player's
    // own country. Someone looking at another player's location gets no button.
    return !m_chests_disabled_by_version && is_in_new_year_room() &&
        game().get_country_owner() == vorn_country_owner_me;
}

void new_year_2019_manager::handle_clicker_on_click(
    std::string_view zone_name, double x, double y, std::string_view type, vector2 pos)
{
    // Without the clickers component the tap is dropped, as is a cleared zone below.
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->handle_on_click(zone_name, x, y, type, pos);
}

void new_year_2019_manager::handle_clicker_on_zone_cleared(std::string_view zone_name)
{
    if (ny_2019_clickers* clickers = get_clickers_manager())
        clickers->handle_clicker_on_zone_cleared(zone_name);
}

bool new_year_2019_manager::is_new_year_room(int room_id) const
{
    return room_id == config::NEW_YEAR_2019_ROOM_ID;
}

bool new_year_2019_manager::is_in_new_year_room() const
{
    return is_new_year_room(game().room_id);
}

// The feature is a negative one: true means that progress is off. It is asked at each call,
// whereas the chests' switch is read once in `on_init_script`.
bool new_year_2019_manager::is_clickers_progress_disable() const
{
    return framework().version_provider().custom_feature_enabled("without_clickers_progress");
}

std::string new_year_2019_manager::get_new_year_board_name() const
{
    return std::string(config::NEW_YEAR_2019_BOARD_NAME);
}

// The component can be absent, so the pointer has to be tested at each use, as the callers here
// do. It is borrowed and not to be deleted.
ny_2019_clickers* new_year_2019_manager::get_clickers_manager() const
{
    return framework().find_component<ny_2019_clickers>();
}

ny_2019_chests_manager* new_year_2019_manager::get_ny_2019_chests_manager() const
{
    return framework().find_component<ny_2019_chests_manager>();
}

// The configuration.

int new_year_2019_manager::get_new_year_room_id() const
{
    return config::NEW_YEAR_2019_ROOM_ID;
}
std::int64_t new_year_2019_manager::get_new_year_event_id() const
{
    return config::NEW_YEAR_2019_EVENT_ID;
}
// This and the getters around it only pass on constants of `new_year_mechanics_config`, so a value
// is changed there. Those returning views or spans refer to the configuration's data, while those
// returning `std::string` make a copy.
std::string_view new_year_2019_manager::get_clicker_quest_tag() const
{
    return config::CLICKER_QUEST_TAG;
}
std::int64_t new_year_2019_manager::get_start_tutorial_clicker_quest() const
{
    return config::START_TUTORIAL_CLICKER_QUEST;
}
std::int64_t new_year_2019_manager::get_clicker_quest_in_progress() const
{
    return config::CLICKER_QUEST_IN_PROGRESS;
}
std::int64_t new_year_2019_manager::get_tutorial_middle_clicker_quest() const
{
    return config::TUTORIAL_MIDDLE_CLICKER_QUEST;
}
std::string_view new_year_2019_manager::get_show_clickers_place_tag() const
{
    return config::SHOW_CLICKERS_PLACE_TAG;
}
std::string_view new_year_2019_manager::get_show_clickers_buildsite_tag() const
{
    return config::SHOW_CLICKERS_BULDSITE_TAG;
}
std::span<const std::string_view> new_year_2019_manager::get_chest_rewards() const
{
    return config::CHEST_REWARDS;
}
std::int64_t new_year_2019_manager::get_chest_quest_id() const
{
    return config::CHEST_QUEST;
}
std::span<const std::pair<std::string_view, std::string_view>> new_year_2019_manager::get_chest_replace_map() const
{
    return config::CHEST_REPLACE_MAP;
}
std::span<const std::string_view> new_year_2019_manager::get_boosters_set() const
{
    return config::BOOSTERS_SET;
}
std::string new_year_2019_manager::get_boosters_type() const
{
    return std::string(config::BOOSTERS_TYPE);
}
std::string new_year_2019_manager::get_first_factory_quest_tag() const
{
    return std::string(config::FIRST_FACTORY_QUEST_TAG);
}
std::string_view new_year_2019_manager::get_warehouse_quest_tag() const
{
    return config::WAREHOUSE_QUEST_TAG;
}
std::string_view new_year_2019_manager::get_christmas_tree_quest_tag() const
{
    return config::CHRISTMAS_TREE_QUEST_TAG;
}
std::string_view new_year_2019_manager::get_christmas_tree_bubble_icon() const
{
    return config::CHRISTMAS_TREE_BUBBLE_ICON;
}
std::string_view new_year_2019_manager::get_competition_points_icon() const
{
    return config::COMPETITION_POINTS_ICON;
}
std::string_view new_year_2019_manager::get_centre_item_top_icon() const
{
    return config::CENTRE_ITEM_TOP_ICON;
}
std::string_view new_year_2019_manager::get_santa_item_mine() const
{
    return config::NEW_YEAR_SANTA_ITEM_MINE;
}
std::string_view new_year_2019_manager::get_new_year_airballoon_capacity() const
{
    return config::NEW_YEAR_2020_AIRBALLOON_CAPACITY;
}
std::span<const std::pair<std::string_view, std::string_view>>
new_year_2019_manager::get_factorys_status_bubbles() const
{
    return config::NEW_YEAR_2020_FACTORYS_STATUS_BUBBLES;
}
std::span<const std::pair<std::string_view, std::string_view>>
new_year_2019_manager::get_airbaloon_status_bubbles() const
{
    return config::NEW_YEAR_2020_AIRBALOON_STATUS_BUBBLES;
}

// The warehouse.

bool new_year_2019_manager::check_enough_warehouse_capacity(const game_object* factory_object, int contract_idx)
{
    // Remembered before any check, and whatever the outcome, for the tooltip below. A null factory
    // clears it, so the tooltip can't point at an earlier one.
    last_pick_factory = factory_object ? std::optional<object_id>(factory_object->id()) : std::nullopt;
    if (!factory_object)
        return true;
    const contract_list contracts = get_contract_queue(*factory_object);
    // `contract_idx` counts from 1 and the list from 0, so index 1 reads element 0.
    const queued_contract* contract = element_at(contracts, contract_idx - 1);
    const object_info* info = contract ? find_info(contract->id) : nullptr;
    // No factory, no contract or no info all count as enough room: the pick is held back only when
    // a shortage is actually found.
    if (!info)
        return true;
    const amount capacity = get_shed_capacity();
    // Only items of the contract's own product are compared, each with the whole capacity. With
    // room for 3, a minimum quantity of 4 gives false; with room for 4 it passes, as equality is
    // enough.
    for (const vorn_drop_roll_info& roll : info->get_drop_action_rolls("pick"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == info->produce_model && capacity < item.min_quantity)
                return false;
    return true;
}

amount new_year_2019_manager::get_shed_capacity() const
{
    const christmas_warehouse_capacity* capacity = warehouse();
    // With no warehouse the capacity is 0, so the check above turns down any contract whose pick
    // yields at least one of its product.
    return capacity ? capacity->get_shed_capacity(config::NEW_YEAR_2019_BOARD_NAME) : 0;
}

void new_year_2019_manager::show_full_christmas_warehouse_capacity(callback move_callback)
{
    // The callback is moved into the warehouse's call. Without a warehouse it is not run, so a
    // caller can't rely on it for cleanup.
    if (christmas_warehouse_capacity* capacity = warehouse())
        capacity->show_full_christmas_warehouse_capacity(std::move(move_callback));
}

void new_year_2019_manager::show_full_christmas_warehouse_tooltip()
{
    christmas_warehouse_capacity* capacity = warehouse();
    if (!capacity)
        return;
    // Only the id was kept, so a factory removed since the check is looked up anew and not reached
    // through a stale pointer. With no remembered factory, null is passed on.
    const game_object* factory = last_pick_factory ? field().get_object_by_id(*last_pick_factory) : nullptr;
    capacity->show_full_christmas_warehouse_tooltip(factory);
}

std::vector<store_item> new_year_2019_manager::get_christmas_warehouse_store_items() const
{
    const christmas_warehouse_capacity* capacity = warehouse();
    return capacity ? capacity->get_store_items() : std::vector<store_item>();
}

} // namespace city::new_year
