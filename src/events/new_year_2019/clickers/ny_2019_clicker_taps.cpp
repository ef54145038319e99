// The player's side of the clickers: a tap and its reward, the pictures on the field, cleared zones, the
// notifications and the tutorial's questions.

#include "chests/trunk_field_animation.h"
#include "core/floating_tooltip.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/notifications.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/clickers/clicker_commands.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr std::string_view tap_sound = "clicker_bell_v3";
constexpr std::string_view chests_button = "ButtonNewYear2019Chests";
constexpr std::string_view storage_button = "storage_button";
constexpr std::string_view lost_toy = "Lost toy";
constexpr rgba tooltip_font = rgba::from_bytes(211, 3, 9);
constexpr rgba tooltip_border = rgba::from_bytes(255, 255, 255);
constexpr std::string_view quests_processor_provider = "vorn_quests_processor_event";

constexpr prefixed_verbose log_general{"general", "[new_year_2019] [ny_2019_clickers] "};

constexpr prefixed_error log_error{"[new_year_2019] [ny_2019_clickers] "};

new_year_2019_manager* manager()
{
    return new_year_2019_utils::get_new_year_2019_manager();
}

new_year_2019* component()
{
    return framework().find_component<new_year_2019>();
}

// Types that are not resources pass. For a resource only the lower bound is tested: with 5 held, a
// quantity of -7 would leave -2 and is refused, while a gain on a balance of zero or more passes.
bool check_resource_balance_after_drop(std::string_view type_name, amount quantity)
{
    return !game().is_resource(type_name) || game().get_resource(type_name) + quantity >= 0;
}

// handle_on_click counts its unanswered taps under this key and on_tap_confirmed looks them up by
// it, so both must build it here.
std::string field_tap_key(const ny_clicker_entry& entry)
{
    return entry.zone_name + ":" + generate_coord_index(entry.point.x, entry.point.y);
}

/// Whether the clicker's picture stands on the field: the tutorial's is shown only while its quest can start.
bool is_shown(const ny_clicker_entry& entry)
{
    const new_year_2019* game_component = component();
    return game_component &&
        std::ranges::any_of(game_component->get_shown_clickers(), [&](const clicker_picture& shown) {
            // Place and type must both agree, so another type's picture on the same point does not
            // count.
            return shown.zone_name == entry.zone_name && shown.x == double(entry.point.x) &&
                shown.y == double(entry.point.y) && shown.type == entry.type;
        });
}

// Despite the name, this asks whether some balance would fall below zero, for the items themselves
// and for what their object infos add to the drop.
bool is_enough_capacity_for_drop(const item_amounts& preview)
{
    for (const auto& [type_name, quantity] : preview) {
        if (!check_resource_balance_after_drop(type_name, quantity))
            return false;
        const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name);
        // An unknown item does not fail here. can_apply_reward refuses it separately, which lets
        // handle_on_click keep the tooltip for a balance that falls short.
        if (!info)
            continue;
        for (const item_amounts& extra : info->additional_drop)
            for (const auto& [extra_name, extra_quantity] : extra)
                if (!check_resource_balance_after_drop(extra_name, extra_quantity))
                    return false;
    }
    return true;
}

void show_capacity_tooltip()
{
    // The text is looked up per room, so room 3 reads "room_clickers3:popup_error"; an empty
    // result falls back to the constant.
    std::string text = get_client_string(fmt::format("room_clickers{}:popup_error", game().room_id));
    if (text.empty())
        text = lost_toy;
    const rectangle screen = desktop().screen_rect();
    neighborhood_utils::show_tooltip(text, {screen.width / 2, screen.height / 2}, {tooltip_font, tooltip_border},
        {.outline_type = surf_font_outline_type::double_});
}

// Names the widget that the icon flies to. Without a manager nothing counts as a chest reward, so
// the icon goes to the storage button.
std::string get_button_for_reward(std::string_view item_name)
{
    const new_year_2019_manager* owner = manager();
    const bool chest =
        owner && std::ranges::find(owner->get_chest_rewards(), item_name) != owner->get_chest_rewards().end();
    return std::string(chest ? chests_button : storage_button);
}

