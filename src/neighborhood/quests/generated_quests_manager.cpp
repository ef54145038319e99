// The clan quests: their node, questions, lists, timer and reminders. The senders and local effects are in
// generated_quests_senders.cpp.

#include "neighborhood/quests/generated_quests_manager.h"

#include <cstdlib>

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/state_node.h"
#include "engine/neighborhood/generated_quests_config.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/layouts.h"
#include "engine/ui/widget.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/quests/dialogs/ui_generated_quests_dlg.h"
#include "neighborhood/quests/goal_images.h"
#include "neighborhood/quests/order_json.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/quests/quests_events.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// Turns the "generated_quests" node into shared quest records in m_quests and answers every later
// question from them. parse builds a fresh set, compares it with copies of the old one, stores it
// and redraws the goals index; saving writes the same layout back. Times are kept as absolute
// server seconds, and a quest's state decides whether its time means expiry or the end of a
// cooldown. Goal counters do not come from this node but from the order slots, so those must be
// read before the quests. After a parse the next update time has to be recomputed, since the timer
// announces changes only when that moment is reached.
constexpr std::string_view node_name = "generated_quests";

// The fallback handed to the reader is -1, not an empty optional.
std::optional<std::int64_t> extra(json_view data, std::string_view key)
{
    return data[key].integer(-1);
}

// The one-letter keys must stay in step with write_goal, which produces the same object when the
// game is saved.
generated_quest_goal read_goal(json_view raw)
{
    generated_quest_goal goal{
        .type = raw["t"].text(),
        .action = raw["a"].text(),
        .klass = raw["k"].text(),
        .count = raw["c"].number(),
        .description = raw["d"].text(),
        .mechanic = raw["m"].text(),
    };
    // room_ids is engaged only when the key is there, so a goal without a room list stays distinct
    // from one with an empty list. The rooms are stored as json_value because the parsed document
    // is a local of parse and ends with each element.
    if (const json_view rooms = raw["r"]) {
        goal.room_ids.emplace();
        for (const json_view room : rooms.elements())
            goal.room_ids->emplace_back(room);
    }
    if (const json_view key = raw["g"])
        goal.group_key.emplace(key);
    goal.images = order_json::read_images(raw["i"]);
    return goal;
}

// Counterpart of read_goal: the optional parts, rooms and group key, are left out when the goal
// has none, so that reading them back leaves them unset again.
json_value write_goal(const generated_quest_goal& goal)
{
    json_value written = json_value::object();
    written.set("t", goal.type).set("a", goal.action).set("k", goal.klass).set("c", goal.count);
    if (goal.room_ids) {
        json_value rooms = json_value::array();
        for (const json_value& room : *goal.room_ids)
            rooms.push(room);
        written.set("r", std::move(rooms));
    }
    written.set_present("g", goal.group_key);
    written.set("d", goal.description);
    written.set("i", order_json::write_images(goal.images)).set("m", goal.mechanic);
    return written;
}

// Sort key of the lists: order quests give 0, buildsite quests 2 and every other type 1, so a new
// type lands in the middle without a change here.
int type_rank(std::string_view quest_type)
{
    if (quest_type == generated_quest_order)
        return 0;
    return quest_type == generated_quest_buildsite ? 2 : 1;
}

} // namespace

void generated_quests_manager::on_init_script(engine& host)
{
    // The plugged-in service and both handler callbacks hold this object's address, so the manager
    // has to live as long as they stay registered.
    host.plug_in<generated_quests_service>(this);
    // The node is read by the neighborhood manager's handler, after the own clan; it is written here.
    host.game_state().add_handler({
        .name = std::string(node_name),
        .reset_data = [this] { reset(); },
        .save = [this](state_node& country) { save_generated_quests_xml(country.child(node_name)); },
    });
}

// Looked up anew on each call and possibly null; the callers test the result before using it.
order_slots_manager* generated_quests_manager::slots() const
{
    return framework().find_component<order_slots_manager>();
}

// The node.

void generated_quests_manager::parse_game_state(const state_node& state, bool is_response)
{
    // A response leaves the quests alone here, and only the next update time is recomputed; the
    // quests of an answer are read through parse_response_data.
    if (!is_response)
        parse(state);
    update_next_update_time();
}

