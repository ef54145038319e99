/*
 * Sets up the languages, the splash video, the bundle downloads and the loading screen from one
 * configuration section, then drives them. register_startup_engine adds the services as engine
 * components before it starts startup_host, because on_timer fetches the video player and the
 * bundle service at each tick. Both pass the tick to the link that the host plugged in, and its
 * reports come back through on_video_ended or the download callbacks. The loading screen is set to
 * 0.5 once opened, goes to 1 on initial_state_loaded and ends on initial_state_processed.
 */
#include "engine/startup/startup_platform.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

constexpr double percent = 100;

/// The reports of the engine's own loading, before and after the state.
constexpr double progress_before_state = 0.5;

// Prefixes that the engine does not know are dropped, while order and repeats are kept, so the
// result can be shorter than the list or even empty.
std::vector<vorn_language> languages_of(const std::vector<std::string>& prefixes)
{
    std::vector<vorn_language> found;
    for (const std::string& prefix : prefixes)
        if (const auto language = lang_api::language_of_prefix(prefix))
            found.push_back(*language);
    return found;
}

/// The engine's progress window: a bar and its text.
class external_bundles_progress_dlg final : public dialog {
    void on_init_dialog() override
    {
        dont_close_by_back_button = true;
        load_content(bundle_progress_window_name);
        find_child("progress_title")
            .set_caption(tr("*CityWillForceDownloadExternalBundlesCaption", "New files available!"));
    }
    bool on_end_dialog() override { return false; }
};

// Looked up anew on each call and null when the host has plugged none in, so callers test it each
// time.
bundle_link* bundles_link()
{
    return framework().find_component<bundle_link>();
}

} // namespace

// An empty view has to work here, since startup_engine_settings builds its fallback from one. For
// available_text only an explicit false gives nullopt; a missing member must stay distinct from
// it.
startup_engine_config::startup_engine_config(json_view source)
    : language(source["language"].text()),
      build_languages(source["build_languages"].texts()),
      available_text(
          source["available_text"].as_bool() == false ? std::nullopt : std::optional(source["available_text"].texts())),
      show_preloader(source["show_preloader"].flag()), eula_base_url(source["eula_base_url"].text()),
      policy_base_url(source["policy_base_url"].text()), use_query_cdn(source["use_query_cdn"].flag()),
      client_images_revision(source["client_images_revision"].text()),
      custom_font_available(source["custom_font_available"].flag(true)),
      external_bundle_version(static_cast<int>(source["external_bundle_version"].integer())),
      progress_speed(source["progress_speed"].number(0.01))
{
}

const startup_engine_config& startup_engine_settings()
{
    // Static, so that the reference handed out stays valid when the configuration has no such
    // section.
    static const startup_engine_config empty{json_view()};
    const auto* found = framework().object_factory().config<startup_engine_config>();
    return found ? *found : empty;
}

std::optional<device_screen_info> get_device_info()
{
    const device_info& device = framework().device();
    if (!device.has_device_info)
        return std::nullopt;
    // Sorting the sides drops the orientation: a portrait screen of 1080 by 1920 is reported as
    // 1920 by 1080.
    return device_screen_info{std::max(device.screen_size_cx, device.screen_size_cy),
        std::min(device.screen_size_cx, device.screen_size_cy), device.hdpi};
}

// A call while another video plays replaces the file name and the listener, and the earlier
// listener is not told.
void splash_video_player::play_video(std::string_view file_name, delegate listener)
{
    m_file_name = file_name;
    m_listener = std::move(listener);
    // Both flags are set before the link is called: a link that reports the end from within play
    // would otherwise be ignored by on_video_ended.
    m_open = true;
    m_is_playing = true;
    if (auto* link = framework().find_component<video_link>())
        link->play(file_name);
    else
        // Nothing can show it, so it has played: the start-up that waits for its end goes on, on the next turn.
        framework().post([this] { on_video_ended(); });
}

void splash_video_player::close_video()
{
    // Makes a second close do nothing. As m_is_playing is cleared below, an end that arrives after
    // the close, such as the one play_video posts, is dropped and the listener does not run.
    if (!std::exchange(m_open, false))
        return;
    m_is_playing = false;
    if (auto* link = framework().find_component<video_link>())
        link->close(m_file_name);
}

void splash_video_player::update(millis tick)
{
    if (auto* link = framework().find_component<video_link>())
        link->advance(tick);
}