// The manager's quest tag comes before the suffix, so a tag "abc" gives "abc:collect_clicker".
// Without a manager the name starts with the colon.
std::string clicker_event(std::string_view suffix)
{
    const new_year_2019_manager* owner = manager();
    return fmt::format("{}:{}", owner ? owner->get_clicker_quest_tag() : "", suffix);
}

} // namespace

// Pictures on the field.

void ny_2019_clickers_manager::activate_clicker(const ny_clicker_entry& entry) const
{
    new_year_2019* game_component = component();
    if (!game_component)
        return log_error("[activate_clicker] no new_year_2019");
    if (!game_component->show_clicker(entry.zone_name, double(entry.point.x), double(entry.point.y), entry.type))
        log_error("[activate_clicker] can't show the clicker {} {}_{} {}", entry.zone_name, entry.point.x,
            entry.point.y, entry.type);
}

void ny_2019_clickers_manager::deactivate_clicker(const ny_clicker_entry& entry) const
{
    new_year_2019* game_component = component();
    if (!game_component)
        return log_error("[deactivate_clicker] no new_year_2019");
    if (!game_component->hide_clicker(entry.zone_name, double(entry.point.x), double(entry.point.y), entry.type))
        log_error("[deactivate_clicker] can't hide the clicker {} {}_{} {}", entry.zone_name, entry.point.x,
            entry.point.y, entry.type);
}

void ny_2019_clickers_manager::activate_all_clickers() const
{
    // Ordinary clickers are shown regardless of the manager; the tutorial's needs it, because its
    // quest must be able to start.
    const new_year_2019_manager* owner = manager();
    for (const auto& [zone_name, clickers] : clickers_by_zone)
        for (const auto& [key, entry] : clickers)
            if (!is_tutorial_type(entry.type) ||
                (owner && tutorial().check_can_start_quest(owner->get_tutorial_middle_clicker_quest())))
                activate_clicker(entry);
}

// Stops at the first ordinary clicker with a usable coordinate and returns true only when the view
// has moved to it. The tutorial's clicker is never chosen.
bool ny_2019_clickers_manager::focus_on_active_clicker() const
{
    new_year_2019* game_component = component();
    if (!game_component)
        return false;
    for (const auto& [zone_name, clickers] : clickers_by_zone)
        for (const auto& [key, entry] : clickers) {
            if (is_clicker_tutorial(entry))
                continue;
            const double x = double(entry.point.x);
            const double y = double(entry.point.y);
            const vector2 coord = game_component->get_clicker_coord(zone_name, x, y, entry.type);
            // A coordinate that is zero on either axis is not focused, and the search goes on with
            // the next clicker.
            if (coord.x == 0 || coord.y == 0)
                continue;
            game_component->highlight_and_activate_clicker(zone_name, x, y, entry.type);
            framework().scene_view().focus_to_position(coord);
            return true;
        }
    return false;
}

// The tutorial's questions.

void ny_2019_clickers_manager::activate_tutorial_animation()
{
    // The action is queued for later, so it holds a copy of the entry: the clicker may have
    // changed or gone by then.
    if (const ny_clicker_entry* entry = one_of_clickers_is_tutorial())
        promise_queue.push_back([this, shown = *entry] { activate_clicker(shown); });
}

// A tutorial clicker whose slots are spent counts as not enabled, even while its entry is still
// held.
bool ny_2019_clickers_manager::tutorial_clicker_enable() const
{
    const ny_clicker_entry* entry = one_of_clickers_is_tutorial();
    return entry && !entry->reward_slots.empty();
}

bool ny_2019_clickers_manager::is_tutorial_completed() const
{
    // Without a manager or the quest itself, the tutorial counts as not completed.
    const new_year_2019_manager* owner = manager();
    const vorn_quest* quest = owner ? quests_processor().get_quest_by(owner->get_clicker_quest_in_progress()) : nullptr;
    return quest && quest->completed;
}

// A tap.

const tutorial_quest* ny_2019_clickers_manager::tutorial_step_counting_taps(const ny_clicker_entry& entry) const
{
    // Null means that no step counts the tap, either because the clicker is an ordinary one or
    // because no quest is active; tutorial_takes_tap then lets the tap through.
    return is_tutorial_type(entry.type) ? tutorial().get_active_quest() : nullptr;
}

