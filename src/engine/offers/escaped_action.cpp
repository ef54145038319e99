/*
 * Ties the escaped-items search to the saved state, the buy command, the registry of running
 * actions and the step that opens its window. The state handler fills one record from the country
 * node; `buy_robot` checks the record and moves `index_found` on; the registered source reports
 * the search while its end time lies ahead. They all reach the record through `get()`, which keeps
 * it matched to the current configuration. `is_started` stays set when the time runs out, so
 * whether the search still runs is asked of the registry.
 */
#include "engine/offers/escaped_action.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/offers/extern_action.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view state_node_name = "escaped_action";
constexpr std::string_view buy_command = "buy_robot";
constexpr std::string_view window_name = "escaped_dlg";

const escaped_action_config* config()
{
    return framework().object_factory().config<escaped_action_config>();
}

/// The record of the game; made on first use once the configuration is known.
struct escaped_action_host {
    // Empty while no named configuration exists. The record holds its configuration by reference
    // and so can't be assigned over, only built anew in place.
    std::optional<escaped_action> record;

    /// A changed configuration makes the record again, with the state that it had.
    escaped_action* get()
    {
        const escaped_action_config* found = config();
        if (!found || found->name.empty()) {
            record.reset();
            return nullptr;
        }
        // Compares addresses, not contents: a configuration object at another address means that
        // the record's reference is out of date.
        if (!record || &record->cfg_action_config != found) {
            std::optional<escaped_action> before = std::move(record);
            record.emplace(*found);
            if (before) {
                record->is_started = before->is_started;
                // The same record under the new configuration: what the journal keeps of it finds it still.
                record->index_found = std::move(before->index_found);
                // A shorter item list pulls the count back to its length: 5 found against a new
                // list of 3 becomes 3, so the index never points past the end.
                if (const int items = count_of(found->get_escaped_item_list()); record->index_found > items)
                    record->index_found.set(items);
                record->end_time = before->end_time;
            }
        }
        return &*record;
    }

    void read(const state_node& state, bool is_response)
    {
        const state_node* country = state.get_country_node();
        const state_node* node = country ? country->find(state_node_name) : nullptr;
        escaped_action* action = get();
        // A response without the node says nothing about the search and changes nothing, while a
        // whole game state without it means that no search is started.
        if (!action || (is_response && !node))
            return;
        action->is_started = node != nullptr;
        const auto items = static_cast<std::int64_t>(action->cfg_action_config.get_escaped_item_list().size());
        // Clamped in 64 bits before the narrowing to int: with 4 items a stored 9 becomes 4 and -1
        // becomes 0.
        action->index_found.set(
            node ? static_cast<int>(std::clamp<std::int64_t>(node->get_integer("index_found"), 0, items)) : 0);
        action->end_time = node ? node->get_integer("end_time") : 0;
    }
};

/// The search window buys the next item to find (`index_found`) while the search runs and `is_available`.
vorn_cmd_local_status buy_robot(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // Every refusal comes before the first change, so a refused purchase leaves gold, storage and
    // index as they were.
    escaped_action* action = get_escaped_action();
    if (!action || !action->is_started)
        fail("no escaped-items search runs");
    // The source behind this lookup compares name, room and time left, so a purchase from another
    // room is refused just like one after the end.
    if (!extern_action().get_active_action_by_name(action->name, state.get_game().room_id))
        fail("the escaped-items search {} is over", action->name);
    const std::int64_t index = params.integer("index");
    const auto& items = action->cfg_action_config.get_escaped_item_list();
    // With 2 found of 5 only index 2 passes, and sending it again fails because 3 is next by then.
    // The second test stops an index equal to the list's size once everything is found, which
    // makes the subscript below valid.
    if (index != action->index_found || index >= static_cast<std::int64_t>(items.size()))
        fail("escaped item {} is not the next to find ({} found of {})", index, *action->index_found, items.size());
    const escaped_item& item = items[static_cast<std::size_t>(index)];
    if (state.gold < item.buy)
        fail_as(refusal_kind::money_short, "not enough gold for escaped item {}", item.name);
    // The price goes in as a negative gold roll; the check above keeps it from exceeding what the
    // player has.
    apply_rolls(certain_rolls({{"gold", -item.buy}}), state, services);
    // A reward naming no known object type is passed over, and the item still counts as bought.
    if (!item.reward.empty() && framework().object_factory().get_object_info_by_type_name(item.reward))
        apply_rolls(certain_rolls({{item.reward, 1}}), state, services);
    ++action->index_found.write();
    // The found index is saved in the country node, hence the country's flag.
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

} // namespace

