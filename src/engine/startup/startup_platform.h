#pragma once

#include "engine/module.h"
#include "engine/plugged_interface.h"
#include "engine/ui/window.h"
#include "support/json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

/// How the engine starts this build: member "startup_engine" of "config", read when the game starts.
struct startup_engine_config {
    static constexpr std::string_view section = "startup_engine";
    explicit startup_engine_config(json_view source);

    std::string language;    ///< A prefix; empty keeps the engine's.
    std::vector<std::string> build_languages;
    /// `false`: the engine has no such list; absent: an empty one.
    std::optional<std::vector<std::string>> available_text;
    bool show_preloader = false;
    std::string eula_base_url;
    std::string policy_base_url;
    bool use_query_cdn = false;
    std::string client_images_revision;
    bool custom_font_available = true;
    int external_bundle_version = 0;
    /// The pace that the engine reports to the loading screen at start.
    double progress_speed = 0.01;
};

/// The engine's configuration of the start-up, as this build has it.
const startup_engine_config& startup_engine_settings();

/// What the device tells of its screen: its size in pixels, the long side first.
struct device_screen_info {
    double screen_size_cx = 0;
    double screen_size_cy = 0;
    bool hdpi = false;
};

/// None on a device that does not tell.
std::optional<device_screen_info> get_device_info();

/// The platform's video player, which the host plugs in (`engine::plug_in<video_link>`). It reports the end of a
/// video with `splash_video_player::on_video_ended`.
class video_link : public plugged_interface<video_link, "video_link"> {
public:
    virtual ~video_link() = default;
    virtual void play(std::string_view file_name) = 0;
    virtual void close(std::string_view file_name) = 0;
    /// Each frame's tick, on which a video may end.
    virtual void advance(millis tick) = 0;
};

/// The splash video. Without a link nothing can show it, and it has played on the next turn.
class splash_video_player {
public:
    struct delegate {
        callback on_video_played;
    };

    void play_video(std::string_view file_name, delegate listener);
    void close_video();
    bool is_playing() const { return m_is_playing; }
    bool is_open() const { return m_open; }
    const std::string& file_name() const { return m_file_name; }

    /// False: the player keeps the video open at its end.
    bool close_at_end = true;

    void update(millis tick);
    /// The platform's player has played the video to its end.
    void on_video_ended();

private:
    std::string m_file_name;
    bool m_is_playing = false;
    bool m_open = false;
    delegate m_listener;
};

splash_video_player& splash_video_preloader();

/// The documents folder of the game, which the host plugs in (`engine::plug_in<file_api>`).
class file_api : public plugged_interface<file_api, "file_api"> {
public:
    virtual ~file_api() = default;

    /// Without an extension the name has no dot either.
    virtual std::string get_documents_path(std::string_view name, std::string_view extension) const = 0;
    virtual bool file_exist(const std::string& path) const = 0;
    virtual bool remove_file(const std::string& path) const = 0;
    /// Writes the file whole.
    virtual bool write_file(const std::string& path, std::string_view content) const = 0;
    bool write_text_file(const std::string& path, std::string_view content) const { return write_file(path, content); }
    /// None when it cannot be read.
    virtual std::optional<std::string> read_text_file(const std::string& path) const = 0;
    /// Makes the folder, and those above it, when missing.
    virtual bool check_create_directory(const std::string& path) const = 0;
    virtual bool directory_exist(const std::string& path) const = 0;
    /// Makes one folder, whose parent must be there.
    virtual bool create_directory(const std::string& path) const = 0;
    /// The names in the folder, "." and ".." first as the platform lists them; none for a folder that is not there.
    virtual std::vector<std::string> get_dir_files_list(const std::string& path) const = 0;
    /// Replaces a file that is at `to`.
    virtual bool rename_file(const std::string& from, const std::string& to) const = 0;

    /// The last component of a path, and the folder part before it ("" for none).
    static std::string get_filename(std::string_view path);
    static std::string get_directory(std::string_view path);
};

file_api& documents();

enum class vorn_external_bundle_type { client_images };

/// The engine's progress window over downloads.
class bundle_progress_window {
public:
    explicit bundle_progress_window(window shown) : m_window(std::move(shown)) {}

    void set_progress(double value) const;
    /// The key's text, or the default when the key is empty or has none; "%@" takes the percentage.
    void set_progress_text_key(std::string_view key, std::string_view default_text) const;
    void end_dialog() const { m_window.end_dialog(); }
    const window& view() const { return m_window; }

private:
    window m_window;
    mutable double m_progress = 0;
};