bool ny_2019_clickers_manager::tutorial_takes_tap(const ny_clicker_entry& entry) const
{
    const tutorial_quest* step = tutorial_step_counting_taps(entry);
    if (!step)
        return true;
    // A step without a counter has taken no taps. With a count of 4, the tap after three taken
    // ones passes and the next is refused. The command's rule raises the counter in local
    // processing, so taps still waiting for an answer count too.
    const amount* taken = tutorial_clicker_count.find(step->id);
    return (taken ? *taken : 0) < step->count;
}

// Looks up the rolls by the clicker's type and its front slot, the one that the command removes.
// Null covers a missing config, spent slots, an unknown type and a slot without rewards. The
// result points into the config, so a caller that needs it later copies it.
const drop_rolls* ny_2019_clickers_manager::next_reward_rolls(const ny_clicker_entry& entry) const
{
    if (!m_config || entry.reward_slots.empty())
        return nullptr;
    const auto config = m_config->complexity_types.find(entry.type);
    if (config == m_config->complexity_types.end())
        return nullptr;
    const auto rolls = config->second.rewards.find(entry.reward_slots.front());
    return rolls == config->second.rewards.end() ? nullptr : &rolls->second;
}

bool ny_2019_clickers_manager::can_apply_reward(const item_amounts& preview)
{
    // The reward is applied whole or not at all: one unknown item loses it. An empty preview would
    // pass, so callers turn it away first.
    return is_enough_capacity_for_drop(preview) && std::ranges::all_of(preview, [](const auto& item) {
        return framework().object_factory().get_object_info_by_type_name(item.first) != nullptr;
    });
}

