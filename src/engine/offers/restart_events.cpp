/*
 * Lets the player start ended events again and hosts the sales that go with a restart. Country
 * states and server answers flow through `read_sales_node` to the sales manager's script object,
 * and saving takes its text back through `counted_from_now`, which turns absolute times into times
 * relative to now. Commands change quests by taking a `local_quest_state`, editing it and calling
 * `update_local_state`, and start sales with `add_sale`. The restart window and the opener both
 * place their button through `host_restart_event_button`. `register_restart_events` ties these to
 * the engine.
 */
#include "engine/offers/restart_events.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_states.h"
#include "engine/model/sales.h"
#include "engine/platform/effects.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/json.h"

namespace city {
namespace {

constexpr std::string_view sales_node = "restart_events_sales";
constexpr std::string_view restart_dlg_name = "restart_event_dlg";
constexpr std::string_view restart_button_name = "restart_event_button";

struct restart_event_dlg_params {
    vorn_quest_id quest_id = 0;
};

/// The engine's restart window over a building place: the event's title and its restart button.
class restart_event_dlg : public dialog, public restart_event_dlg_params {
    void on_init_dialog() override
    {
        load_content(restart_dlg_name);
        // For an unknown quest the title stays empty, but the button is still hosted with the id.
        const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
        child("title").set_caption(quest ? quest->name : "");
        host_restart_event_button(child("button_place"), quest_id);
    }
};

/// The planned sales as a state carries them, each window counted from now, for reading a state counts it from the
/// moment of reading; the manager stores them at absolute server times.
std::string counted_from_now(std::string_view stored)
{
    // Text that is not a JSON array gives an empty string.
    const std::optional<json_value> sales = json_value::parse(stored);
    if (!sales || !sales->view().is_array())
        return {};
    const auto now = static_cast<double>(game().get_server_time_msec());
    json_value result = json_value::array();
    for (const json_view sale : sales->view().elements()) {
        // Each sale is copied whole and only its window is rewritten, so its other members
        // survive; an entry that is not an object passes unchanged.
        json_value counted(sale);
        if (sale.is_object())
            for (const std::string_view key : {"sd", "ed"})
                counted.set(key, sale[key].number() - now);
        result.push(std::move(counted));
    }
    return result.dump();
}

void read_sales_node(restart_event_sales_host& host, const state_node& state, bool is_response)
{
    const state_node* country = state.get_country_node();
    // An answer without the node leaves the manager as it is. A full state is always handed on,
    // even without the node, so that the manager can notice its absence.
    if (is_response && !(country && country->find(sales_node)))
        return;
    // Both sides are lvalues, so that the country is handed on rather than copied.
    static const state_node no_country;
    if (host.scripting_object)
        host.scripting_object->parse_game_state(country ? *country : no_country);
}

} // namespace

restart_event_config::restart_event_config(json_view source)
{
    for (const json_view entry : source.elements())
        items.push_back({entry["event"].text(), entry["quest_id"].integer(), entry["duration"].integer()});
}

const restart_event_config::item* restart_event_config::find_restart_event(std::string_view event_name) const
{
    // The first item wins when an event is listed twice. The pointer leads into `items` and holds
    // while that list is unchanged.
    const auto found = std::ranges::find(items, event_name, &item::event);
    return found == items.end() ? nullptr : &*found;
}

void restart_event_place::parse(game_object& /*object*/, const state_node& node)
{
    // The current id is the fallback, so a node without the attribute leaves it as it was.
    restart_event_id = node.get_integer("restart_event_id", restart_event_id);
}

void restart_event_place::store(const game_object& /*object*/, state_node& node) const
{
    // An id of 0 stands for no event and is not written.
    if (restart_event_id != 0)
        node.set_attribute("restart_event_id", restart_event_id);
}

const restart_event_config* get_restart_event_config()
{
    return framework().object_factory().config<restart_event_config>();
}

bool is_involved_in_restarting_events(const vorn_quest_event& event)
{
    return event.facet<restart_event_info>().involved_in_restarting_events;
}

void local_quest_state::update_local_state() const
{
    // Starts from the processor's present progress, so whatever is not set below keeps its value;
    // a quest the processor does not know starts from a default record.
    quest_progress progress;
    if (const vorn_quest* quest = quests_processor().get_quest_by(id))
        progress = *quest;
    progress.started = accepted;
    progress.expired = expired;
    progress.completed = completed;
    progress.started_at_time = started_at;
    // The end date is held within plus or minus `end_date_max_value`; a larger date, such as one
    // reached by adding a long duration, is cut to that limit.
    progress.end_date_time = std::clamp(end_date, -end_date_max_value, end_date_max_value);
    quests_processor().set_local_progress(id, progress);
}

std::optional<local_quest_state> get_local_quest(const local_state& state, vorn_quest_id id)
{
    const vorn_quest* quest = state.get_quest(id);
    // A quest that is defined but neither started nor completed counts as having no progress,
    // which is where `create_local_quest` comes in.
    if (!quest || !(quest->started || quest->completed))
        return std::nullopt;
    return local_quest_state{
        id, quest->started, quest->expired, quest->completed, quest->started_at_time, quest->end_date_time};
}

std::optional<local_quest_state> create_local_quest(const local_state& state, vorn_quest_id id)
{
    if (!state.get_quest(id))
        return std::nullopt;
    // Only the id is set: the quest is not accepted, expired or completed, and its end date is
    // `end_date_max_value`, the default.
    return local_quest_state{.id = id};
}

void show_event_window(vorn_quest_id quest_id)
{
    trace("event_window {}", quest_id);
    quest_windows().show_choose_quest(quest_id);
}

void host_restart_event_button(const widget& place, std::optional<vorn_quest_id> quest_id)
{
    scriptable_widget* button = create_scriptable_widget(restart_button_name, place);
    // The widget takes its parameters through a second base class, hence the cast across. It also
    // gives null when no widget was created, so one check covers both cases.
    auto* params = dynamic_cast<restart_event_button_params*>(button);
    if (!params)
        return;
    // The id has to be set before `set_content`, so that the content is built with the quest
    // known.
    params->event_id = quest_id;
    button->set_content();
}

restart_event_sales_host* find_restart_event_sales_host()
{
    return framework().find_component<restart_event_sales_host>();
}

bool is_active_sale(std::string_view sale_id)
{
    return framework().sales().is_active_sale(sale_id);
}

// The duration is in seconds and may have a fraction: 2.5 gives 2500 ms, while 0.0004 rounds to 0
// ms and is raised to 1.
void add_sale(local_state& state, const vorn_sales_info& sale)
{
    // Some time is left, so the sale runs for at least a millisecond.
    const millis length = std::max<millis>(to_whole(std::round(sale.duration * ms_per_second)), 1);
    // The sale starts at the command's processing time, taken from the local state, and not at the
    // clock's reading.
    const millis start_time = state.get_processing_time_ms();
    if (!framework().sales().start_sale(sale.name, start_time, length))
        fail("there is no sale {} to start", sale.name);
    // Reached only when the sale has started, so the transcript has no line for one that was
    // refused; the length is written in seconds.
    trace("sale_started {} {}", sale.name, to_seconds(length));
}

std::function<void()> get_restart_event_success_callback(vorn_quest_id quest_id, std::int64_t end_date)
{
    // Quest and date are captured by value, so the callback can run after the command that asked
    // for it has ended.
    return [quest_id, end_date] { effects().on_restart_event_succeeded(quest_id, end_date); };
}

void register_restart_events(engine& host)
{
    // The handlers below hold this component by reference. The script object is set later, so each
    // of them checks for it before use.
    auto& sales = host.add_component<restart_event_sales_host>();
    host.game_state().add_handler({
        .name = std::string(sales_node),
        .order = parse_order::late,
        .parse_game_state = [&sales](const state_node& state) { read_sales_node(sales, state, false); },
        .parse_server_response = [&sales](const state_node& response) { read_sales_node(sales, response, true); },
        .save =
            [&sales](state_node& country) {
                if (!sales.scripting_object)
                    return;
                if (const std::string text = sales.scripting_object->store_game_state(); !text.empty())
                    country.child(sales_node).set_text(counted_from_now(text));
            },
    });
    // The manager is called through `run_hook` under its own name, and only for changes of the
    // country state; other notifications are ignored.
    host.notify_center().subscribe(sales.life, [&sales](const notification& event) {
        if (event.is(events::country_state_changed) && sales.scripting_object)
            run_hook("restart_event_sales_manager", [&] { sales.scripting_object->change_game_state(); });
    });

    // Only building places carry the restart id; other objects get no such facet.
    host.game().get_field().add_facet<restart_event_place>(
        [](const object_info& info) { return info.facet<object_states_info>().is_buildingplace; });
    host.modules().add<restart_event_dlg>(restart_dlg_name);
    host.scene_view().add_action(action_show_restart_event_dlg, [](game_object&, const vorn_action_params& params) {
        show_dialog(restart_dlg_name, restart_event_dlg_params{params.int_value});
    });
    // Without `event_id` the optional stays empty, and the button is hosted on the desktop with no
    // quest.
    host.dialogs().add_opener(restart_button_name, {id_key("event_id")}, [](const command_params& arguments) {
        host_restart_event_button(desktop(), arguments.find_integer("event_id"));
    });
}

} // namespace city
