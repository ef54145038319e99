/*
 * Works out how long each mechanic must wait for its next video, and runs the mediator, the ads
 * service and the bidder auction that supply it. The game state brings the test group, the time to
 * midnight and the waits already running; get_cooldown_for_mechanic weighs these against the view
 * limits, and the auction builds its countdowns from the answer. parse_game_state has to precede
 * init for the group to decide whether the auction is used. States and videos are keyed by
 * mechanic name and journaled through m_views, so a journaled field is touched before it is
 * changed. Once m_disabled is set, init, the reading of state and the timer's work are skipped.
 */
#include "ads/ad_monetization_manager.h"

#include "ads/ad_log.h"
#include "ads/ad_monetization_pick_bubble_cmd.h"
#include "ads/apply_materials_with_event_cmd.h"
#include "engine/ads/ad_mediator.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "support/json.h"

#include <charconv>

namespace city::ads {

using ad_log::error;
using ad_log::log;

namespace {

constexpr int first_ads_build = 31839;
constexpr millis ms_per_day = 86'400'000;
// The day again in seconds, the unit of the server's cooldown record; the stored midnight is in
// milliseconds.
constexpr double seconds_per_day = 86'400;
constexpr millis timer_period = 1000;
// The timer adds 1000 per pass, so a lock is lifted at the fifteenth pass counted from zero.
constexpr millis lock_limit = 15'000;
constexpr std::string_view default_ab_test_group = "old_mediation";
constexpr std::string_view bidder_group = "bidder_mediation";

// Keeps names from the server that no mechanic bears from creating entries in m_states.
bool is_known_mechanic(std::string_view name)
{
    return std::ranges::find(mechanics_name, name) != mechanics_name.end();
}

} // namespace

// A mechanic's video and views are a record of the journal, one mechanic at a time: a reward that is refused has not
// been paid, so the video waits for it still and the view does not count, unless a state has brought the views anew
// since. What changes them outside a command (the network's news, a show begun, the server's midnight) lands beneath
// the commands sent before it: a reward that runs again behind a refusal reads the video that it was sent for.
ad_monetization_manager::ad_monetization_manager()
    : m_views("the videos' views", unless_brought_anew{},
          {.take = [this](const std::string& name) -> std::optional<mechanic_views> {
               // A record is taken only when both maps hold the name, which is what lets `put`
               // write through find without a check.
               const auto state = m_states.find(name);
               const auto video = m_videos.find(name);
               if (state == m_states.end() || video == m_videos.end())
                   return std::nullopt;
               // The list of past views and parsed_data are not in the record, so taking a command
               // back leaves them as they are.
               return mechanic_views{
                   video->second, state->second.view_count, state->second.time, state->second.view_cooldown};
           },
              .put =
                  [this](const std::string& name, mechanic_views views) {
                      m_videos.find(name)->second = std::move(views.video);
                      mechanic_state& state = m_states.find(name)->second;
                      std::tie(state.view_count, state.time, state.view_cooldown) =
                          std::tuple(views.view_count, views.time, views.view_cooldown);
                  }})
{
    create();
}

void ad_monetization_manager::create()
{
    m_mediator = load_ad_mediator();
    if (!m_mediator) {
        log("can't load module - ad_mediator");
        m_disabled = true;
        log("[create] has not ad_mediator");
        return;
    }
    if (const int build = framework().application().build; build < first_ads_build) {
        log("unsupported build version:{}", build);
        m_disabled = true;
        return;
    }
    // Must be set before the loop, because get_mechanic_config answers null without it and the
    // limits would not be read.
    m_has_config = true;
    m_vn_placements.clear();
    for (const std::string_view name : mechanics_name) {
        mechanic_state& state = m_states[std::string(name)];
        if (const ad_mechanic_info* config = get_mechanic_config(name)) {
            // Starts at the limit, as if the day's views were spent, until the server's cooldowns
            // bring a count.
            state.view_count = config->max_count;
            state.parsed_data = false;
        }
        m_videos[std::string(name)] = {};
        // A mechanic without a placement id is left out, so neither the mediator nor the auction
        // gets an empty placement.
        if (const std::string placement = get_vn_placement_id(name); !placement.empty())
            m_vn_placements.push_back(placement);
    }
    for (const std::string_view name : {bubbles, buildsites}) {
        mechanic_state& state = m_states[std::string(name)];
        // Minus one stands for no delay. Being below zero, it also loses to any wait that still
        // has time to run in bubbles_cooldown.
        state.view_cooldown = -1;
        state.time = 0;
    }
}

// Life cycle.

void ad_monetization_manager::init()
{
    log("init");
    if (m_disabled)
        return;
    if (m_initialized)
        return error("alredy initialized");
    if (!m_mediator) {
        m_disabled = true;
        return error("has not ad_mediator");
    }
    ads_service* ads = ads_mgr();
    if (!ads) {
        // A missing service disables the manager, so later calls of init return without trying
        // again.
        m_disabled = true;
        return error("has not ads_mgr");
    }
    m_statistics.report_pending_shows();
    m_mediator->init(m_vn_placements);
    log("ab_test_group = {}", m_ab_test_group);
    if (m_ab_test_group == bidder_group) {
        // The service is initialized before the auction, which asks it for the bidder kit.
        ads->init(get_available_networks("bidder"));
        m_auction.init_auction(*ads);
    } else {
        ads->init(get_available_networks());
    }
    // Set last: until then on_timer leaves the service and the auction alone, and a failed init
    // never gets here.
    m_initialized = true;
}

void ad_monetization_manager::deinit()
{
    // The auction goes first, since it asks the mediator whether bidding is supported before it
    // lets the kit go.
    m_auction.deinit_auction();
    if (m_mediator)
        m_mediator->deinit();
    m_initialized = false;
}

ads_service* ad_monetization_manager::ads_mgr() const
{
    ad_monetization* host = find_ad_monetization();
    return host ? host->ads_mgr() : nullptr;
}

// The state.

void ad_monetization_manager::parse_game_state(const state_node& state)
{
    if (m_disabled)
        return;
    if (const state_node* country = state.get_country_node()) {
        // Without the attribute the group is the default one, and init takes the path without an
        // auction.
        m_ab_test_group = country->get_attribute("video_ab_test_group", default_ab_test_group);
        if (const state_node* cooldowns = country->find("cooldowns"))
            read_cooldowns(*cooldowns);
    }
    // The session's delay is set by the first state only. A later state must not bring it back
    // after bubbles_cooldown has used it up.
    if (!m_is_first_start)
        return;
    const ad_mechanic_info* bubble_config = get_mechanic_config(bubbles);
    if (!bubble_config)
        log("[parse_game_state] error: empty bubble_mechanic_config");
    m_views.touch(std::string(bubbles));
    m_states[std::string(bubbles)].view_cooldown = bubble_config ? bubble_config->session_cooldown : -1;
    m_is_first_start = false;
}

void ad_monetization_manager::read_cooldowns(const state_node& cooldowns)
{
    const millis now = get_time_msec();
    const double to_midnight = cooldowns.get_number("next_midnight", seconds_per_day);
    m_next_midnight = now + to_whole(to_midnight * ms_per_second);
    // Seconds since the last midnight, used to pick out today's views. With 30'000 seconds to go
    // the day is 56'400 old, so of views made 100, 50'000 and 60'000 seconds ago the first two
    // count. A missing next_midnight gives an age of zero, and no view counts.
    const double day_age = seconds_per_day - to_midnight;
    for (const state_node& child : cooldowns.get_childs_vector()) {
        const auto value = json_value::parse(child.text());
        const json_view record = value ? value->view() : json_view();
        const auto wait = record["t"].as_number();
        // Text that does not parse gives an empty view and fails here too. Only this child is
        // skipped; the others are still read.
        if (!is_known_mechanic(child.get_name()) || !wait || !record["c"].is_array()) {
            log("[parse_game_state] skip cooldown of {}: {}", child.get_name(), child.text());
            continue;
        }
        m_views.touch(child.get_name());
        mechanic_state& state = m_states[child.get_name()];
        // The server sends the seconds left; the end is kept as a moment on the server's clock, so
        // 90 becomes now plus 90'000 and needs no counting down.
        state.time = now + to_whole(*wait * ms_per_second);
        state.cooldowns.clear();
        for (const json_view view : record["c"].elements())
            state.cooldowns.push_back(view.number());
        state.view_count = std::ranges::count_if(state.cooldowns, [day_age](double ago) { return ago < day_age; });
        // Until this is set, get_cooldown_for_mechanic gives the building sites no delay to count
        // down.
        state.parsed_data = true;
    }
}

// The timer.

void ad_monetization_manager::on_timer(millis tick)
{
    // Calls may come more often than once a second. After a pass at tick 5000 the mark is 6000, so
    // tick 6000 is still ignored and 6001 runs the next pass.
    if (tick <= m_timer_mark)
        return;
    m_timer_mark = tick + timer_period;
    if (m_disabled)
        return;
    if (m_initialized)
        if (ads_service* ads = ads_mgr())
            ads->on_timer(tick);
    pass_server_midnight(get_time_msec());
    if (m_is_locked) {
        m_lock_counter += timer_period;
        if (m_lock_counter >= lock_limit)
            lock_interface(false);
    }
    // The auction counts these passes as seconds, so it has to be called behind the check at the
    // top and not on every tick.
    if (m_initialized && m_auction.holds_kit())
        m_auction.on_timer(tick);
}

void ad_monetization_manager::pass_server_midnight(millis now)
{
    // Zero means that no state has brought a midnight yet.
    if (m_next_midnight <= 0 || now <= m_next_midnight)
        return;
    // Moved outside the closure, so playing the reset again does not skip another day. Each pass
    // moves it by one day: a clock two and a half days ahead is caught up in three passes.
    m_next_midnight += ms_per_day;
    framework().cmd_processor().land_outside("the server's midnight", guard([this] {
        for (auto& [name, state] : m_states) {
            m_views.touch(name);
            state.view_count = 0;
        }
    }));
}

// What the mechanics ask.

std::optional<std::vector<std::string>> ad_monetization_manager::get_all_palcement_ids() const
{
    if (!m_mediator)
        return std::nullopt;
    return m_mediator->get_all_palcement_ids();
}

std::vector<ad_network> ad_monetization_manager::get_available_networks(std::optional<std::string_view> key) const
{
    return m_mediator ? m_mediator->get_available_networks(key) : std::vector<ad_network>();
}

std::optional<std::string> ad_monetization_manager::get_mechanics_name(int type) const
{
    // Types are numbered one above their place in the table, so type 1 reads entry 0. The range
    // check keeps the index within the named mechanics.
    if (type < static_cast<int>(mechanics_type::bubbles) || type > static_cast<int>(mechanics_type::military_orders))
        return std::nullopt;
    return std::string(mechanics_name[static_cast<std::size_t>(type - 1)]);
}

std::optional<std::string> ad_monetization_manager::get_mechanics_name_by_placement(std::string_view placement) const
{
    int number = 0;
    const auto [end, problem] = std::from_chars(placement.data(), placement.data() + placement.size(), number);
    // The whole text must be a number: "2" gives type 2, while "2a" stops before the end and an
    // empty text fails to convert.
    if (problem != std::errc() || end != placement.data() + placement.size())
        return std::nullopt;
    return get_mechanics_name(number);
}

const ad_mechanic_info* ad_monetization_manager::get_mechanic_config(std::string_view name) const
{
    // The engine's configuration may be replaced while the game runs; it is asked each time.
    const ad_monetization_config* config = m_has_config ? get_ad_monetization_config() : nullptr;
    return config ? config->get_mechanic_info(name) : nullptr;
}

bool ad_monetization_manager::can_show_ad_for_mechanic(std::string_view name) const
{
    const ad_mechanic_info* config = get_mechanic_config(name);
    if (!config) {
        log("config not found for mechanic:{}", name);
        return false;
    }
    // A configuration without a level never opens the mechanic, whatever level the player has.
    const bool has_level = config->available_level && game().level >= *config->available_level;
    if (name == bubbles)
        return has_level;
    if (name == buildsites)
        return has_level && config->material_count && *config->material_count > 0;
    return false;
}

// Answers in milliseconds: positive is a wait, zero is ready now, and -1 means no countdown, on
// which reset_cooldown removes the placement's entry. For bubbles asking can change the state, so
// it is no plain query.
millis ad_monetization_manager::get_cooldown_for_mechanic(std::string_view name)
{
    if (m_disabled) {
        log("[get_cooldown_for_mechanic] manager is disabled");
        return -1;
    }
    mechanic_state* state = get_mechanics_state(name);
    if (!state) {
        log("state not found for mechanic: {}", name);
        return -1;
    }
    const ad_mechanic_info* config = get_mechanic_config(name);
    if (!config) {
        log("config not found for mechanic: {}", name);
        return -1;
    }
    const millis now = get_time_msec();
    if (name == bubbles)
        return bubbles_cooldown(*state, *config, now);
    if (!state->parsed_data || name != buildsites)
        return -1;
    // Spent views wait for midnight even if the mechanic's own wait ends later. A midnight already
    // past, before the timer has moved it on, falls through to that wait.
    if (state->view_count >= config->max_count && m_next_midnight - now > -1)
        return m_next_midnight - now;
    if (state->time - now > 0)
        return state->time - now;
    return 0;
}

// A delay is used up only when it is the answer. With 60'000 to report, views left and a wait of
// 20'000, it returns 60'000 and puts the delay between videos in its place; with a wait of 90'000
// it returns 90'000 and the 60'000 stays to be reported later.
millis ad_monetization_manager::bubbles_cooldown(mechanic_state& state, const ad_mechanic_info& config, millis now)
{
    const millis reported = state.view_cooldown;
    if (state.view_count >= config.max_count && m_next_midnight - now > reported)
        return m_next_midnight - now;
    if (state.time - now > reported)
        return state.time - now;
    // Each delay is reported once: the first since the game started, then the one between two videos. A reward that
    // reports it and is refused leaves it to report.
    m_views.touch(std::string(bubbles));
    state.view_cooldown = config.view_cooldown;
    return reported;
}

amount ad_monetization_manager::get_view_count(std::string_view name) const
{
    const auto found = m_states.find(name);
    return found == m_states.end() ? 0 : found->second.view_count;
}

// Looks up without creating, so an unknown name gives null and adds no state.
mechanic_state* ad_monetization_manager::get_mechanics_state(std::string_view name)
{
    const auto found = m_states.find(name);
    return found == m_states.end() ? nullptr : &found->second;
}

const video_state* ad_monetization_manager::get_video_state(std::string_view name) const
{
    const auto found = m_videos.find(name);
    return found == m_videos.end() ? nullptr : &found->second;
}

millis ad_monetization_manager::get_time_msec() const
{
    // The midnight and the waits are stored as moments on this clock, so what is compared with
    // them has to come from it too.
    return game().get_server_time_msec();
}

std::string ad_monetization_manager::get_vn_placement_id(std::string_view name) const
{
    return m_mediator ? m_mediator->get_vn_placement_id(name) : "";
}

std::string ad_monetization_manager::get_mechanic_event_name(std::string_view name)
{
    return "ad_monetization_event_" + std::string(name);
}

void ad_monetization_manager::send_event(const std::string& event_id, int value) const
{
    framework().notify_center().fire_event({ad_monetization_provider, event_id}, call_async, value);
}

void ad_monetization_manager::on_show_mechainc_for_user(std::string_view name)
{
    const video_state* video = get_video_state(name);
    if (!video)
        return;
    // A video that has no network yet is reported with network 0.
    m_statistics.show_mechainc_for_user(name, get_vn_placement_id(name), video->network.value_or(0));
}

ad_monetization_manager* get_ad_monetization_manager()
{
    ad_monetization* host = find_ad_monetization();
    // Null without a host, and also when the host's object is of another type, so callers have to
    // check.
    return host ? dynamic_cast<ad_monetization_manager*>(host->scripting_object()) : nullptr;
}

} // namespace city::ads