void generated_quests_manager::parse_response_data(const state_node& state)
{
    parse(state);
    update_next_update_time();
}

void generated_quests_manager::parse(const state_node& state)
{
    // A state without the node says nothing about the quests, so the present ones stay instead of
    // being cleared.
    const state_node* node = state.find_in_country(node_name);
    if (!node)
        return;
    // Full copies, not shared pointers: the assignment at the end writes into the shared records,
    // and a pointer would then show the new state on both sides of the comparison.
    m_previous.clear();
    for (const auto& [id, quest] : m_quests)
        m_previous.emplace(id, *quest.record());

    const std::int64_t server_time = game().get_server_time_sec();
    kept_map<std::int64_t, kept_quest>::map_type read;
    for (const state_node& element : node->get_childs_vector()) {
        auto quest = std::make_shared<generated_quest>();
        quest->id = element.get_integer("id", 0);
        quest->quest_type = element.get_name();
        quest->state = static_cast<int>(element.get_integer("state", 0));
        // The node carries the seconds left, the record the absolute server second. With 300 left
        // at server time 1000 the quest keeps 1300, and saving subtracts the time of that moment
        // again.
        quest->time = element.get_integer("time_left", -1) + server_time;
        const std::optional<json_value> data = json_value::parse(element.get_attribute("data"));
        // Data that does not parse, or is no object, still leaves a quest with id, type, state and
        // time, but with no goals, rewards or extras.
        if (data && data->view().is_object()) {
            const json_view root = data->view();
            if (const json_view goals = root["g"]) {
                quest->goals.emplace();
                for (const json_view goal : goals.elements())
                    quest->goals->push_back(read_goal(goal));
            }
            if (const json_view rewards = root["r"])
                quest->rewards = order_json::read_rewards(rewards);
            if (const json_view d = root["d"]) {
                quest->item_id = extra(d, "item_id");
                quest->yml_id = extra(d, "yml_id");
                quest->complete_room = extra(d, "complete_room");
                quest->material_id = extra(d, "material_id");
                quest->order_index = extra(d, "order_index");
                quest->order_version = extra(d, "order_version");
            }
        }
        // Counters and duration are not part of this node, so they are taken from the order slot.
        // Without a slot both stay unset: no goal then counts as ready, and no reminder is made
        // for the quest.
        if (order_slots_manager* slot_store = slots())
            if (const order_slot* slot = slot_store->find_order_of_quest(quest.get())) {
                quest->counters = slot->counters;
                quest->duration = slot->duration;
            }
        // A later element of the same id replaces an earlier one, goals and all.
        read.insert_or_assign(quest->id, kept_quest(std::move(*quest)));
    }

    // A quest is announced when it is active now and was not active before, whether because it is
    // new or because its earlier record had run out. After a reset nothing is known, so each
    // active quest read is announced.
    for (const auto& [id, quest] : read) {
        const generated_quest* before = find_in(m_previous, id);
        // Has to be asynchronous, because m_quests still holds the old set here: a listener called
        // at once would look the id up among the old quests.
        if (quest_is_active(quest.record()) && !(before && quest_is_active(before)))
            framework().notify_center().fire_event(quests_events::new_quest_accepted, call_async, id);
    }
    // A quest whose completion is still being shown survives the new state, even when that state
    // lacks it or brings it with another state value. notify_callback later turns it into
    // completed, and from then on the next parse no longer holds on to it.
    for (const auto& [id, before] : m_previous)
        if (before.is(quest_state::complete_pending))
            read.insert_or_assign(id, kept_quest(before));
    // A quest that stays is written into the record that the windows and the commands in flight share.
    m_quests.assign(std::move(read));
    // The index is built from m_quests, so this has to follow the assignment.
    index_goals();
}

