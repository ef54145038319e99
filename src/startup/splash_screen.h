#pragma once

#include "engine/startup/startup_platform.h"
#include "engine/ui/dialog.h"
#include "startup/splash_screen_config.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class splash_screen;

/// The loading screen's changing values.
struct splash_global_params {
    rectangle dialog_rect;
    rectangle cut_part_rect;
    bool widgets_created = false;
    bool is_initialized = false;
    double progress = 0;
    double progress_bar_progress = 0;
    int progress_image_index = 0; ///< From 1; 0 while the frames have not started.
    millis last_progress_update_time = 0;
    bool need_close_video = false;
    millis last_preload_close_timer = 0;
};

/// The widgets that the loading screen makes; an animation runs on a widget's transform, so the widget stands for it.
struct splash_global_widgets {
    widget holder;
    std::vector<widget> background;
    widget city_image;
    widget caption_image;
    widget billboard;
    widget hint_shadow;
    widget hint_label;
    widget tr_hint_label;
    widget progress_plate;
    widget progress_frame;
    widget progress_text;
    std::vector<widget> progress_bar_shots;
    widget preloader;
    widget preloader_str;
    widget preloader_bgr;
    widget tr_preloader;
    widget tr_preloader_str;
    widget tr_preloader_bgr;
};

/// Hints not yet shown in this pass, and the one shown last. It outlives a new start of the window.
struct splash_hint_store {
    std::string language_prefix;
    std::vector<double> time_hints;
    std::vector<std::string> text_hints;
    double last_random_hint_time = 0;
    std::string last_random_hint_text;
};

/// The window that the dialog getter gives back while it is the module's current one.
using dialog_getter = std::function<splash_screen*()>;

/// The loading screen's module: its records live as long as the game, across every window it opens.
class splash_screen_module {
public:
    splash_screen_config config;
    splash_global_params global_params;
    splash_global_widgets global_widgets;
    splash_hint_store hints;
    /// The size table, which never changes.
    json_view size_table = read_local_config();
    /// The current window.
    window dialog;

    // The window's entry points.
    void on_init_dialog(const window& opened);
    void resize_to_screen();
    void on_timer();
    void end_dialog();
    void set_progress(double progress);
    void set_progress_text(std::string_view text);
    void set_progress_speed(double progress_speed);

    void init_config();
    void update_using_custom_images();
    void reset_config_params();
    void create_widgets();
    dialog_getter create_get_dialog();
    void set_available_localizations();
    void cancel_animation(const widget& transform);

    // Images and layout.
    void create_holder_widget(const dialog_getter& getter);
    void create_black_background();
    void create_background();
    void create_cut_background();
    void create_caption_image();
    void create_city_image();
    void create_billboard();
    void calc_cut_background_params();
    rectangle calc_cut_background_rect(std::string_view postfix) const;
    void dump_cut_background_rects() const;
    std::string add_postfix(std::string_view name) const;
    std::string add_postfix_ext(std::string_view name) const;
    std::string add_hd_postfix(std::string_view name) const;

    // Hints.
    void create_hint();
    std::pair<double, std::string> get_random_hint();
    widget create_hint_shadow(const widget& parent);
    widget create_hint_label(const widget& parent, std::string_view text);
    void hide_curr();
    void show_next();

    // Progress bar, preloaders and video.
    void create_progress();
    void update_progress();
    void update_progress_text(std::string_view text);
    void update_progress_image();
    void create_preloader_str(const dialog_getter& getter);
    void animate_preloader_str(const dialog_getter& getter);
    void create_and_run_preloader_str(const dialog_getter& getter);
    void create_and_run_preloader_bgr(const dialog_getter& getter);
    rectangle calc_mirdo_preloader_rect() const;
    void show_preloader_video(const dialog_getter& getter);
    void process_splash_video_timer();
    void show_widgets(bool visible);
    void show_element(const widget& element, bool visible);

private:
    void create_bg_elements();
    void update_rects();
    void update_background_rects();
    void update_element_rects();
    void update_preloader_rects();
    void update_progress_rects();
    void update_hint_rects();
    bool is_landscape() const;
    double width() const { return global_params.dialog_rect.width; }
    double height() const { return global_params.dialog_rect.height; }
};

splash_screen_module& splash_module();

/// The loading screen's window: the engine's dialog with its fields; its hooks go to the module.
class splash_screen final : public dialog, public splash_screen_fields, public splash_screen_entry_points {
public:
    void resize_to_screen() override { splash_module().resize_to_screen(); }
    void set_progress(double progress) override { splash_module().set_progress(progress); }
    void set_progress_text(std::string_view text) override { splash_module().set_progress_text(text); }
    void set_progress_speed(double progress_speed) override { splash_module().set_progress_speed(progress_speed); }
    void on_timer(millis tick) override;

private:
    void on_init_dialog() override { splash_module().on_init_dialog(host()); }
    bool on_end_dialog() override { return false; }
    void end_dialog() override;
    // The loading screen opens and closes without a sound.
    void on_show_play_sound() override {}
    void on_close_play_sound() override {}
};

/// True when the hint reads the same for either gender.
bool unisex_hint(std::string_view text);

/// True when the device's platform is "ios", in any case.
bool compare_platfrom();
/// True when the platform's version is 8.0 or later.
bool compare_version();

// Descriptions of the loading screen's widgets.

/// `"rect":[x,y,w,h]`; empty for an empty rectangle, with a log line.
std::string get_json_rect(const std::vector<double>& rect);
std::string get_json_rect_from_sizes(std::optional<double> width, std::optional<double> height);
std::string get_json_rect_from_params(
    std::optional<double> x, std::optional<double> y, std::optional<double> w, std::optional<double> h);
/// The rectangle as its description writes it.
std::string rect_text(const rectangle& rect);
/// One JSON object: the rectangle's member, then the others.
std::string describe(std::string_view rect_member, const json_value& members);
/// Builds the element from its description under that name.
widget create_from(
    const json_value& members, std::string_view rect_member, std::string_view name, const widget& parent);
void dump_element_info(const widget& element, std::string_view description);

} // namespace city
