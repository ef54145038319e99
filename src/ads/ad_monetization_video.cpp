// Showing a rewarded video: whether one is ready, the show while the interface is locked, and the reward.

#include "ads/ad_log.h"
#include "ads/ad_monetization_manager.h"
#include "ads/ad_monetization_pick_bubble_cmd.h"
#include "ads/apply_materials_with_event_cmd.h"
#include "engine/ads/ad_mediator.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"

namespace city::ads {

using ad_log::error;
using ad_log::log;

// More than a query: past these gates it asks the network, which may start a load, change the
// video's status and send statistics. It returns true only when a video is loaded and can be shown
// at once.
bool ad_monetization_manager::is_available_video(std::string_view name)
{
    if (!m_initialized) {
        log("has not initialized");
        return false;
    }
    const std::string placement = get_vn_placement_id(name);
    if (placement.empty())
        return false;
    if (m_auction.is_waiting_auction(placement))
        return false;
    const auto found = m_videos.find(name);
    if (found == m_videos.end())
        return false;
    return ask_network(name, placement, found->second);
}

// Records the mediator's current network for the placement, then judges first the provider and
// next its video. On an error it tells the mediator and starts again through `is_available_video`.
// That recursion ends when the mediator offers no network or when one answers without an error, so
// the mediator has to move on after a reported problem.
bool ad_monetization_manager::ask_network(std::string_view name, const std::string& placement, video_state& video)
{
    ads_service* ads = ads_mgr();
    const auto choice = m_mediator->get_current_ad_network(placement, get_view_count(name));
    if (!ads || !choice)
        return false;
    const ad_network network = choice->network_id;
    // The calls below read `video.placement_id` through the reference, so this change has to be
    // made before them.
    change_video(name, "a video's network", [network, placement_id = choice->placement_id](video_state& changed) {
        changed.network = network;
        changed.placement_id = placement_id;
    });
    // The id is fetched when this is called and captured by value, so a change that plays again
    // writes the same id without asking the service anew.
    const auto note_video_id = [&] {
        change_video(name, "a video's id",
            [video_id = ads->get_cooldown_event_id(network, video.placement_id)](
                video_state& changed) { changed.video_id = video_id; });
    };

    const vorn_ads_provider_status provider = ads->get_provider_status(network);
    // The provider itself has failed, so no particular video is to blame and the statistics get no
    // video id.
    if (provider == vorn_ads_provider_status::error) {
        set_status(name, video_status::fail);
        m_mediator->problems_with_current_network(placement, network);
        m_statistics.video_error(placement, network, ads->get_provider_sdk_error(network));
        return is_available_video(name);
    }
    if (provider != vorn_ads_provider_status::ok)
        return false;

    switch (ads->get_ads_video_status(network, video.placement_id, std::string(name))) {
    // Nothing is loaded yet: this call starts the load and answers false. Later calls find the
    // video loading, then loaded, so the status goes from `time_out` to `ready`; here `time_out`
    // marks a load under way.
    case vorn_ads_video_status::unknown:
        ads->load_ad(network, video.placement_id, m_auction.has_waterfall(placement));
        set_status(name, video_status::time_out);
        note_video_id();
        m_statistics.video_request(placement, network, video.video_id);
        return false;
    case vorn_ads_video_status::loading:
        set_status(name, video_status::time_out);
        note_video_id();
        return false;
    case vorn_ads_video_status::loaded:
        // Only the step to `ready` is reported. If three calls in a row find the video loaded, the
        // first sends the event and the other two just return true.
        if (video.status != video_status::ready) {
            set_status(name, video_status::ready);
            note_video_id();
            m_statistics.video_received(placement, network, video.video_id);
        }
        return true;
    case vorn_ads_video_status::error:
        set_status(name, video_status::fail);
        note_video_id();
        // The mediator decides whether the failure counts against this video or against the
        // network as a whole; either way the search starts again below.
        if (m_mediator->has_problems_with_current_video())
            m_mediator->problems_with_current_video(placement, network);
        else
            m_mediator->problems_with_current_network(placement, network);
        m_statistics.video_download_error(placement, network, video.video_id, ads->get_provider_sdk_error(network));
        return is_available_video(name);
    }
    return false;
}

// Gives a value only while the status is `showing`. This is what lets a reward command through:
// before the show, and once the reward has been processed, there is nothing to match.
std::optional<shown_video> ad_monetization_manager::get_shown_video(std::string_view name) const
{
    const video_state* video = get_video_state(name);
    return video && video->status == video_status::showing ? std::optional(video->shown) : std::nullopt;
}

// Also serves to start a load: when no video is ready the call to `is_available_video` may request
// one, and the event is sent only on a later call that finds it loaded.
void ad_monetization_manager::request_video(std::string_view name)
{
    if (is_available_video(name))
        send_event(get_mechanic_event_name(name), static_cast<int>(ad_video_status_event::video_available));
}

// `event_id` carries either an event's name or a network's placement id. Once the providers are
// ready, the mechanic of each known placement is asked for a video, which starts the first loads.
// A placement id makes the mechanics that use it on that network ask again, so a finished load is
// noticed.
void ad_monetization_manager::on_event_callback(const std::string& event_id, ad_network event_provider_type)
{
    if (event_id == "on_providers_init_completed") {
        for (const std::string& placement : m_vn_placements)
            if (const auto name = get_mechanics_name_by_placement(placement))
                request_video(*name);
        return;
    }
    for (const std::string_view name : mechanics_name) {
        const video_state* video = get_video_state(name);
        if (video && video->network == event_provider_type && video->placement_id == event_id)
            request_video(name);
    }
    if (event_id != "on_video_clicked")
        return;
    // A click names no placement, so it goes to the first mechanic, in the order of
    // `mechanics_name`, whose video from this network is showing or was showed. Returning there
    // keeps one click from being counted twice.
    for (const std::string_view name : mechanics_name) {
        const video_state* video = get_video_state(name);
        if (video && video->network == event_provider_type &&
            (video->status == video_status::showing || video->status == video_status::showed)) {
            m_statistics.advertising_click(get_vn_placement_id(name), event_provider_type, video->video_id);
            return;
        }
    }
}

// Used only before `show_ad` locks the interface or records the show, so the error callback is all
// that is owed to the caller.
bool ad_monetization_manager::refuse_show(const ad_show_args& args, std::string_view reason) const
{
    log("[show_ad] {}", reason);
    call_if_set(args.error_callback);
    return false;
}

// Runs the checks, locks the interface, marks the video as showing, records the show as pending
// and only then hands it to the network. One of the three end callbacks later removes the pending
// record and unlocks.
void ad_monetization_manager::show_ad(ad_show_args args)
{
    if (m_disabled)
        return void(refuse_show(args, "error: manager is disabled"));
    const std::string name = args.mechanic_name;
    if (!is_available_video(name))
        return void(refuse_show(args, "error: video is not available"));
    const std::string placement = get_vn_placement_id(name);
    // Asked after the availability check, not before, because that check may have moved the
    // mediator on to another network.
    const auto choice = m_mediator->get_current_ad_network(placement, get_view_count(name));
    if (!choice)
        return void(refuse_show(args, "error: ad_network is nil"));
    const mechanic_state* state = get_mechanics_state(name);
    const ad_mechanic_info* config = get_mechanic_config(name);
    if (!state || !config)
        return void(refuse_show(args, "error: wrong ad args"));
    // A `max_count` of 0 or less means no limit. With a limit of 5, a count of 4 still passes and
    // 5 is refused.
    if (config->max_count > 0 && state->view_count >= config->max_count)
        return void(refuse_show(args, "error: view count limit"));
    if (state->time > get_time_msec())
        return void(refuse_show(args, "error: too early to show video"));

    // The pointer is not null here: `is_available_video` answers true only after `ask_network` has
    // found the service.
    ads_service& ads = *ads_mgr();
    const ad_network network = choice->network_id;
    const std::string video_id = ads.get_cooldown_event_id(network, choice->placement_id);
    // An interface that is already locked is left alone, as locking it again would set the lock
    // counter back to 0.
    if (!m_is_locked)
        lock_interface(true);

    show_ad_params params;
    params.action_id = config->id;
    params.mechanic_name = name;
    params.placement_id = choice->placement_id;
    params.provider_type = network;
    params.success_callback =
        guard([this, args, placement, network, video_id] { on_show_success(args, placement, network, video_id); });
    params.error_callback =
        guard([this, args, placement, network, video_id] { on_show_error(args, placement, network, video_id); });
    params.skip_callback =
        guard([this, args, placement, network, video_id] { on_show_skip(args, placement, network, video_id); });

    // Has to precede the show: the reward command is accepted only for a video marked as showing
    // with this same id, object and material.
    change_video(name, "a video's show",
        [shown = shown_video{video_id, args.item_id, args.material_name}](video_state& changed) {
            changed.shown = shown;
            changed.status = video_status::showing;
        });
    m_statistics.show_video(placement, network, video_id);
    m_statistics.record_pending_show(placement, network, video_id);
    // The test setting ends the show as a failure without handing it to the network, yet through
    // the usual error path, so the lock and the pending record are cleared as well.
    if (ads.read_test_settings(network, "show_video", name) == "error") {
        log("set error by settings.ini");
        return on_show_error(args, placement, network, video_id);
    }
    ads.show_ad(std::move(params));
}

void ad_monetization_manager::on_show_success(
    const ad_show_args& args, const std::string& placement, ad_network network, const std::string& video_id)
{
    ads_service& ads = *ads_mgr();
    // A copy, so that the last line still names the placement that was shown even if a step in
    // between changes the mechanic's entry.
    const std::string network_placement = m_videos[args.mechanic_name].placement_id;
    m_statistics.remove_pending_show(placement, network, video_id);
    // The count passed here does not include this view yet; `count_view` adds it when the reward
    // is processed.
    m_mediator->choose_next_network(placement, get_view_count(args.mechanic_name));
    m_statistics.completed_view(placement, network, video_id);

    ad_show_args reward = args;
    // The id of this show replaces whatever the caller passed, so that the command names the same
    // view that `show_ad` stored.
    reward.cooldown_event_id = video_id;
    if (args.mechanic_name == bubbles) {
        send_pick_bubble_cmd(std::move(reward));
    } else if (args.mechanic_name == buildsites) {
        reward.provider_type = network;
        send_apply_materials_with_event_cmd(std::move(reward));
    } else if (args.complete_callback) {
        // Other mechanics get no command from here: their callback receives the video id and has
        // to see to the reward itself.
        args.complete_callback(video_id);
    }
    lock_interface(false);
    // Back to `unknown`, so the next availability check takes the branch that loads a new video.
    ads.set_ads_video_status(network, network_placement, vorn_ads_video_status::unknown);
}

// Nothing is paid and no view is counted. The video is left in `error`, not `unknown`, so the next
// availability check reports it to the mediator, which may then choose another network.
void ad_monetization_manager::on_show_error(
    const ad_show_args& args, const std::string& placement, ad_network network, const std::string& video_id)
{
    ads_service& ads = *ads_mgr();
    const std::string network_placement = m_videos[args.mechanic_name].placement_id;
    m_statistics.remove_pending_show(placement, network, video_id);
    call_if_set(args.error_callback);
    lock_interface(false);
    ads.set_ads_video_status(network, network_placement, vorn_ads_video_status::error);
    m_auction.reset_cooldown(placement);
    m_statistics.video_play_error(placement, network, video_id, ads.get_provider_sdk_error(network));
}

// A skipped video pays nothing and counts no view. The mediator is not told of a problem, and
// `unknown` lets the next check load again.
void ad_monetization_manager::on_show_skip(
    const ad_show_args& args, const std::string& placement, ad_network network, const std::string& video_id)
{
    ads_service& ads = *ads_mgr();
    const std::string network_placement = m_videos[args.mechanic_name].placement_id;
    m_statistics.remove_pending_show(placement, network, video_id);
    m_statistics.video_skipped(m_statistics.statistics_placement(placement), network, video_id);
    call_if_set(args.skipped_callback);
    lock_interface(false);
    ads.set_ads_video_status(network, network_placement, vorn_ads_video_status::unknown);
    m_auction.reset_cooldown(placement);
}

// The caller's callback runs when the command completes, not when the video ends, and gets an
// empty text in place of an id.
void ad_monetization_manager::send_pick_bubble_cmd(ad_show_args args) const
{
    vorn_scriptable_command command = create_ad_monetization_pick_bubble_cmd(args.cooldown_event_id, args.item_id);
    if (args.complete_callback)
        command.append_complete_callback([on_complete = args.complete_callback] { on_complete(""); });
    command.append_error_callback(args.error_callback);
    framework().cmd_processor().schedule(std::move(command), 0);
}

// Here the callback gets the network as text, taken from the `provider_type` that
// `on_show_success` filled in.
void ad_monetization_manager::send_apply_materials_with_event_cmd(ad_show_args args) const
{
    vorn_scriptable_command command =
        create_apply_materials_with_event_cmd(args.cooldown_event_id, args.item_id, args.material_name);
    if (args.complete_callback)
        command.append_complete_callback(
            [on_complete = args.complete_callback, network = args.provider_type] { on_complete(to_text(network)); });
    command.append_error_callback(args.error_callback);
    framework().cmd_processor().schedule(std::move(command), 0);
}

// Runs inside the reward command, after the rewards are given. `touch` comes before the first
// write, because the journal can only put back what it was shown beforehand. The network and the
// video id are captured now, as the entry may hold another video by the time of the commit.
void ad_monetization_manager::local_processing_complete(
    local_state& state, std::string_view name, std::string_view reward_type, amount reward_count)
{
    const std::string placement = get_vn_placement_id(name);
    // A reward that is refused has not been paid: the journal puts back the video, which waits for it still, the
    // view, and the placement's countdown to its next auction.
    m_views.touch(std::string(name));
    const auto video = m_videos.find(name);
    if (video != m_videos.end()) {
        video->second.status = video_status::showed;
        // Told once, when the reward first holds: a run again after an earlier refusal tells nothing more.
        state.get_game().journal().on_commit(
            guard([this, placement, network = video->second.network.value_or(0), video_id = video->second.video_id,
                      reward_type = std::string(reward_type), reward_count] {
                m_statistics.reward_received(placement, network, video_id, reward_type, reward_count);
            }));
    }
    count_view(name, state.get_processing_time_ms());
    m_auction.reset_cooldown(placement);
}

void ad_monetization_manager::set_status(std::string_view name, video_status status)
{
    change_video(name, "a video's state", [status](video_state& changed) { changed.status = status; });
}

// `change` is tried on a copy first and runs again when it lands, so it must depend only on what
// it captured and do nothing but edit the video it is given.
void ad_monetization_manager::change_video(
    std::string_view name, std::string_view source, std::function<void(video_state&)> change)
{
    const auto video = m_videos.find(name);
    if (video == m_videos.end())
        return;
    video_state changed = video->second;
    change(changed);
    if (changed == video->second)
        return;
    framework().cmd_processor().land_outside(
        source, guard([this, name = std::string(name), change = std::move(change)] {
            // The entry is noted in the journal before it is written. It is looked up by name
            // again, not through the iterator above, since this may run later or more than once.
            m_views.touch(name);
            change(m_videos.find(name)->second);
        }));
}

// A command at 1,000,000 with a cooldown of 60,000 sets the next time to 1,060,000; `show_ad`
// refuses before that moment and accepts from it on. Without a config the cooldown counts as 0.
void ad_monetization_manager::count_view(std::string_view name, millis when)
{
    mechanic_state* state = get_mechanics_state(name);
    if (!state)
        return;
    const ad_mechanic_info* config = get_mechanic_config(name);
    ++state->view_count;
    state->time = when + (config ? config->cooldown : 0);
}

// Only the two mechanics whose rewards go through commands sent from here have a window; for other
// names the call does nothing.
void ad_monetization_manager::show_error_window(std::string_view name) const
{
    if (name != bubbles && name != buildsites)
        return;
    message_box_params params;
    params.type = message_box_server_error;
    params.dlg_title = tr("*CityAdMonetizationErrorTitle", "Something went wrong!");
    params.dlg_text = tr(
        "*CityAdMonetizationBubbleErrorCallbackText", "Try restarting the application or wait for the next sentence.");
    params.button_text = tr("*CityOKButton", "OK");
    framework().dialogs().show_message_box(std::move(params));
}

// The counter restarts on locking and unlocking alike, but the host is called only to lock. When
// there is no host, the flag and the counter stay as they were.
void ad_monetization_manager::lock_interface(bool flag)
{
    ad_monetization* host = find_ad_monetization();
    if (!host)
        return log(" error on try lock_interface");
    m_lock_counter = 0;
    m_is_locked = flag;
    if (flag)
        host->native().lock_interface();
}

} // namespace city::ads