// Rebuilt from nothing each time and grouped by goal type. Each entry carries the goal's index
// from 0, whereas the checks that take a goal number count from 1.
void generated_quests_manager::index_goals()
{
    m_goals.clear();
    for (const auto& [id, kept] : m_quests) {
        const shared_quest quest = kept.shared();
        if (quest->goals)
            for (std::size_t index = 0; index < quest->goals->size(); ++index) {
                const generated_quest_goal& goal = (*quest->goals)[index];
                m_goals[goal.type].push_back({goal, index, quest->id, quest});
            }
    }
}

// Mirrors parse: the quest type is the element's name, and goals, rewards and extras go into one
// JSON text in the data attribute. Counters and duration are not written, since parse takes them
// from the order slots.
void generated_quests_manager::save_generated_quests_xml(state_node& node) const
{
    const std::int64_t now = game().get_server_time_sec();
    for (const auto& [id, kept] : m_quests) {
        const generated_quest* quest = kept.record();
        state_node& element = node.append(state_node(quest->quest_type));
        json_value goals = json_value::array();
        if (quest->goals)
            for (const generated_quest_goal& goal : *quest->goals)
                goals.push(write_goal(goal));
        json_value rewards = order_json::write_rewards(quest->rewards.value_or(std::vector<order_reward>{}));
        json_value d = json_value::object();
        // These keys must match the ones parse reads from "d". Pointers to the optionals let the
        // loop leave out the unset ones.
        const std::pair<std::string_view, const std::optional<std::int64_t>*> extras[] = {{"item_id", &quest->item_id},
            {"yml_id", &quest->yml_id}, {"complete_room", &quest->complete_room}, {"material_id", &quest->material_id},
            {"order_index", &quest->order_index}, {"order_version", &quest->order_version}};
        for (const auto& [key, value] : extras)
            if (*value)
                d.set(key, **value);
        json_value data = json_value::object();
        data.set("g", std::move(goals)).set("r", std::move(rewards)).set("d", std::move(d));
        element.set_attribute("id", quest->id);
        element.set_attribute("state", quest->state);
        element.set_attribute("data", data.dump());
        // Negative once the time has passed: 1300 saved at server time 1400 gives -100, and
        // reading it at that same time restores 1300.
        element.set_attribute("time_left", quest->time - now);
    }
}

void generated_quests_manager::reset()
{
    m_quests.clear();
    m_goals.clear();
    m_previous.clear();
    framework().notify_center().fire_event(quests_events::quest_updated, call_async);
}

// Text that is not an integer gives null, just like an id that no quest has.
shared_quest generated_quests_manager::get_generated_quest_by_id(std::string_view quest_id) const
{
    const std::optional<std::int64_t> id = to_integer(quest_id);
    return id ? get_generated_quest_by_id(*id) : nullptr;
}

shared_quest generated_quests_manager::get_generated_quest_by_id(std::int64_t quest_id) const
{
    const kept_quest* quest = m_quests.find(quest_id);
    return quest ? quest->shared() : nullptr;
}

// The map is built for the caller, but its quests are the shared records and keep following later
// changes.
std::map<std::int64_t, shared_quest> generated_quests_manager::quests() const
{
    std::map<std::int64_t, shared_quest> all;
    for (const auto& [id, quest] : m_quests)
        all.emplace(id, quest.shared());
    return all;
}

generated_quest* generated_quests_manager::write_quest(std::int64_t quest_id, code_place where)
{
    // The id is tested first, so that the writing access is only asked for a quest that exists.
    return m_quests.contains(quest_id) ? m_quests.write(quest_id, where).record() : nullptr;
}

void generated_quests_manager::show_quests_changed()
{
    quest_windows().show_list_changed();
    // The class keyword is needed because a constant of the same name, passed as the argument,
    // hides the type. The clan quests window is told only if it is found open.
    if (auto* shown = framework().windows().find_module<class ui_generated_quests_dlg>(ui_generated_quests_dlg))
        shown->show_quests_changed();
}

// Times.

void generated_quests_manager::show_in_quest_list()
{
    if (!game().journal().is_running_again())
        quest_windows().show_list_changed();
}

// Reads the time without regard to the state; the two methods below decide what it stands for.
// With time 1300 the answer is 50 at server time 1250 and 0 at 1400.
std::int64_t generated_quests_manager::get_time_to_tick(const generated_quest* quest) const
{
    if (!quest || quest->time < 0)
        return -1;
    return std::max<std::int64_t>(0, quest->time - game().get_server_time_sec());
}

