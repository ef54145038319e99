#pragma once

#include "support/json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The loading screen's configuration record: what it draws, the names of its images and their suffixes, the phone
/// class of the device and the pace of its animations.
struct splash_screen_config {
    bool use_new_splash_screen = true;
    bool use_custom_background = true;
    bool use_custom_city_image = true;
    bool use_custom_caption_image = true;
    bool use_custom_progress_bar = true;
    bool use_custom_progress_bar_text = true;
    bool use_preloader = true;
    bool use_cut_background = false;
    bool use_billboard = false;
    bool use_images_from_bundle = false;
    bool use_hints = true;
    double hints_fade_time = 0.5;

    struct image_names {
        std::string black_background = "black_pattern";
        std::string background;
        std::string city_image;
        std::string caption;
        std::string billboard;
        std::string preloader;
        std::string bundle_preloader = "preloader";
        std::string progress_frame;
        std::string progress_plate;
        std::string shadow;
        std::vector<std::string> progress;
    } images_names;

    struct postfix_names {
        std::vector<std::string> cut_background{"00", "10", "01", "11", "02", "12"};
        std::string redesign_logo = "_redesign";
        std::string phone_hd_postfix_name = "_hd";
        std::string phone_5_postfix_name = "_568h";
        std::string phone_6_postfix_name = "_667h";
        std::string tablet_postfix_name = "_ipad";
    } postfixes;

    bool is_phone_small_screen_size = false;
    bool is_phone_hd_screen_size = false;
    bool is_phone_5_screen_size = false;
    bool is_phone_6_screen_size = false;
    bool is_phone_6_plus_screen_size = false;

    double progress_speed = 0.01;
    std::int64_t progress_animate_interval_ms = 1000;
    std::int64_t end_video_wait_interval_ms = 100;
    std::string script_revision = "3.2";

    /// The defaults, with the image path in front of the archive's names.
    splash_screen_config();
};

/// Put before the archive's image names; empty in the copy that ships with the application.
extern const std::string_view images_path;

/// The module's configuration record, as the loading screen has left it.
splash_screen_config& splash_config();

/// The size table: offsets, sizes and scales per device class, the build thresholds and a few image names.
json_view local_config();
/// The same, from the city data.
json_view read_local_config();

// The getters: the value of the size table for the running device.

double get_city_image_horizontal_offset_from_center();
double get_city_image_vertical_offset_from_center();
double get_city_image_width();
double get_city_image_height();
double get_caption_image_horizontal_offset_from_center();
double get_caption_image_vertical_offset_from_top();
double get_caption_image_width();
double get_caption_image_height();
double get_billboard_image_horizontal_offset_from_right();
double get_billboard_image_width();
double get_billboard_image_height();
double get_hint_shadow_vertical_size();
double get_hint_label_vertical_offset_from_bottom();
double get_progress_bar_vertical_offset_from_bottom();
double get_progress_bar_width();
double get_progress_bar_height();
double get_progress_bar_offset_x();
double get_progress_bar_font_size();
double get_progress_bar_progress_x();
double get_progress_bar_progress_y();
double get_progress_bar_progress_offset_x();
double get_preloader_bgr_width();
double get_preloader_bgr_height();
double get_preloader_str_width(bool redesigned);
double get_preloader_str_height(bool redesigned);
double get_cut_background_width();
double get_cut_background_height();
int get_cut_background_x_parts();
int get_cut_background_y_parts();
std::string get_mirdo_preloader_video_name();
std::string get_bundle_city_image_name();
std::string get_bundle_caption_image_name();
std::string get_bundle_background_image_name();
std::string get_mirdo_caption_image_name();
/// The current language value.
int get_build_independent_language();
/// The font file for the current language.
std::string get_progress_bar_font_name();
/// The font file for a language prefix: "Arial-BoldItalicMT.otf" for those without one of their own.
std::string font_for_prefix(std::string_view prefix);

// The build checks: true when the application's build is above the threshold.

bool is_support_redesign_logo();
bool is_support_new_default_splash();
bool is_support_preload_video();
bool is_support_new_default_caption();
bool is_support_android_high_res();
bool is_bundle();

/// Sets the phone class from the device's screen; the loading screen calls it once at start.
void set_phone_setting();

} // namespace city