void splash_video_player::on_video_ended()
{
    // Lets one play report one end; repeated reports stop here.
    if (!std::exchange(m_is_playing, false))
        return;
    // Closing comes before the listener, which may start the next video: closing afterwards would
    // shut that one instead.
    if (close_at_end)
        close_video();
    // A copy, because the listener may call play_video, which overwrites m_listener while its
    // callback is still running.
    const callback ended = m_listener.on_video_played;
    run_hook("on_video_played", [&] { call_if_set(ended); });
}

splash_video_player& splash_video_preloader()
{
    return framework().component<splash_video_player>();
}

std::string file_api::get_filename(std::string_view path)
{
    // Only '/' separates: "a/b.png" gives "b.png", "b.png" comes back whole, and "a/" gives an
    // empty name.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string file_api::get_directory(std::string_view path)
{
    // The slash itself is left out: "a/b/c.png" gives "a/b". A file at the root, "/c.png", gives
    // "", just as a bare name does.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? "" : path.substr(0, slash));
}

file_api& documents()
{
    return framework().component<file_api>();
}

void bundle_progress_window::set_progress(double value) const
{
    // Kept for set_progress_text_key, which works out the percentage from it. The text is not
    // redrawn here, so set the value first and the text after it.
    m_progress = value;
    m_window.find_child("progress_bar").set_range(0, 1).set_pos(value);
}

void bundle_progress_window::set_progress_text_key(std::string_view key, std::string_view default_text) const
{
    const std::string format = key.empty() ? std::string(default_text) : tr(key, default_text);
    // Rounding down keeps 100 from showing early: 0.996 gives 99. The number goes in before "%%"
    // is reduced, so at 0.456 the format "%@%%" becomes "45%%" and then "45%".
    const std::string shown =
        replace_all(replace_all(format, "%@", to_text(std::floor(m_progress * percent))), "%%", "%");
    m_window.find_child("progress_text").set_caption(shown);
}

// The type is ignored: one configured version, 0 by default, serves for them all.
int bundle_service::external_bundle_version(vorn_external_bundle_type) const
{
    return startup_engine_settings().external_bundle_version;
}

std::string bundle_service::external_bundle_file_name(int version)
{
    return fmt::format("client_images_{}", version);
}

std::string bundle_service::external_diff_file_name(int version)
{
    return fmt::format("client_images_diff_{}", version);
}

bool bundle_service::bundle_exists(const std::string& path, vorn_external_bundle_type) const
{
    return documents().file_exist(path);
}

void bundle_service::download_file(
    const std::string& local_path, const std::string& net_path, download_delegate delegate)
{
    if (auto* link = bundles_link())
        return link->download(local_path, net_path, std::move(delegate));
    // Without a link the failure is posted, so on_error runs after this call has returned, and the
    // other two callbacks are dropped. on_error is called without a test, so the caller has to set
    // it.
    framework().post(
        [on_error = std::move(delegate.on_error)] { run_hook("on_error", [&] { on_error("no bundle manager"); }); });
}

void bundle_service::update(millis tick)
{
    if (auto* link = bundles_link())
        link->advance(tick);
}

void bundle_service::mark_external_bundle_downloaded(vorn_external_bundle_type type)
{
    if (auto* link = bundles_link())
        link->on_bundle_downloaded(type);
}

void bundle_service::on_all_external_bundles_download_comlete()
{
    if (auto* link = bundles_link())
        link->on_all_bundles_downloaded();
}

std::unique_ptr<bundle_progress_window> bundle_service::create_progress_window()
{
    // The name must have been registered as a module, which register_startup_engine does. When no
    // window comes up the result is null, and the caller has to test for it.
    const window shown = create_dialog(bundle_progress_window_name).do_modal();
    return shown ? std::make_unique<bundle_progress_window>(shown) : nullptr;
}

void bundle_service::show_external_bundle_download_error(callback retry)
{
    // With no close button, the box offers Retry as its one button, and pressing it runs the
    // callback.
    framework().dialogs().show_message_box({
        .type = message_box_local_error,
        .dlg_title = tr("*CityExternalBundleDownloadErrorCaption", "Download failed"),
        .dlg_text = tr("*CityExternalBundleDownloadErrorText", "The new files could not be downloaded."),
        .button_text = tr("*CityRetryButton", "Retry"),
        .on_ok_callback = std::move(retry),
        .show_close_button = false,
        .tag = std::string(bundle_download_error_tag),
    });
}

bundle_service& native_bundles()
{
    return framework().component<bundle_service>();
}

void add_downloaded_bundle(std::string_view file_name, std::string_view local_path)
{
    if (auto* link = bundles_link())
        link->add_downloaded_bundle(file_name, local_path);
}

bool is_use_query_cdn()
{
    return startup_engine_settings().use_query_cdn;
}

std::string get_client_images_revision()
{
    return startup_engine_settings().client_images_revision;
}

bool is_custom_font_available()
{
    return startup_engine_settings().custom_font_available;
}

window startup_host::open_splash_screen(bool need_to_show_preloader)
{
    // An earlier loading screen is ended first, since m_splash can hold only one. The rectangle
    // and the flag below then start afresh for the new screen.
    end_splash_screen();
    m_desktop_rect = desktop().rect();
    m_preload_finished = false;
    // Stored before the window is shown, so that entry_points can already find it while it opens.
    m_splash =
        create_dialog(splash_screen_name, splash_screen_fields{.need_to_show_preloader = need_to_show_preloader});
    m_splash.do_non_modal();
    return m_splash;
}

splash_screen_entry_points* startup_host::entry_points() const
{
    return m_splash.scripting_object<splash_screen_entry_points>();
}

void startup_host::end_splash_screen()
{
    // m_splash is emptied before the window ends, so code that runs during the closing finds no
    // loading screen here. The first open also passes through with an empty window.
    std::exchange(m_splash, {}).end_dialog();
}

void startup_host::on_timer(millis tick)
{
    splash_video_preloader().update(tick);
    native_bundles().update(tick);
    const bool online = framework().platform().is_internet_available;
    // One event for each change of the connection. m_was_online starts as true, so a game started
    // offline fires it on the first tick.
    if (std::exchange(m_was_online, online) != online)
        framework().notify_center().fire_event(events::command_processor_status_changed, call_async);
    // The order of the tests matters: the exchange is reached only once preload_finished is set,
    // so the flag is not used up early and the trace is written once per loading screen.
    if (const auto* fields = m_splash.scripting_object<splash_screen_fields>();
        fields && fields->preload_finished && !std::exchange(m_preload_finished, true))
        trace("splash screen preload finished");
    const rectangle now = desktop().rect();
    if (now == m_desktop_rect)
        return;
    // Remembered even when no loading screen is there, so one change of size is handled once.
    m_desktop_rect = now;
    if (auto* splash = entry_points())
        run_hook(splash_screen_name, [&] { splash->resize_to_screen(); });
}

void startup_host::notify_callback(const notification& event)
{
    auto* splash = entry_points();
    // The entry points are needed only for the final progress; the end on initial_state_processed
    // goes ahead without them.
    if (event.is(events::initial_state_loaded) && splash)
        run_hook(splash_screen_name, [&] {
            splash->set_progress_text(tr("*LoadingProgressCityReady", "Opening the city"));
            splash->set_progress(1);
        });
    else if (event.is(events::initial_state_processed))
        end_splash_screen();
}

void register_startup_engine(engine& host)
{
    const startup_engine_config& config = startup_engine_settings();
    auto& languages = host.add_component<language_service>();
    if (const auto game = lang_api::language_of_prefix(config.language))
        languages.set_language(*game);
    // With no link, or a prefix that is not known, the service keeps its initial English.
    if (const auto* detection = host.find_component<language_detection>())
        if (const auto device = lang_api::language_of_prefix(detection->device_language()))
            languages.set_language_os(*device);
    // An empty list leaves the service's default, English alone, in place.
    if (!config.build_languages.empty())
        languages.build_languages = languages_of(config.build_languages);
    languages.set_available_text(config.available_text);
    // The controller keeps a reference to the language service, which therefore has to be added
    // first and outlive it.
    host.add_component<language_controller>(languages);

    host.add_component<splash_video_player>();
    host.add_component<bundle_service>();

    host.modules().add<external_bundles_progress_dlg>(bundle_progress_window_name);
    auto& started = host.add_component<startup_host>();
    host.modules().start(started, "startup_host");
    started.open_splash_screen(config.show_preloader);
    if (auto* splash = started.entry_points())
        run_hook(splash_screen_name, [&] {
            splash->set_progress_speed(config.progress_speed);
            splash->set_progress_text(tr("*LoadingProgressState", "Loading the city"));
            splash->set_progress(progress_before_state);
        });
}

} // namespace city