// Checks the tap, judges its reward, schedules the command and leaves the rest to callbacks. The
// early returns all come before anything is written or sent. The command's rule repeats these
// checks, since a tap may also come from another sender.
void ny_2019_clickers_manager::handle_on_click(
    std::string_view zone_name, double x, double y, std::string_view type, vector2 screen_pos)
{
    if (!m_config)
        return log_error("[handle_on_click] no clickers config");
    // Clickers are looked up by whole coordinates, and the cast cuts the fraction off: 12.7
    // becomes 12.
    const auto px = static_cast<std::int64_t>(x);
    const auto py = static_cast<std::int64_t>(y);
    const ny_clicker_entry* entry = get_clicker_exists_in_zone(zone_name, px, py);
    if (!entry)
        return log_general("[handle_on_click] no clicker at {} {}_{}", zone_name, px, py);

    if (!tutorial_takes_tap(*entry))
        return log_general("[handle_on_click] the tutorial takes no more taps");

    if (entry->reward_slots.empty() || !m_config->complexity_types.contains(entry->type))
        return log_error("[handle_on_click] the clicker {} {}_{} has no reward left", zone_name, px, py);
    const drop_rolls* rolls = next_reward_rolls(*entry);
    if (!rolls)
        return log_error("[handle_on_click] no rewards for the slot {}", entry->reward_slots.front());
    // The preview is taken before the command is scheduled, because local processing removes the
    // slot. The same preview later decides which icons fly.
    const item_amounts preview = framework().cmd_processor().get_objects_checks().preview_drop_rewards(*rolls);
    if (preview.empty())
        return log_error("[handle_on_click] the slot {} gives nothing", entry->reward_slots.front());

    // Too low a balance does not stop the tap. It still goes out and spends its slot, and only the
    // reward is lost.
    const bool enough = is_enough_capacity_for_drop(preview);
    if (!enough)
        show_capacity_tooltip();
    const bool can_apply_and_fly = can_apply_reward(preview);
    // What the tap gives is the clicker's, for its command: beneath the commands in flight, so that a refusal of one
    // of them leaves it to the tap.
    framework().cmd_processor().land_outside(
        "a clicker's tap judged", [this, shown = *entry, rolls = *rolls, can_apply_and_fly] {
            // Nothing is written when the clicker is no longer at its place by the time this runs.
            if (!get_clicker_exists_in_zone(shown.zone_name, shown.point.x, shown.point.y))
                return;
            ny_clicker_entry& tapped = write_clicker(shown);
            tapped.action_rolls = rolls;
            tapped.can_apply_and_fly = can_apply_and_fly;
        });
    if (!can_apply_and_fly)
        log_general("[handle_on_click] the reward of {} is lost{}", entry->reward_slots.front(),
            enough ? ": an item is unknown" : ": no room for it");
    // Read before scheduling, so that it can be compared with the state after local processing.
    const bool used_up_before = entry->is_used_up();

    // The callbacks outlive the pointer, so they get a copy. It is taken after the judgement above
    // because finish_tap_reward reads can_apply_and_fly from it.
    const ny_clicker_entry tapped = *entry;
    vorn_scriptable_command command =
        create_get_click_reward_cmd(tapped.zone_name, to_text(tapped.point.x), to_text(tapped.point.y));
    const std::string field_tap = field_tap_key(tapped);
    // While this count is held, on_tap_confirmed leaves a used-up clicker's picture to the flying
    // icon.
    ++m_field_taps_unanswered[field_tap];
    // Each answer takes one tap off, and the last erases the key, so on_tap_confirmed need only
    // ask whether the key is there. Two quick taps go from 2 to 1 and then to no entry.
    const auto answered = [this, field_tap] {
        if (const auto left = m_field_taps_unanswered.find(field_tap); left != m_field_taps_unanswered.end())
            if (--left->second <= 0)
                m_field_taps_unanswered.erase(left);
    };
    // The confirmation lead runs ahead of these callbacks, so on_tap_confirmed still finds this
    // tap counted. A refusal must release the count as well, or the picture would stay waiting for
    // an icon.
    command.append_complete_callback(answered);
    command.append_error_callback(answered);
    // Only the tap that uses the clicker up finishes it; the state after local processing tells which one that is.
    auto uses_up = std::make_shared<bool>(false);
    // The callback holds the shared flag and not its present value, because the flag is settled
    // only after the command has been scheduled.
    command.append_complete_callback(
        [this, tapped, preview, screen_pos, uses_up] { finish_tap_reward(tapped, preview, screen_pos, *uses_up); });
    command.append_complete_callback([] { framework().sound().play_sample(tap_sound); });
    command.append_error_callback([] { log_error("[get_click_reward] error"); });
    framework().cmd_processor().schedule(std::move(command), 0);
    // The entry is looked up again, as scheduling may have changed or replaced it. For a tap on
    // the last slot it was not used up before and is now, so the flag becomes true. If the clicker
    // is gone or unchanged, the flag stays false.
    const ny_clicker_entry* after = get_clicker_exists_in_zone(tapped.zone_name, tapped.point.x, tapped.point.y);
    *uses_up = !used_up_before && after && after->is_used_up();
    show_progress_bar(type);
}

void ny_2019_clickers_manager::show_progress_bar(std::string_view type) const
{
    const new_year_2019_manager* owner = manager();
    // The tutorial's clicker has no part in the progress bar, and the manager can switch the bar
    // off altogether.
    if (is_tutorial_type(type) || !owner || owner->is_clickers_progress_disable())
        return;
    // An open bar is only told of the touch, so repeated taps do not stack further bars.
    if (auto* open = desktop().find_child(clickers_progress_bar_tag).scripting_object<clickers_progress_bar_touch>())
        return open->on_touch_me();
    if (!framework().modules().has(dialog::kind, clickers_progress_bar_name))
        return log_error("[handle_on_click] no {}", clickers_progress_bar_name);
    create_dialog(clickers_progress_bar_name).do_non_modal();
}