escaped_item::escaped_item(json_view source)
    : name(source["name"].text()), chance(source["chance"].number()), buy(source["buy"].integer()),
      reward(source["reward"].text()), m_shared_requests(source["shared_requests"].texts())
{
}

escaped_action_config::escaped_action_config(json_view source)
    : name(source["name"].text()), action_type(source["action_type"].text()), room_id(source["room_id"].small()),
      duration(source["duration"].integer()), custom_actions(source["custom_actions"].texts()),
      m_items(source["items"].records<escaped_item>())
{
}

bool escaped_action::is_available() const
{
    // Looks at the index alone, not at the time or at `is_started`: with 3 items, index 2 gives
    // true and 3 gives false.
    return index_found < static_cast<int>(cfg_action_config.get_escaped_item_list().size());
}

escaped_action* get_escaped_action()
{
    // The call can rebuild the record after a configuration change, so fetch the pointer afresh
    // instead of keeping it.
    auto* found = framework().find_component<escaped_action_host>();
    return found ? found->get() : nullptr;
}

int get_num_escaped_in_custom_actions()
{
    // Capped at 2: one configured action gives 1, three give 2, and a missing configuration gives
    // 0.
    const escaped_action_config* found = config();
    return found ? static_cast<int>(std::min<std::size_t>(found->custom_actions.size(), 2)) : 0;
}

std::vector<std::string> get_type_escaped_in_custom_actions()
{
    const escaped_action_config* found = config();
    return found ? found->custom_actions : std::vector<std::string>{};
}

vorn_command vorn_buy_robot_command(int room_id, int index)
{
    // The index travels with the command so that `buy_robot` can refuse it if another item has
    // become the next one.
    return vorn_command::native(std::string(buy_command), {{"index", index}}, room_id);
}

void register_escaped_action(engine& host)
{
    // Must come before `add_source` below, which needs the registry to exist.
    register_extern_action(host);
    // The handler's lambdas hold this reference, so the component has to outlive them.
    auto& record = host.add_component<escaped_action_host>();
    host.game_state().add_handler({
        .name = std::string(state_node_name),
        .reset_data =
            [&record] {
                if (escaped_action* action = record.get()) {
                    action->is_started = false;
                    action->index_found.set(0);
                    action->end_time = 0;
                }
            },
        .parse_game_state = [&record](const state_node& state) { record.read(state, false); },
        .parse_server_response = [&record](const state_node& response) { record.read(response, true); },
        .save =
            [&record](state_node& country) {
                escaped_action* action = record.get();
                // A search that isn't started writes no node, which `read` takes back as not
                // started.
                if (!action || !action->is_started)
                    return;
                country.child(state_node_name)
                    .set_attribute("name", action->name)
                    .set_attribute("index_found", *action->index_found)
                    .set_attribute("end_time", action->end_time);
            },
    });
    host.cmd_processor().add_native_command(buy_command, "index=N", buy_robot);
    extern_action().add_source([](std::string_view name, int room_id) -> std::optional<running_extern_action> {
        const escaped_action* action = get_escaped_action();
        if (!action || !action->is_started || action->name != name || action->cfg_action_config.room_id != room_id)
            return std::nullopt;
        // The record counts in seconds, the registry in milliseconds: an end time of 1700 becomes
        // 1'700'000, which leaves 10'000 at server time 1'690'000.
        running_extern_action running{action->name, action->end_time * ms_per_second};
        // Exactly 0 left already counts as over.
        if (running.get_duration() <= 0)
            return std::nullopt;
        return running;
    });
    host.dialogs().add_opener("show_escaped_action", {}, [](const command_params&) {
        const escaped_action* action = get_escaped_action();
        if (action && extern_action().get_active_action_by_name(action->name, game().room_id))
            show_dialog(window_name);
    });
}

} // namespace city