/// One download of a bundle; its callbacks run on the game thread.
struct bundle_download_delegate {
    std::function<void(double progress)> on_progress;
    callback on_complete;
    std::function<void(const std::string& reason)> on_error;
};

/// The platform's bundle manager, which the host plugs in (`engine::plug_in<bundle_link>`): it downloads bundles into
/// the documents, and loads those that the game hands it.
class bundle_link : public plugged_interface<bundle_link, "bundle_link"> {
public:
    virtual ~bundle_link() = default;
    /// The file is in the documents once `on_complete` runs.
    virtual void download(
        const std::string& local_path, const std::string& net_path, bundle_download_delegate delegate) = 0;
    /// Each frame's tick, on which a download may report.
    virtual void advance(millis tick) = 0;
    virtual void on_bundle_downloaded(vorn_external_bundle_type type) = 0;
    virtual void on_all_bundles_downloaded() = 0;
    /// From here on the engine uses the downloaded bundle.
    virtual void add_downloaded_bundle(std::string_view file_name, std::string_view local_path) = 0;
};

/// The bundle service: the versions of downloadable bundles, the files on the device, and the downloads. Without a
/// link every download fails.
class bundle_service {
public:
    using download_delegate = bundle_download_delegate;

    int external_bundle_version(vorn_external_bundle_type type) const;
    static std::string external_bundle_file_name(int version);
    static std::string external_diff_file_name(int version);
    bool bundle_exists(const std::string& path, vorn_external_bundle_type type) const;
    void download_file(const std::string& local_path, const std::string& net_path, download_delegate delegate);
    void mark_external_bundle_downloaded(vorn_external_bundle_type type);
    void on_all_external_bundles_download_comlete();
    std::unique_ptr<bundle_progress_window> create_progress_window();
    void show_external_bundle_download_error(callback retry);

    void update(millis tick);
};

bundle_service& native_bundles();

/// From here on the engine uses the downloaded bundle.
void add_downloaded_bundle(std::string_view file_name, std::string_view local_path);
/// Whether downloads go through the CDN with a query that changes every few hours.
bool is_use_query_cdn();
std::string get_client_images_revision();
/// Whether the server's texts may use the custom font.
bool is_custom_font_available();

/// The fields of the loading screen's window that the engine writes and reads.
struct splash_screen_fields {
    bool need_to_show_preloader = false;
    rectangle rect;
    bool use_custom_background = false;
    bool use_custom_city_image = false;
    bool use_custom_caption_image = false;
    bool use_custom_progress_bar = false;
    bool use_custom_progress_bar_text = false;
    bool preload_finished = false;
};

/// How the engine drives the loading screen, besides the dialog's own hooks.
class splash_screen_entry_points {
public:
    virtual ~splash_screen_entry_points() = default;
    virtual void resize_to_screen() = 0;
    virtual void set_progress(double progress) = 0;
    virtual void set_progress_text(std::string_view text) = 0;
    virtual void set_progress_speed(double progress_speed) = 0;
};

/// The callbacks that the engine gives the consent window; each may be left out.
struct gdpr_dlg_params {
    callback accept_cb;
    callback conditions_cb;
    callback politics_cb;
};

class language_controller;

/// What the engine gives the language choice window before it opens.
struct select_language_params {
    language_controller* controller = nullptr;
    /// Run after the choice has been applied; may be left out.
    callback update_callback;
};

constexpr std::string_view gdpr_dlg_name = "gdpr_dlg";
constexpr std::string_view select_language_dlg_name = "city_select_language_dlg";
constexpr std::string_view splash_screen_name = "splash_screen";
constexpr std::string_view bundle_progress_window_name = "external_bundles_progress_dlg";
constexpr std::string_view bundle_download_error_tag = "external_bundle_download_error";

/// The engine's side of start-up: it opens the loading screen before the state arrives, reports the progress, ticks
/// it, lays it out again when the screen changes, and ends it when the game is ready. It also runs the platform's
/// video player and downloads.
class startup_host : public listener {
public:
    /// Opens the loading screen anew.
    window open_splash_screen(bool need_to_show_preloader);
    window splash_screen() const { return m_splash; }
    splash_screen_entry_points* entry_points() const;
    void end_splash_screen();

    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

private:
    window m_splash;
    rectangle m_desktop_rect;
    bool m_preload_finished = false;
    bool m_was_online = true;
};

/// Sets the engine up from its start-up configuration and hands out the services above; the host starts running.
void register_startup_engine(engine& host);

} // namespace city