void ny_2019_clickers_manager::finish_tap_reward(
    const ny_clicker_entry& tapped, const item_amounts& preview, vector2 screen_pos, bool uses_up)
{
    // Runs once the server has taken the tap. The icons and the tutorial's event belong to the tap
    // on the field, while the clicker's removal and the quests' events are left to
    // on_tap_confirmed.
    const bool tutorial_clicker = is_tutorial_type(tapped.type);
    // Several items may fly; the picture goes with the first that lands.
    const auto hide_if_used_up = [this, tapped, hidden = std::make_shared<bool>(!uses_up)] {
        // The flag starts as true when the tap did not use the clicker up, so nothing is hidden.
        // Otherwise the first call finds false, sets it to true and hides the picture. The copies
        // of this lambda share the flag, so later landings do nothing.
        if (!std::exchange(*hidden, true))
            deactivate_clicker(tapped);
    };
    bool flown = false;
    if (tapped.can_apply_and_fly)
        for (const auto& [type_name, quantity] : preview) {
            const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name);
            // Quantities of zero or less are not gains, so no icon flies for them.
            if (quantity <= 0 || !info)
                continue;
            flown = true;
            chests::trunk_field_animation::on_drop_trunk_for_pos(
                screen_pos, info->type_id, get_button_for_reward(type_name),
                [tutorial_clicker, hide_if_used_up] {
                    // The tutorial hears of the tap when the icon lands, not when the answer
                    // arrives.
                    if (tutorial_clicker)
                        tutorial().fire_event("tutorial:click", 1);
                    hide_if_used_up();
                },
                true);
        }
    // With a lost reward, or one without gains, no landing will come to hide the picture, so it is
    // hidden here.
    if (!flown)
        hide_if_used_up();
}

// Settles a confirmed tap whoever sent it: decides whether it collected the clicker, hides a
// picture that no field tap will hide, then counts the quests' events and may start the next
// countdown. Two quick taps on the last two slots leave the clicker used up at the first answer,
// but the second is still awaited, so only its answer collects.
void ny_2019_clickers_manager::on_tap_confirmed(std::string_view zone_name, std::string_view x, std::string_view y)
{
    const ny_clicker_entry* entry = get_clicker_exists_in_zone(zone_name, x, y);
    // The clickers hold every tap's local processing: a later tap on the same clicker still unanswered took its last
    // slot, not this one. No tap passes once the slots are gone.
    const bool uses_up = entry && entry->is_used_up() &&
        !framework().cmd_processor().is_awaiting_answer("get_click_reward", [&](const command_params& sent) {
            return sent.text("zone") == zone_name && sent.text("x_coord") == x && sent.text("y_coord") == y;
        });
    std::optional<ny_clicker_entry> used_up;
    if (uses_up) {
        // A copy is needed because the landing below can run later and removes the entry itself.
        used_up = *entry;
        // With a field tap still counted, finish_tap_reward hides the picture when the icon lands.
        // The check that it is shown avoids the error that deactivate_clicker logs for a picture
        // it cannot hide.
        if (!m_field_taps_unanswered.contains(field_tap_key(*entry)) && is_shown(*entry))
            deactivate_clicker(*entry);
    }
    // Beneath the commands sent behind the tap: a refusal of one of them, putting the clickers back as they stood
    // before it, leaves the clicker gone, the events counted and the countdown to the next clicker started. Played
    // again later, the countdown has run since the answer first landed, and ends when it first would have.
    framework().cmd_processor().land_outside("a clicker's tap taken", [this, used_up] {
        // The collected clicker held its place until now: it frees the first one when none was left.
        const bool no_place_before = !check_place_for_new_clicker();
        // The place check above must come before the removal and its repeat after it, since the
        // difference tells whether this clicker freed the first place.
        if (used_up) {
            // Collecting the tutorial's clicker does not count for the quests as a collected one,
            // though its taps do.
            if (!is_tutorial_type(used_up->type))
                quests_processor().fire_event(clicker_event("collect_clicker"), 1);
            remove_clicker(*used_up);
        }
        quests_processor().fire_event(clicker_event("get_click_reward"), 1);
        // The countdown starts anew after the tutorial's clicker, or when the field had no place
        // and now has one. If there was a place before, a countdown already running is left alone.
        if (!used_up || !(is_tutorial_type(used_up->type) || (no_place_before && check_place_for_new_clicker())))
            return;
        const local_state state(game());
        if (*process_end)
            log_general("[get_click_reward] the running countdown {} is replaced", **process_end);
        // The time since processing is taken off the wait: a cooldown of 60000 with 2000 gone by
        // gives 58000. A cooldown of zero or less leaves no countdown.
        process_end.set(current_cooldown > 0
                ? std::optional<millis>(current_cooldown - state.time_since_processing())
                : std::nullopt);
    });
}