// Only a quest in the wait state expires. One that is complete_pending answers -1 although it
// counts as active, so this value alone does not tell whether a quest is active.
std::int64_t generated_quests_manager::get_time_to_expire(const generated_quest* quest) const
{
    return quest && quest->is(quest_state::wait) ? get_time_to_tick(quest) : -1;
}

// For a canceled quest the same time field holds the end of its cooldown. -1 means that it is not
// canceled, 0 that the cooldown has run out.
std::int64_t generated_quests_manager::get_time_to_cooldown_ends(const generated_quest* quest) const
{
    return quest && quest->is(quest_state::canceled) ? get_time_to_tick(quest) : -1;
}

std::int64_t generated_quests_manager::get_time_to_expire_by_quest_id(std::optional<std::int64_t> quest_id) const
{
    const shared_quest quest = quest_id ? get_generated_quest_by_id(*quest_id) : nullptr;
    // Folds -1 into 0, so a caller cannot tell an unknown quest from one that has expired or does
    // not expire.
    return quest ? std::max<std::int64_t>(0, get_time_to_expire(quest.get())) : 0;
}

// A waiting quest needs more than 0 seconds left, while one that is complete_pending stays active
// whatever its time.
bool generated_quests_manager::quest_is_active(const generated_quest* quest) const
{
    return quest && (quest->is(quest_state::complete_pending) || get_time_to_expire(quest) > 0);
}

// Looser than quest_is_active: the time is not asked, so a quest that has run out still counts as
// waiting while its state is wait.
bool generated_quests_manager::quest_is_waiting(const generated_quest* quest) const
{
    return quest && (quest->is(quest_state::wait) || quest->is(quest_state::complete_pending));
}

bool generated_quests_manager::quest_is_waiting_with_type(
    const generated_quest* quest, std::string_view quest_type) const
{
    return quest_is_waiting(quest) && quest->quest_type == quest_type;
}

bool generated_quests_manager::is_quest_in_cooldown(const generated_quest* quest) const
{
    return get_time_to_cooldown_ends(quest) > 0;
}

// Asks about the room the player is in now, so the answer changes with the room. A missing
// configuration, or a type without an item in it, counts as not accessible.
bool generated_quests_manager::is_accessible_room(const generated_quest* quest) const
{
    if (!quest || quest->quest_type.empty())
        return false;
    const generated_quests_config* config = get_generated_quests_config();
    const generated_quests_item* item = config ? config->get_generated_quests_item(quest->quest_type) : nullptr;
    return item && item->is_accessible_room(game().room_id);
}

// Goal counters.

namespace {

// The caller must have checked that the quest has goals and that the index lies within them; only
// the counters are checked here. A counter of -1 marks a goal as done whatever its count. For a
// count of 5, counter 4 is not ready, while 5 and -1 are.
bool goal_ready(const generated_quest& quest, std::size_t goal_index)
{
    if (!quest.counters || goal_index >= quest.counters->size())
        return false;
    const amount counter = (*quest.counters)[goal_index];
    return counter == -1 || static_cast<double>(counter) >= (*quest.goals)[goal_index].count;
}

} // namespace

bool generated_quests_manager::check_quest_counter_ready(const generated_quest* quest, std::size_t goal_number) const
{
    // Number 0 has to be refused before the subtraction below, which would wrap around in an
    // unsigned type.
    if (!quest || !quest->goals || goal_number < 1 || goal_number > quest->goals->size())
        return false;
    return goal_ready(*quest, goal_number - 1);
}

// An empty goal list has nothing left to count and answers true, whereas a quest without a list
// answers false.
bool generated_quests_manager::check_quest_counters_ready(const generated_quest* quest) const
{
    if (!quest || !quest->goals)
        return false;
    for (std::size_t index = 0; index < quest->goals->size(); ++index)
        if (!goal_ready(*quest, index))
            return false;
    return true;
}

