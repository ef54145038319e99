// The chests manager's slots: queries, drops, opening, forcing, rewards and buying.

#include "chests/city_trunk_utils.h"
#include "chests/trunk_commands.h"
#include "chests/trunk_field_animation.h"
#include "chests/trunk_manager.h"
#include "core/city_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/mechanics_probability.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/object_classes.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"
#include "support/containers.h"

namespace city::chests {
namespace {

// Both force cost queries pass this key to misc_functions, so the price shown now and the time of
// its next change refer to the same action.
constexpr std::string_view force_action = "chest_with_surprise_force";
constexpr std::string_view buildsite_kind = "vorn_buildsite_base";
constexpr std::string_view pseudo_superclass = "city_pseudo_object_base";

void log_line(std::string_view text)
{
    vrblog("general", "[trunk] [trunk_action_manager] {}", text);
}

constexpr prefixed_error log_error{"[trunk] [trunk_action_manager] "};

/// A check's refusal, if any, goes to the log under the asker's name.
bool passes(std::string_view asker, std::string_view refusal)
{
    // An empty refusal means the check passed. The can_ methods below turn the text of their
    // refusal method into a yes or no here, and the reason survives in the log alone.
    if (!refusal.empty())
        log_line(fmt::format("{}{}", asker, refusal));
    return refusal.empty();
}

// Lists what the rolls yield as pairs of type name and quantity. drop_trunk reads it to learn
// which chest is coming, and get_reward_info to fill the rewards window.
item_amounts rewards_of(const drop_rolls& rolls)
{
    return framework().cmd_processor().get_objects_checks().preview_drop_rewards(rolls);
}

bool is_chest(const object_info* info)
{
    // A null info counts as no chest, so the result of a lookup can be passed in unchecked.
    return info && info->item_type == chest_item_type;
}

} // namespace

// Queries.

const chest_entry* trunk_manager::find_chest(bool (*state)(const chest_entry*, double), double now) const
{
    // Returns the first match in the order of the slots, as a pointer to the slot's own entry. The
    // queries that hand a chest to callers copy it first, so they don't expose the slot.
    for (const auto& [position, chest] : m_slots)
        if (state(&chest, now))
            return &chest;
    return nullptr;
}

// The same search for state checks that take no moment of their own.
const chest_entry* trunk_manager::find_chest(bool (*state)(const chest_entry*)) const
{
    for (const auto& [position, chest] : m_slots)
        if (state(&chest))
            return &chest;
    return nullptr;
}

int trunk_manager::get_slots_count() const
{
    return static_cast<int>(m_slots.size());
}

// Without a held action the answer is empty and nothing is logged; a nil id or a position with no
// chest is logged as an error.
std::optional<chest_entry> trunk_manager::get_chest_by_id(std::optional<std::int64_t> id) const
{
    if (!is_held())
        return std::nullopt;
    const chest_entry* chest = id ? m_slots.find(*id) : nullptr;
    if (!chest)
        log_error("[get_chest_by_id] no chest at position {}", id ? to_text(*id) : "nil");
    return chest ? std::optional(*chest) : std::nullopt;
}

std::optional<chest_entry> trunk_manager::get_chest_in_progress() const
{
    const chest_entry* chest = find_chest(check_trunk_is_in_progress);
    return chest ? std::optional(*chest) : std::nullopt;
}

std::optional<chest_entry> trunk_manager::get_opened_chest() const
{
    const chest_entry* chest = find_chest(check_trunk_is_opened);
    return chest ? std::optional(*chest) : std::nullopt;
}

std::vector<chest_entry> trunk_manager::get_opened_chests_list() const
{
    std::vector<chest_entry> opened;
    for (const auto& [position, chest] : m_slots)
        if (check_trunk_is_opened(&chest))
            opened.push_back(chest);
    return opened;
}

// A chest's state lies wholly in process_end: unset means closed, later than now means in
// progress, at or before now means opened. With process_end at 5000 the chest is in progress at
// 4999 and opened at 5000. A null chest is in none of the three states.
bool trunk_manager::check_trunk_is_closed(const chest_entry* chest)
{
    return chest && !chest->process_end;
}

bool trunk_manager::is_in_progress_at(const chest_entry* chest, double now)
{
    return chest && chest->process_end && *chest->process_end > now;
}

bool trunk_manager::is_opened_at(const chest_entry* chest, double now)
{
    return chest && chest->process_end && *chest->process_end <= now;
}

// Gives -1 when no chest is in progress, which tells that case apart from a chest with no time
// left.
double trunk_manager::get_progress_time_remaining_sec() const
{
    const chest_entry* chest = find_chest(check_trunk_is_in_progress);
    return chest ? get_value_time_remaining_msec(*chest->process_end) / ms_per_second : -1;
}

// Rounds up, so a chest with 0.2 ms left still counts as 1 ms away and not as finished. Returns 0
// when no chest is in progress.
millis trunk_manager::get_chest_time_to_open(double now) const
{
    const chest_entry* chest = find_chest(is_in_progress_at, now);
    return chest ? to_whole(std::ceil(get_value_time_remaining_msec(*chest->process_end, now))) : 0;
}

// Takes no index: the price follows the time left on the chest that find_chest meets first.
// open_refusal turns down a second chest while one is in progress, which is what ties this price
// to the chest being forced.
amount trunk_manager::get_chest_open_force_cost(double now) const
{
    return misc_functions::get_action_cost(force_action, get_chest_time_to_open(now));
}

millis trunk_manager::get_chest_open_force_cost_next_time() const
{
    return misc_functions::get_next_time_change_force_cost(force_action, get_chest_time_to_open());
}

// Drops.

bool trunk_manager::can_drop_the_trunk(bool need_show_log, double now) const
{
    // Returns false whether or not it logs, so each failed check below can leave through it.
    // Routine checks pass need_show_log as false to keep the log quiet.
    const auto refuse = [need_show_log](std::string_view reason) {
        if (need_show_log)
            log_error("[can_drop_the_trunk] {}", reason);
        return false;
    };
    if (!is_action_started())
        return refuse("action is not started ");
    if (check_action_is_expired(now))
        return refuse("action is expire ");
    // A full set of slots refuses the drop; with a limit of 4, the fourth chest may still drop
    // when three are held.
    if (get_slots_count() >= get_max_drop_chests())
        return refuse("max trunk count");
    return true;
}

// Entry point for play events that may drop a chest. The event id carries the action and an object
// id joined by an equals sign: "harvest=42" is split into the action "harvest" and the object 42.
// An event without the second piece is ignored.
void trunk_manager::on_trunk_event_callback(std::string_view event_id, std::string_view value)
{
    if (get_trunks_locked_by_version() || !is_action_runing() || framework().tutorial().is_active())
        return;
    log_line(fmt::format("[on_trunk_event_callback] event_id = {}, value = {}", event_id, value));
    const std::vector<std::string> pieces = city_utils::split(event_id, '=');
    if (pieces.size() < 2)
        return;
    const std::string& action = pieces[0];
    if (!try_drop_the_trunk(action))
        return;
    // The id serves to place the animation. If it isn't a number, or the object is no longer on
    // the field, it is cleared and the chest drops all the same.
    std::optional<object_id> id = to_integer(pieces[1]);
    if (id && !field().get_object_by_id(*id))
        id.reset();
    drop_trunk(action, id);
}

// Decides by chance whether the action earns a chest and changes no slots. The action must have a
// record in the config, since the chance is read from it.
bool trunk_manager::try_drop_the_trunk(std::string_view action)
{
    if (!can_drop_the_trunk(false))
        return false;
    if (action.empty()) {
        log_error("[try_drop_the_trunk] action is empty");
        return false;
    }
    const trunk_config* config = get_trunk_config();
    const trunk_action* record = config ? config->get_trunk_actions_map(action) : nullptr;
    if (!record)
        return false;
    // The test setting overrides the draw: 1 makes the drop certain and -1 rules it out, while
    // other values leave it to chance. It comes after the record lookup, so even a forced drop
    // needs a configured action.
    if (const int tester = mechanics_probability_for_tests("new_chest"); tester == 1 || tester == -1)
        return tester == 1;
    const std::int64_t draw = framework().cmd_processor().get_objects_checks().random_integer(1, 100);
    // With percent_drop at 25, a draw of 25 wins and a draw of 26 loses.
    return static_cast<double>(draw) <= record->percent_drop;
}

// Sends the drop for an action already won. The conditions are checked again because this method
// can be called without try_drop_the_trunk before it.
void trunk_manager::drop_trunk(std::string_view action, std::optional<object_id> field_object)
{
    if (!can_drop_the_trunk(false))
        return;
    const trunk_config* config = get_trunk_config();
    if (!config)
        return log_error("[drop_trunk] invalid config");
    const trunk_action* record = config->get_trunk_actions_map(action);
    if (!record)
        return log_error("[drop_trunk] trunk_action is nil for action = {}", action);
    const item_amounts items = rewards_of(record->get_actions());
    if (items.empty())
        return log_error("[drop_trunk] no rewards");
    // Stays 0 if the rewards hold no chest, and on_sucess_drop_trunk then skips the animation. If
    // they hold several, the last one found sets the kind.
    object_type_id kind = 0;
    for (const auto& [type_name, quantity] : items)
        if (const object_info* info = find_info(type_name); is_chest(info))
            kind = info->type_id;

    // Raised before the command is sent, because both of its callbacks lead to lowering it. On
    // success that waits for the end of the animation.
    m_drop_animation_in_progress = true;
    // Each draw gets its own number, so a refusal can remove exactly its own entry. If draws 7 and
    // 8 are waiting under one action and 7 is refused, 8 stays in the queue.
    const std::int64_t draw = ++m_last_won_drop;
    // The draw follows the play action, which its command has just processed: a refusal of a command before it takes
    // the draw back and makes it again on top.
    framework().cmd_processor().land_outside(
        "a chest drawn", [this, action = std::string(action), draw] { m_won_drops.write(action).push_back(draw); });
    trunk_commands::send_drop_command(
        action, [this, kind, field_object] { on_sucess_drop_trunk(kind, field_object); },
        [this, action = std::string(action), draw] {
            // Refused here, the command has given its draw back; refused by the server, it has used it.
            if (const std::deque<std::int64_t>* won = m_won_drops.find(action); won && contains(*won, draw))
                framework().cmd_processor().land_outside(
                    "a chest's drop refused", [this, action, draw] { std::erase(m_won_drops.write(action), draw); });
            // A refused drop has no animation, so the flag is lowered and the finish announced
            // here; listeners would otherwise wait for an event that doesn't come.
            m_drop_animation_in_progress = false;
            framework().notify_center().fire_event(trunk_animation_finished, call_async, 0);
        });
}

// Uses up the oldest draw recorded for the action. After two wins it returns true twice and then
// false, so one win can't pay for two drops.
bool trunk_manager::take_won_drop(std::string_view action)
{
    const std::deque<std::int64_t>* won = m_won_drops.find(action);
    if (!won || won->empty())
        return false;
    m_won_drops.write(std::string(action)).pop_front();
    return true;
}

void trunk_manager::on_sucess_drop_trunk(object_type_id kind, std::optional<object_id> field_object)
{
    // Shared ending for both paths: called at once when there is no chest to show, otherwise
    // handed to the animation to call when it is done.
    auto complete = [this] {
        m_drop_animation_in_progress = false;
        framework().notify_center().fire_event(trunk_animation_finished, call_async, 0);
    };
    if (kind == 0)
        return complete();
    framework().notify_center().fire_event(trunk_dropped, call_async, kind);
    // The object is looked up again, as it may have left the field since the command was sent. The
    // animation then gets a null object.
    const game_object* object = field_object ? field().get_object_by_id(*field_object) : nullptr;
    trunk_field_animation::on_drop_trunk(object, kind, trunk_button_tag, complete);
}

// Opening, forcing, rewards and buying.

std::string trunk_manager::open_refusal(std::optional<std::int64_t> index, double now) const
{
    // Returns the reason against opening, or an empty string if nothing stands in the way. The
    // same now is used for the action and for the other chests, so one answer doesn't mix two
    // moments.
    if (!is_action_active(now))
        return "can't open trunk. action is not active";
    if (check_action_is_expired(now))
        return "can't open trunk. action is expired";
    // The copy is kept in a local because the check below takes a pointer into it. A nil index or
    // an empty slot becomes a null pointer and is refused as not closed.
    const std::optional<chest_entry> chest = index ? get_chest_by_id(index) : std::nullopt;
    if (!check_trunk_is_closed(chest ? &*chest : nullptr))
        return "can't open trunk. trunk is not closed";
    // One chest opens at a time. The chosen chest is known to be closed by now, so a match here is
    // a different one.
    if (find_chest(is_in_progress_at, now))
        return "can't open trunk. another trunk is in progress";
    return "";
}

bool trunk_manager::can_open_the_trunk(std::optional<std::int64_t> index, std::string_view /*chest_name*/) const
{
    return passes("[open_trunk] ", open_refusal(index));
}

// True means that the command was sent, not that it succeeded. success_cb runs from the command's
// own success callback, after the opened trigger has been updated.
bool trunk_manager::open_trunk(std::optional<std::int64_t> index, std::string_view chest_name, callback success_cb)
{
    if (!can_open_the_trunk(index, chest_name))
        return false;
    trunk_commands::send_open_command(index, chest_name, [this, success_cb = std::move(success_cb)] {
        update_opened_trigger();
        call_if_set(success_cb);
    });
    return true;
}

// Like open_refusal, but the chest must be in progress. That check comes before the price, which
// is worked out from the time left.
std::string trunk_manager::force_refusal(
    std::optional<std::int64_t> index, std::optional<amount> shown_cost, double now) const
{
    if (!is_action_active(now))
        return "can't open trunk. action is not active";
    const std::optional<chest_entry> chest = index ? get_chest_by_id(index) : std::nullopt;
    if (!is_in_progress_at(chest ? &*chest : nullptr, now))
        return "can't open trunk. trunk is not in progress";
    const amount cost = get_chest_open_force_cost(now);
    // A price of zero or less is read as missing cost data, so the chest isn't finished for
    // nothing.
    if (cost <= 0)
        return "can't open trunk. Have no info about cost of force action";
    // Gold equal to the price is enough: with a price of 10, 10 passes and 9 is refused.
    if (game().gold < cost)
        return fmt::format("can't open trunk. Not enought gold. Have: {}. need: {}", game().gold, cost);
    // When the caller passes the price the player saw, a risen one is refused instead of being
    // charged unseen. Without shown_cost this check is skipped.
    if (shown_cost && force_cost_exceeds(*shown_cost))
        return fmt::format("can't open trunk. The cost has risen. Shown: {}. now: {}", *shown_cost, cost);
    return "";
}

bool trunk_manager::can_force_the_trunk(
    std::optional<std::int64_t> index, std::string_view /*chest_name*/, std::optional<amount> shown_cost) const
{
    return passes("[can_force_the_trunk] ", force_refusal(index, shown_cost));
}

bool trunk_manager::force_trunk(std::optional<std::int64_t> index, std::string_view chest_name, callback success_cb,
    std::optional<amount> shown_cost)
{
    if (!can_force_the_trunk(index, chest_name, shown_cost))
        return false;
    trunk_commands::send_force_open_command(index, chest_name, std::move(success_cb));
    return true;
}

// Rewards are due once process_end has been reached; a chest that is closed or still in progress
// is refused.
std::string trunk_manager::give_rewards_refusal(std::optional<std::int64_t> index, double now) const
{
    if (!is_action_active(now))
        return "can't give trunk reward. Action is not active";
    const std::optional<chest_entry> chest = index ? get_chest_by_id(index) : std::nullopt;
    if (!is_opened_at(chest ? &*chest : nullptr, now))
        return "can't give trunk reward. Trunk is not opened";
    return "";
}

bool trunk_manager::can_give_trunk_rewards(std::optional<std::int64_t> index, std::string_view /*chest_name*/) const
{
    return passes("[can_give_trunk_reward] ", give_rewards_refusal(index));
}

// Buying depends on the action's expiry and on the shop list in the config, not on any slot. A
// missing config is refused in the same words as an item not on sale.
std::string trunk_manager::buy_refusal(std::string_view chest_name, double now) const
{
    if (get_value_time_remaining_msec(record() ? record()->expire_time : no_time, now) <= 0)
        return "action is expired";
    const trunk_config* config = get_trunk_config();
    if (!config || !contains(config->get_shop_items(), chest_name))
        return fmt::format("{} is not in the shop", chest_name);
    return "";
}

bool trunk_manager::give_trunk_rewards(
    std::optional<std::int64_t> index, std::string_view chest_name, callback success_cb, callback error_cb)
{
    if (!can_give_trunk_rewards(index, chest_name))
        return false;
    // Worked out before the command goes out and captured by value, so the window shows what the
    // rolls gave before the command could change any state.
    reward_info rewards = get_reward_info(chest_name, "open_chest");
    // The counter becomes part of the window's message tag in queue_rewards_window; buy_trunk
    // advances the same one.
    ++m_session_give_trunk_counter;
    trunk_commands::send_give_reward_command(
        index, chest_name,
        [this, rewards, success_cb = std::move(success_cb)] {
            framework().notify_center().fire_event(trunk_rewards_taken, call_async, rewards.object_type_id.value_or(0));
            queue_rewards_window(rewards);
            call_if_set(success_cb);
        },
        std::move(error_cb));
    return true;
}

// Checks just that a name was given and doesn't consult buy_refusal. The rewards come from the
// chest's "buy_chest" rolls, where give_trunk_rewards uses "open_chest".
void trunk_manager::buy_trunk(std::string_view chest_name, callback success_cb, callback error_cb)
{
    if (chest_name.empty())
        return log_error("[buy_trunk] chest_name is nil");
    reward_info rewards = get_reward_info(chest_name, "buy_chest");
    ++m_session_give_trunk_counter;
    trunk_commands::send_buy_command(
        chest_name,
        [this, rewards, success_cb = std::move(success_cb)] {
            framework().notify_center().fire_event(trunk_bought, call_async, 0);
            queue_rewards_window(rewards);
            call_if_set(success_cb);
        },
        std::move(error_cb));
}

// Builds the contents of the rewards window. An unknown chest gives an empty result without a type
// id, which the callers report as 0 in their events.
reward_info trunk_manager::get_reward_info(std::string_view chest_name, std::string_view action) const
{
    reward_info result;
    const object_info* chest = find_info(chest_name);
    if (!chest)
        return result;
    result.object_type_id = chest->type_id;
    std::vector<reward_entry> buildsites;
    for (const auto& [type_name, quantity] : rewards_of(chest->get_drop_action_rolls(action))) {
        const object_info* info = city_trunk_utils::reward_info_of(type_name);
        if (!info)
            continue;
        // Tested before the pseudo superclass, so a buildsite is kept even if it has that
        // superclass; other pseudo objects are left out.
        if (framework().object_classes().is_kind_of(info->kind, buildsite_kind)) {
            buildsites.push_back({type_name, quantity});
        } else if (info->superclass_name == pseudo_superclass) {
            continue;
        } else if (type_name == "gold") {
            // The chest's cost_buy_real is added to the gold drawn, and gold is listed when the
            // sum is positive. A quantity of -80 with a cost of 100 shows 20; -100 with 100 shows
            // no gold.
            if (const amount sum = quantity + chest->cost_buy_real; sum > 0)
                result.rewards_list.push_back({type_name, sum});
        } else {
            result.rewards_list.push_back({type_name, quantity});
        }
    }
    // Each buildsite goes in right after the first reward, so they stand there in reverse order; without other
    // rewards the first buildsite leads and the others follow it reversed. All of them move in at once.
    if (!buildsites.empty()) {
        // With rewards g, w and buildsites a, b, c, the reversal gives c, b, a and the window
        // lists g, c, b, a, w.
        std::ranges::reverse(buildsites);
        std::vector<reward_entry>& list = result.rewards_list;
        // With no other rewards, the rotation brings the last element to the front: c, b, a
        // becomes a, c, b.
        if (list.empty())
            std::rotate(buildsites.begin(), buildsites.end() - 1, buildsites.end());
        // An empty list has no second position, so its end is used as the place of insertion.
        list.insert(list.empty() ? list.end() : list.begin() + 1, std::make_move_iterator(buildsites.begin()),
            std::make_move_iterator(buildsites.end()));
    }
    return result;
}

void trunk_manager::queue_rewards_window(const reward_info& rewards) const
{
    trunk_rewards_params params;
    params.m_rewards_list = rewards.rewards_list;
    if (rewards.object_type_id)
        if (const object_info* chest = find_info(*rewards.object_type_id))
            params.m_reward_image_trunk_name = chest->shop_image_path;
    // The name in the parameters is replaced when the config gives one; otherwise their default
    // stands.
    if (std::string npc = get_chest_npc_name(); !npc.empty())
        params.m_npc_name = std::move(npc);
    // The message is limited to rooms whose state is opened or current.
    std::vector<int> rooms;
    for (const room_description& room : framework().rooms_api().get_rooms_info())
        if (room.state == vorn_room_state_opened || room.state == vorn_room_state_current)
            rooms.push_back(room.id);
    framework().message_queue().add_messsage_back({
        .tag = "trunk_rewards_" + to_text(m_session_give_trunk_counter),
        .dialog = create_dialog(rewards_dlg_name, std::move(params)),
        .rooms = std::move(rooms),
        .priority = 0,
        .show_immediately = true,
    });
}

// Changes of local processing.

void trunk_manager::open_chest_at(std::int64_t position, double moment)
{
    // The moment decides the state: a future one puts the chest in progress, one already reached
    // makes it opened. A position without a chest is ignored.
    if (m_slots.contains(position))
        m_slots.write(position).process_end = moment;
}

// Positions run from 1 to the count without gaps, and removal has to keep them so, because
// append_chest and the range check below both derive positions from the count.
bool trunk_manager::remove_chest(std::optional<std::int64_t> index)
{
    if (!index)
        return log_error("[remove_chest] index is nil"), false;
    if (m_slots.empty())
        return log_error("[remove_chest] chest list is empty"), false;
    const std::int64_t last = get_slots_count();
    if (*index < 1 || *index > last)
        return log_error("[remove_chest] index is not valid. chest_count = {}", last), false;
    // Moves each later chest down by one, then erases the last slot. Removing position 2 of 4
    // moves 3 to 2 and 4 to 3, and erases 4.
    for (std::int64_t position = *index; position < last; ++position)
        m_slots.set(position, *m_slots.find(position + 1));
    m_slots.erase(last);
    log_line(fmt::format("[remove_chest] chest removed success. Index = {}", *index));
    return true;
}

void trunk_manager::remove_all_chests()
{
    m_slots.clear();
}

bool trunk_manager::append_chest(std::string_view name, amount quantity)
{
    if (!is_held() || quantity <= 0)
        return false;
    const object_info* info = find_info(name);
    // A stage length of 0 means there is nothing to wait for, so process_end is set to 0, a moment
    // already past, and the chest counts as opened. A chest of unknown type starts closed.
    const bool opens_at_once = info && info->stage_length == 0;
    // The count is read afresh on each pass, so three chests added to two take positions 3, 4 and
    // 5. The drop limit isn't tested here.
    for (amount i = 0; i < quantity; ++i)
        m_slots.set(
            get_slots_count() + 1, {std::string(name), opens_at_once ? std::optional<double>(0) : std::nullopt});
    return true;
}

bool trunk_manager::check_custom_drop_item(const object_info* obj, amount quantity) const
{
    return is_chest(obj) && quantity > 0;
}

bool trunk_manager::apply_custom_drop_item(const object_info* obj, amount quantity)
{
    // The order matters: the check rejects a null obj before its type name is read.
    return check_custom_drop_item(obj, quantity) && !obj->type_name.empty() && append_chest(obj->type_name, quantity);
}

} // namespace city::chests
