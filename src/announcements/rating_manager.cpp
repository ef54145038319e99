/*
 * Decides when to ask the player for a rating and which window does the asking. Registration
 * builds a filter from the rating events map. From then on `notify_callback` settles the prompt
 * group once the initial state is processed and passes events to `handle_event`, which looks them
 * up by provider, event id and value. A match either shows a window at once or waits in
 * `next_events` for a second event. Both kinds of window end in `mark_shown`, which stops further
 * prompts in this run.
 */
#include "announcements/rating_manager.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/checksums.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/ini.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/statistics.h"
#include "engine/platform/versions.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"

#include <charconv>

namespace city::announcements {
namespace {

constexpr std::string_view log_prefix = "[rating_manager]";
constexpr std::string_view any_value = "any";
constexpr std::string_view default_section = "default";
constexpr std::string_view none_mode_feature = "rate_window_none_mode";
constexpr std::string_view test_mode_feature = "rate_window_test_mode";
constexpr std::string_view native_window_version = "10.3";
constexpr std::uint64_t test_share = 10;

// Null for a missing key, so lookups can be chained without inserting entries as `operator[]`
// would. The key is copied because the filter's maps compare `std::string` only. The pointer leads
// into the map and lasts no longer than its entry.
template <class Map>
const typename Map::mapped_type* find_key(const Map& map, std::string_view key)
{
    const auto found = map.find(std::string(key));
    return found == map.end() ? nullptr : &found->second;
}

// The undecided group is left out: a group that stayed empty would be chosen again at the next
// initial state.
bool is_known_group(std::string_view name)
{
    return name == rating_groups::test || name == rating_groups::work || name == rating_groups::none;
}

/// The moment for the value: the one for every value wins.
const rating_event_item* match_value(const std::map<std::string, rating_event_item>& by_value, std::string_view value)
{
    if (const auto* any = find_key(by_value, any_value))
        return any;
    return find_key(by_value, value);
}

// `data` is left out when it is unset or empty; the latter happens when a moment needs data, has
// no text of its own and the event carried no value.
void send_native_try_open(const rating_window_item& item)
{
    statistics_service::arguments args{
        {"subtype1", "window"}, {"subtype2", "game_rating"}, {"subtype3", "native_try_open"}};
    if (item.data && !item.data->empty())
        args.emplace_back("data", *item.data);
    framework().statistics().send_custom_event(framework().networks().get_user_id(), item.n, args);
}

} // namespace

void rating_manager::init()
{
    // Without the map or its default section `initialized` stays false, and `notify_callback` then
    // lets no event through.
    const auto* events_map = get_native_rating_events_map();
    const auto* items = events_map ? find_key(events_map->sections, default_section) : nullptr;
    if (!items)
        return;
    // Of two items with the same provider, event and value, the later one replaces the earlier.
    for (const rating_event_item& item : *items)
        cascade_filter[item.provider_id][item.event_id][item.value] = item;
    fake_rate_sended = framework().preferences().get_bool("rate", "fake_rate_sended", false) ? 1 : 0;
    initialized = true;
}

// The first source that applies wins: the ini value, none mode, test mode, then "work". Without
// the native component the group stays empty, so the next initial state tries again.
void rating_manager::init_group()
{
    if (!rating_manager_component()) {
        vrblog("general", "{} native rating manager not enable", log_prefix);
        return;
    }
    const std::string configured = ini().get_string("test", "rate_group_name", "");
    if (!configured.empty()) {
        // An unknown name turns prompts off instead of falling through to the feature checks:
        // "other" gives "none".
        group = is_known_group(configured) ? configured : std::string(rating_groups::none);
        vrblog("general", "{} group '{}' from the ini value '{}'", log_prefix, group, configured);
        return;
    }
    const version_service& versions = framework().version_provider();
    if (versions.custom_feature_enabled(none_mode_feature)) {
        group = rating_groups::none;
        vrblog("general", "{} none mode: group '{}'", log_prefix, group);
    } else if (versions.custom_feature_enabled(test_mode_feature)) {
        const auto user_id = to_integer(framework().game().user_id);
        // A user id that is not a number gets no prompt.
        group = user_id ? test_mode_group(*user_id) : rating_groups::none;
        vrblog("general", "{} test mode: user id {}, group '{}'", log_prefix, framework().game().user_id, group);
    } else {
        group = rating_groups::work;
        vrblog("general", "{} group '{}'", log_prefix, group);
    }
}

std::string_view test_mode_group(std::int64_t user_id)
{
    // A positive id is hashed through the checksum of its decimal text, read as hexadecimal. Zero
    // and negative ids use their absolute value: -20 gives 20, and 20 % 10 is 0, so "test"; -21
    // leaves 1, so "none".
    std::uint64_t hash = 0;
    if (user_id > 0) {
        const std::string sum = crc32sum(to_text(user_id));
        std::from_chars(sum.data(), sum.data() + sum.size(), hash, 16);
    } else {
        // Unsigned, so that the smallest id has an absolute value too.
        hash = std::uint64_t{0} - static_cast<std::uint64_t>(user_id);
    }
    const std::string_view result = hash % test_share == 0 ? rating_groups::test : rating_groups::none;
    vrblog("general", "{} user id {} hash {} group '{}'", log_prefix, user_id, hash, result);
    return result;
}

void rating_manager::notify_callback(const notification& event)
{
    // Done before the checks below, so that the initial state event is itself judged by the new
    // group.
    if (group.empty() && event.is(events::initial_state_processed))
        init_group();
    // An undecided group passes: a first step may already start to wait, but `show_rate_window`
    // shows nothing for that group.
    if (!initialized || already_showed || fake_rate_sended == 1 || group == rating_groups::none)
        return;
    handle_event(event, event.value.as_text().value_or(""));
}

void rating_manager::handle_event(const notification& event, std::string_view value)
{
    if (!next_events.empty()) {
        // A waiting second step goes ahead of the filter and ends the handling of this event. The
        // whole token must match: a moment that waits for "a,b,5" ignores the value 6, and "any"
        // has no special meaning here.
        const auto waiting = next_events.find(rating_event_token(event.provider_id, event.event_id, value));
        if (waiting != next_events.end()) {
            // Copied because `erase` destroys the entry. The window gets the first step's moment
            // with the second event's value.
            const rating_event_item first = waiting->second;
            next_events.erase(waiting);
            show_rate_window(first, value);
            return;
        }
    }
    const auto* by_event = find_key(cascade_filter, event.provider_id);
    const auto* by_value = by_event ? find_key(*by_event, event.event_id) : nullptr;
    const rating_event_item* item = by_value ? match_value(*by_value, value) : nullptr;
    if (!item)
        return;
    // The first of two steps shows nothing yet. When several moments wait for the same token, the
    // latest replaces the others.
    if (!item->next_event.empty()) {
        next_events[item->next_event] = *item;
        return;
    }
    show_rate_window(rating_event_item(*item), value);
}

// Matches as `handle_event` does, but ignores the waiting steps, the group and whether a prompt
// was shown. The result points into `cascade_filter`.
const rating_event_item* rating_manager::get_event_item(std::optional<std::string_view> provider_id,
    std::optional<std::string_view> event_id, std::optional<std::string_view> value) const
{
    if (!provider_id || !event_id || !value || !initialized)
        return nullptr;
    const auto* by_event = find_key(cascade_filter, *provider_id);
    const auto* by_value = by_event ? find_key(*by_event, *event_id) : nullptr;
    return by_value ? match_value(*by_value, *value) : nullptr;
}

void rating_manager::show_rate_window(const rating_event_item& event_item, std::string_view value)
{
    if (group == rating_groups::work) {
        if (!can_show_ios_native_window()) {
            queue_rating_window(event_item, value);
            return;
        }
        // Returning here marks nothing as shown, so a later moment may still prompt.
        const native_rating_component* native = rating_manager_component();
        if (!native)
            return;
        native->show_ios_native_rate_window();
        mark_shown();
        // `mark_shown` has just emptied `next_events`, so `event_item` must not refer to an entry
        // there; `handle_event` passes copies.
        send_native_try_open(convert_event_item(event_item, value));
    } else if (group == rating_groups::test) {
        queue_rating_window(event_item, value);
    }
}

// False when the window could not be created; nothing is marked then, and a later moment may try
// again. Success counts as shown from the moment the window is queued.
bool rating_manager::queue_rating_window(const rating_event_item& event_item, std::string_view value)
{
    const window rating_window =
        create_dialog(fake_rating_app_dlg_name, fake_rating_app_params{convert_event_item(event_item, value), group});
    if (!rating_window)
        return false;
    framework().message_queue().add_messsage_back({
        .tag = std::string(fake_rating_app_dlg_name),
        .dialog = rating_window,
        .priority = get_straight_message_priority("mc_commercial"),
    });
    mark_shown();
    return true;
}

void rating_manager::mark_shown()
{
    already_showed = true;
    next_events.clear();
}

rating_window_item convert_event_item(const rating_event_item& event_item, std::string_view value)
{
    rating_window_item result{.n = event_item.n};
    if (event_item.need_data)
        result.data = event_item.data.empty() ? std::string(value) : event_item.data;
    return result;
}

// `next_events` is keyed by the text of `next_event` and searched with this token, so both must
// keep the same format.
std::string rating_event_token(std::string_view provider_id, std::string_view event_id, std::string_view value)
{
    return fmt::format("{},{},{}", provider_id, event_id, value);
}

bool can_show_ios_native_window()
{
    const std::string& version = framework().device().platform_version;
    // Both versions go through the same conversion, so "10.3" equals the limit, while "10.2.1"
    // becomes 10.2 and falls short. An empty version counts as too old.
    return contains_text(framework().backend_connection().get_platform_code(), "ios") && !version.empty() &&
        get_float_from_str(version) >= get_float_from_str(native_window_version);
}

double get_float_from_str(std::optional<std::string_view> text)
{
    if (!text)
        return 0;
    // A missing or unreadable part counts as 0, so "11" gives 11.
    const auto part = [parts = city_utils::split(*text, '.')](std::size_t index) {
        return index < parts.size() ? to_number(parts[index]).value_or(0) : 0.0;
    };
    return part(0) + part(1) / 10;
}

rating_manager* get_rating_manager()
{
    const native_rating_component* native = rating_manager_component();
    return native ? dynamic_cast<rating_manager*>(native->scripting_object) : nullptr;
}

void register_rating_manager(engine& host)
{
    // The filter is built before the module starts. The native component must be there by now,
    // since the link that `get_rating_manager` follows is made only if it is found.
    auto& manager = host.add_component<rating_manager>();
    manager.init();
    host.modules().start(manager, "rating_manager");
    if (auto* native = host.find_component<native_rating_component>())
        native->scripting_object = &manager;
}

} // namespace city::announcements