// 0 is also the answer when the first goal is the open one, so a caller that must tell the two
// apart asks check_quest_counters_ready first.
std::size_t generated_quests_manager::get_first_open_goal_index(const generated_quest* quest) const
{
    const std::size_t goals = quest && quest->goals ? quest->goals->size() : 0;
    for (std::size_t index = 0; index < goals; ++index)
        if (!goal_ready(*quest, index))
            return index;
    return 0;
}

void generated_quests_manager::set_quest_counter_ready(generated_quest& quest, std::size_t goal_index) const
{
    if (!quest.counters)
        quest.counters.emplace();
    if (!quest.goals || goal_index >= quest.goals->size())
        return;
    // The counters may be shorter than the goals, so the gap is filled with 0, which means nothing
    // counted yet. Counters {3} and goal index 2 become {3, 0, -1}.
    if (quest.counters->size() <= goal_index)
        quest.counters->resize(goal_index + 1, 0);
    (*quest.counters)[goal_index] = -1;
}

// Unlike the lists below, this asks neither about the room nor whether the lists are open.
std::vector<shared_quest> generated_quests_manager::get_quests_can_be_completed() const
{
    std::vector<shared_quest> result;
    for (const auto& [id, quest] : m_quests)
        if (quest_is_active(quest.record()) && check_quest_counters_ready(quest.record()))
            result.push_back(quest.shared());
    return result;
}

// Lists.

bool generated_quests_manager::lists_open() const
{
    const auto* manager = framework().find_component<neighborhood_manager>();
    return manager && manager->has_own_neighborhood() && !manager->get_neighborhoods_locked_by_version_2();
}

// Common ground of the lists: the caller's test picks the quests, and the room and clan conditions
// are added here so that they hold for each list alike.
std::vector<shared_quest> generated_quests_manager::get_generated_quests(
    const std::function<bool(const generated_quest&)>& test) const
{
    if (!lists_open())
        return {};
    std::vector<shared_quest> result;
    for (const auto& [id, quest] : m_quests)
        if (test(*quest.record()) && is_accessible_room(quest.record()))
            result.push_back(quest.shared());
    // Stable, so quests of equal rank keep the order of m_quests. A buildsite quest, an order
    // quest and one of another type come out as order, other, buildsite.
    std::ranges::stable_sort(result, {}, [](const shared_quest& quest) { return type_rank(quest->quest_type); });
    return result;
}

std::vector<shared_quest> generated_quests_manager::get_active_generated_quests_natural() const
{
    return get_generated_quests([this](const generated_quest& quest) { return quest_is_active(&quest); });
}

std::vector<shared_quest> generated_quests_manager::get_waiting_generated_quests_natural() const
{
    return get_generated_quests([this](const generated_quest& quest) { return quest_is_waiting(&quest); });
}

bool generated_quests_manager::has_waiting_generated_quests() const
{
    // Repeats the conditions of get_generated_quests with the waiting test. A condition added
    // there has to be added here too, or this answer and the list drift apart.
    return lists_open() && std::ranges::any_of(m_quests, [this](const auto& entry) {
        const generated_quest* quest = entry.second.record();
        return quest_is_waiting(quest) && is_accessible_room(quest);
    });
}

std::vector<shared_quest> generated_quests_manager::get_waiting_generated_quests_with_type_natural(
    std::string_view quest_type) const
{
    // The lambda keeps only a view of the type, which is enough because the test is used before
    // the call returns.
    return get_generated_quests(
        [this, quest_type](const generated_quest& quest) { return quest_is_waiting_with_type(&quest, quest_type); });
}

namespace {

// Keeps the order of the list it is given.
std::vector<std::int64_t> ids_of(const std::vector<shared_quest>& quests)
{
    std::vector<std::int64_t> ids;
    for (const shared_quest& quest : quests)
        ids.push_back(quest->id);
    return ids;
}

} // namespace

std::vector<std::int64_t> generated_quests_manager::get_active_generated_quests() const
{
    return ids_of(get_active_generated_quests_natural());
}

std::vector<std::int64_t> generated_quests_manager::get_waiting_generated_quests() const
{
    return ids_of(get_waiting_generated_quests_natural());
}