// Cleared zones and notifications.

void ny_2019_clickers_manager::handle_clicker_on_zone_cleared(std::string_view zone_name)
{
    if (!m_config || m_config->zones.empty() || !this_unlock_is_zone(zone_name) || !is_zone_unlocked(zone_name))
        return log_general("[handle_clicker_on_zone_cleared] {} brings no clicker", zone_name);
    // The zone brings nothing new while the tutorial is active, while its clicker is held, or once
    // the zone has had its first clicker. The existing clickers are only shown again.
    if (tutorial_state == clicker_tutorial_active || one_of_clickers_is_tutorial() || has_had_first_clicker(zone_name))
        return activate_all_clickers();

    std::optional<clicker_types> types;
    bool tutorial_turn = false;
    // Before the tutorial the clicker is of the tutorial's type whatever the zone names; after it,
    // the zone's own first_clicker decides. Only the second kind is announced as a first clicker,
    // which the command's rule accepts only with the tutorial completed.
    if (tutorial_state == clicker_tutorial_none) {
        types = get_filter_for_type(m_config->tutorial_typename);
        tutorial_turn = true;
        if (!types)
            return log_error("[handle_clicker_on_zone_cleared] no tutorial type");
    } else if (tutorial_state == clicker_tutorial_completed) {
        const std::string& first = m_config->zones.find(zone_name)->second.first_clicker;
        types = first.empty() ? std::nullopt : get_filter_for_type(first);
        if (!types)
            return log_error("[handle_clicker_on_zone_cleared] the zone {} has no first clicker", zone_name);
    } else {
        // The active state has returned above, so only an unexpected value gets here.
        return log_error("[handle_clicker_on_zone_cleared] tutorial state {}", *tutorial_state);
    }
    // The engine tells of one clearing twice, by this call and by its notification: the announcement marks the zone
    // as having had its first clicker, until the next game state says how the server keeps it.
    commit_new_clicker(generate_new_clicker_complexity_based(std::string(zone_name), std::move(types), tutorial_turn),
        false, !tutorial_turn, std::nullopt);
}

// Turns three events into clickers: an unlock dropped, the tutorial's starting quest completed and
// the field drawn after a game state was read. Without a config all are ignored.
void ny_2019_clickers_manager::on_notification_received(const notification& event)
{
    if (!m_config)
        return;
    const new_year_2019_manager* owner = manager();
    if (event.is(country_unlock_droped)) {
        // The event carries the type id of the unlock; a value that is no integer is looked up as
        // 0.
        const object_info* info = framework().object_factory().get_object_info_by_type_id(
            object_type_id(event.value.as_integer().value_or(0)));
        if (!info)
            return;
        // A cleared zone is entered in the table before handle_clicker_on_zone_cleared runs for
        // it. The check keeps a zone that already has an entry from being written again.
        if (this_unlock_is_zone(info->type_name) && is_zone_unlocked(info->type_name) &&
            !clickers_by_zone.contains(info->type_name))
            framework().cmd_processor().land_outside(
                "a clicker zone cleared", [this, zone = info->type_name] { clickers_by_zone.write(zone); });
        // Until the tutorial's quest is completed a cleared zone brings no clicker by this way;
        // the tutorial's own comes through the branch below.
        if (is_tutorial_completed())
            handle_clicker_on_zone_cleared(info->type_name);
    } else if (owner && event.is_from(quests_processor_provider) &&
        event.event_id == fmt::format("quest_complete_{}:touch", owner->get_start_tutorial_clicker_quest())) {
        // The tutorial's zone comes from the config and not from the event, and without one
        // nothing is placed.
        if (m_config->unlock_for_tutorial)
            handle_clicker_on_zone_cleared(*m_config->unlock_for_tutorial);
    } else if (event.is(events::country_make_render_after_parse_gs)) {
        // Drawing the field calls for the pictures to be shown again, but only in the player's own
        // clicker room.
        if (is_own_clicker_room())
            activate_all_clickers();
        else
            log_general("[on_notification_received] the field is drawn outside the clicker room");
    }
}

} // namespace city::new_year