// Looks at the quests directly, so it also finds one that the lists leave out because of the room
// or the clan. With several active quests of the type, the first in m_quests wins.
shared_quest generated_quests_manager::get_active_quest_by_type(std::string_view quest_type) const
{
    for (const auto& [id, quest] : m_quests)
        if (quest.record()->quest_type == quest_type && quest_is_active(quest.record()))
            return quest.shared();
    return nullptr;
}

// The first quest of the type decides. If it is not canceled the answer is -1, the same as without
// such a quest; 0 means that its cooldown is over.
std::int64_t generated_quests_manager::get_quest_cooldown_by_type(std::string_view quest_type) const
{
    for (const auto& [id, quest] : m_quests)
        if (quest.record()->quest_type == quest_type)
            return get_time_to_cooldown_ends(quest.record());
    return -1;
}

// Prices and configuration.

amount generated_quests_manager::get_force_complete_cost(const generated_quest* quest) const
{
    order_slots_manager* slot_store = slots();
    const order_slot* slot = slot_store ? slot_store->find_order_of_quest(quest) : nullptr;
    // A slot can only have come from slot_store, so testing the slot covers a missing store as
    // well.
    return slot ? slot_store->get_order_force_complete_price(slot) : 99;
}

millis generated_quests_manager::get_config_cooldown_time(const generated_quest* quest) const
{
    order_slots_manager* slot_store = slots();
    const order_slot* slot = slot_store ? slot_store->find_order_of_quest(quest) : nullptr;
    return slot ? slot_store->get_config_cooldown_time(slot) : 0;
}

amount generated_quests_manager::get_drop_item_quantity(
    std::string_view quest_type, std::string_view drop_name, std::string_view type_name) const
{
    const generated_quests_config* config = get_generated_quests_config();
    if (!config)
        return 0;
    // Stops at the first item of that name; quantities of further ones are not added up.
    for (const vorn_reward_item& item : items_of(config->get_drop_rolls(quest_type, drop_name)))
        if (item.type_name == type_name)
            return item.min_quantity;
    return 0;
}

amount generated_quests_manager::get_skip_cooldown_cost(std::string_view quest_type) const
{
    // Makes the price positive even where the drop is configured as a deduction: a min_quantity of
    // -5 costs 5. Without a configuration or a gold item the cost is 0.
    return std::abs(get_drop_item_quantity(quest_type, "cooldown", "gold"));
}

// Timer and reminders.

void generated_quests_manager::update_next_update_time()
{
    std::optional<std::int64_t> nearest;
    for (const auto& [id, quest] : m_quests) {
        const generated_quest* record = quest.record();
        for (const std::int64_t left : {quest_is_active(record) ? get_time_to_expire(record) : -1,
                 is_quest_in_cooldown(record) ? get_time_to_cooldown_ends(record) : -1})
            if (left > 0 && (!nearest || left < *nearest))
                nearest = left;
    }
    // Milliseconds of server time, while the quests keep seconds; -1 means that nothing is coming
    // up.
    m_next_update_time = nearest ? game().get_server_time_msec() + bounded_msec(*nearest) : -1;
}

void generated_quests_manager::on_timer(millis tick)
{
    if (!m_seconds.is_due(tick))
        return;
    // The -1 has to be ruled out on its own, as it would otherwise pass for a moment long gone.
    if (m_next_update_time != -1 && m_next_update_time <= game().get_server_time_msec()) {
        // Recomputed before the event, which is delivered synchronously: listeners find the next
        // moment already set, and the same expiry is not announced again on the next check.
        update_next_update_time();
        framework().notify_center().fire_event(quests_events::quest_updated, call_sync);
    }
}

// Does two separate jobs: quest changes refresh the open quest list, and the end of the completion
// animation moves a quest from complete_pending to completed.
void generated_quests_manager::notify_callback(const notification& event)
{
    // The quest list shows the waiting clan quests, as the clan quests window does.
    if (quests_events::is_quest_change(event))
        show_in_quest_list();
    if (!event.is(quests_events::complete_animation_ends))
        return;
    // An event whose value is no integer, or names no known quest, is ignored.
    const std::optional<std::int64_t> id = event.value.as_integer();
    const shared_quest quest = id ? get_generated_quest_by_id(*id) : nullptr;
    if (quest && quest->is(quest_state::complete_pending))
        // The window's animation is no command: the quest's end lands beneath the commands in flight.
        framework().cmd_processor().land_outside("a clan quest's completion shown", [this, id = *id] {
            // Looked up and tested again inside the callback, because the quest it finds beneath
            // the commands in flight may be missing or in another state than the one seen above.
            if (generated_quest* shown = write_quest(id); shown && shown->is(quest_state::complete_pending))
                shown->state = static_cast<int>(quest_state::completed);
        });
}

// One reminder for each active quest with a known duration, due when a quarter of that duration is
// left. Quests with the same delay share one entry.
std::map<millis, std::string> generated_quests_manager::get_notifications() const
{
    std::map<millis, std::string> result;
    for (const auto& [id, kept] : m_quests) {
        const generated_quest* quest = kept.record();
        if (!quest_is_active(quest) || !quest->duration)
            continue;
        // With a duration of 3600 seconds and 3000 left, the reminder comes after 3000000 - 900000
        // = 2100000 milliseconds. With 900 seconds or less left the delay is not positive and
        // there is none, nor is there one for a quest that is complete_pending, which has no time
        // to expire.
        const millis delay = bounded_msec(get_time_to_expire(quest)) - bounded_msec(*quest->duration) / 4;
        if (delay > 0)
            result[delay] = tr(
                "*CityNeighborhoodsGeneratedQuestsNotification", "You have little time left to complete quest, hurry!");
    }
    return result;
}

// Pictures.

bool generated_quests_manager::has_goal_images(const generated_quest* quest)
{
    // Only the first goal is asked, because its pictures are the ones that stand for the whole
    // quest.
    return quest && quest->goals && !quest->goals->empty() && !quest->goals->front().images.empty();
}

void generated_quests_manager::fill_generated_quest_icons(widget& parent, const generated_quest* quest) const
{
    // Returns before anything is removed, so a parent whose quest has no pictures keeps what it
    // shows.
    if (!parent || !has_goal_images(quest))
        return;
    parent.remove_childs();
    const rectangle size = parent.rect();
    // In the parent's own coordinates, hence the origin 0, 0 instead of the position in its
    // rectangle.
    const rectangle whole{0, 0, size.width, size.height};
    layout_manager& layouts = framework().json_ui_manager();
    widget grayscaled = parent.find_child("grayscaled");
    if (!grayscaled)
        grayscaled = layouts.create_widget(parent, "lumo_grayscaled", whole).set_tag("grayscaled");
    widget active = parent.find_child("active_icon");
    if (!active)
        active = layouts.create_widget(parent, "lumo_image", whole).set_tag("active_icon");
    // Both variants exist side by side and exactly one is visible: the plain image for an active
    // quest, the gray one otherwise. Only the visible one is filled with pictures, so a change of
    // state needs another call.
    const bool is_active = quest_is_active(quest);
    active.set_visible(is_active);
    grayscaled.set_visible(!is_active);
    widget container = is_active ? active : grayscaled;
    if (slots())
        goal_images::fill_nested(container, quest->goals->front().images, goal_images::texture_rule::device_suffix);
}

void generated_quests_manager::update_quest_button(widget& button, std::int64_t quest_id) const
{
    // A button whose quest is gone is left as it is.
    if (const shared_quest quest = get_generated_quest_by_id(quest_id))
        fill_generated_quest_icons(button, quest.get());
}

std::string generated_quests_manager::get_quest_icon_name_by_id(std::optional<std::int64_t> quest_id) const
{
    // Each quest shares the one picture; the id only decides whether its name goes through the
    // texture lookup.
    return quest_id ? ui_utils::get_texture_name("quest0") : "quest0";
}

generated_quests_manager* get_generated_quests_manager()
{
    auto* manager = framework().find_component<generated_quests_manager>();
    if (!manager)
        errlog("[generated_quests_manager] generated_quests_scripting is nil");
    return manager;
}

} // namespace city::neighborhood
