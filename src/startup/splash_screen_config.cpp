/*
 * Turns the JSON size table into the numbers and names that suit the running device.
 * set_phone_setting compares the screen with known sizes and raises a phone class flag in the
 * shared splash_config() record, so it has to run before the size getters are used. A getter takes
 * a group of the table through local_config() and usually hands its values to a lookup rule, which
 * picks the key from the device kind, the class flags or the image source. The rules tell
 * different classes apart, so a table entry must carry the keys of the rule that reads it.
 */
#include "startup/splash_screen_config.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/startup/language.h"
#include "engine/startup/startup_platform.h"

namespace city {
namespace {

/// The splash screen's placement of its pictures, a member of the city's configuration.
struct splash_screen_local_config {
    static constexpr std::string_view section = "splash_screen_local_config";
    explicit splash_screen_local_config(json_view source) : table(source) {}
    json_view table;
};

constexpr double android_high_res_cx = 1280;
constexpr double android_high_res_cy = 800;

std::string with_path(std::string_view name)
{
    return std::string(images_path) + std::string(name);
}

bool is_phone()
{
    return framework().device().is_phone;
}

// These two classes share the "phone" offsets in get_offset; other phones, including those with no
// flag raised, read "phone_large".
bool is_small_or_hd()
{
    const auto& config = splash_config();
    return config.is_phone_small_screen_size || config.is_phone_hd_screen_size;
}

json_view group(std::string_view name)
{
    return local_config()[name];
}

/// The offset rule: the class's value, or the default record's for the bundle's images.
double get_offset(json_view values, json_view defaults = {})
{
    // Tested before the record is chosen, so an entry without class values yields 0 even when it
    // has a default.
    if (!values) {
        errlog("[ splash screen ] get offset error: offset params are empty");
        return 0;
    }
    const auto& config = splash_config();
    // The defaults apply when the new layout is off or the images come from the bundle. A caller
    // that passes no defaults gets the class value in those cases too.
    if ((config.use_new_splash_screen && !config.use_images_from_bundle) || !defaults) {
        if (is_phone())
            return values[is_small_or_hd() ? "phone" : "phone_large"].number();
        return values["tablet"].number();
    }
    return defaults[is_phone() ? "phone" : "tablet"].number();
}

// Tablets and small phones have sizes of their own, while other phones start from "phone_large".
// With that at 400 and a "phone_5" scale of 0.5, a phone 5 gets 200; a 6 plus, or a phone with no
// flag raised, gets the unscaled 400.
double get_size(json_view values, json_view scale)
{
    // The scale record is required even where it goes unused, so a tablet with a valid size still
    // gets 0 when it is absent.
    if (!values || !scale) {
        errlog("[ splash screen ] get size error: params or phone scale are empty");
        return 0;
    }
    const auto& config = splash_config();
    if (!is_phone())
        return values["tablet"].number();
    if (config.is_phone_small_screen_size)
        return values["phone"].number();
    const double large = values["phone_large"].number();
    if (config.is_phone_hd_screen_size)
        return large * scale["phone_hd"].number();
    if (config.is_phone_5_screen_size)
        return large * scale["phone_5"].number();
    if (config.is_phone_6_screen_size)
        return large * scale["phone_6"].number();
    return large;
}

/// The key of the detailed rule, and of the suffix rule with its names.
std::string_view detailed_key()
{
    const auto& config = splash_config();
    if (!is_phone())
        return "tablet";
    // Small phones skip this block, while HD phones and those with no flag pass through it; all of
    // them end with "phone". The 6 plus shares the "phone_6" entry here, although get_size gives
    // it a size of its own.
    if (!config.is_phone_small_screen_size) {
        if (config.is_phone_5_screen_size)
            return "phone_5";
        if (config.is_phone_6_screen_size || config.is_phone_6_plus_screen_size)
            return "phone_6";
    }
    return "phone";
}

double get_detailed_value(json_view values)
{
    if (!values) {
        errlog("[ splash screen ] get detailed value error: params are empty");
        return 0;
    }
    return values[detailed_key()].number();
}

std::string get_postfix_name(json_view names)
{
    if (!names) {
        errlog("[ splash screen ] get get_postfix_name value error: params are empty");
        return "";
    }
    return names[fmt::format("{}_postfix_name", detailed_key())].text();
}

// The coarsest rule: it ignores the phone classes, so its result does not depend on
// set_phone_setting.
double get_short_value(json_view values)
{
    if (!values) {
        errlog("[ splash screen ] get short value error: params are empty");
        return 0;
    }
    return values[is_phone() ? "phone" : "tablet"].number();
}

// Both values must be present although one is read, so dropping the unused one from the table
// turns the result into 0.
double get_bundle_value(json_view value, json_view bundle_value)
{
    if (!value || !bundle_value) {
        errlog("[ splash screen ] get bundle value error: values are empty");
        return 0;
    }
    return (splash_config().use_images_from_bundle ? bundle_value : value).number();
}

// The comparison is strict: with a threshold of 100, build 100 is refused and 101 passes. An
// absent threshold counts as unsupported, so a feature stays off until the table names it.
bool build_above(std::string_view threshold)
{
    const json_view limit = group("builds")[threshold];
    return limit && framework().application().build > limit.integer();
}

/// The caption follows the newer layout unless it comes from a bundle that predates the separate caption.
bool caption_follows_layout()
{
    const auto& config = splash_config();
    return config.use_new_splash_screen && (!config.use_images_from_bundle || is_support_new_default_caption());
}

// Once the build supports the new caption, the bundle flag no longer matters and "cut_background"
// is used. Other builds choose between the two groups by where the images come from.
double cut_value(std::string_view key)
{
    if (is_support_new_default_caption())
        return group("cut_background")[key].number();
    return get_bundle_value(group("cut_background")[key], group("bundle_background")[key]);
}

} // namespace

const std::string_view images_path = "";

splash_screen_config::splash_screen_config()
{
    images_names.background = with_path("login_window_bg");
    images_names.city_image = with_path("login_window_city");
    images_names.caption = with_path("login_window_caption");
    images_names.billboard = with_path("billboard");
    images_names.preloader = with_path("preloader");
    images_names.progress_frame = with_path("loading_progress_frame");
    images_names.progress_plate = with_path("loading_progress_plate");
    images_names.shadow = with_path("shadow");
    images_names.progress = {with_path("loading_progress_body_norm"), with_path("loading_progress_body_invert")};
}

json_view read_local_config()
{
    const auto* config = framework().object_factory().config<splash_screen_local_config>();
    return config ? config->table : json_view();
}

// One number serves all devices here, so the entry is a plain value and not a record with "phone"
// and "tablet" keys.
double get_city_image_horizontal_offset_from_center()
{
    return group("city_image")["horizontal_offset_from_center"].number();
}

double get_city_image_vertical_offset_from_center()
{
    const json_view city = group("city_image");
    return get_offset(city["vertical_offset_from_center"], city["vertical_offset_from_center_default"]);
}

double get_city_image_width()
{
    return get_size(group("city_image")["width"], group("city_image")["scale"]);
}

double get_city_image_height()
{
    return get_size(group("city_image")["height"], group("city_image")["scale"]);
}

// The default is a single number for all devices, whereas the vertical default is split into phone
// and tablet. In the newer layout get_offset receives no defaults and so reads the class value.
double get_caption_image_horizontal_offset_from_center()
{
    const json_view caption = group("caption_image");
    if (caption_follows_layout())
        return get_offset(caption["horizontal_offset_from_center"]);
    return caption["horizontal_offset_from_center_default"].number();
}

double get_caption_image_vertical_offset_from_top()
{
    const json_view caption = group("caption_image");
    if (caption_follows_layout())
        return get_offset(caption["vertical_offset_from_top"]);
    return get_short_value(caption["vertical_offset_from_top_default"]);
}

double get_caption_image_width()
{
    return get_size(group("caption_image")["width"], group("caption_image")["scale"]);
}

double get_caption_image_height()
{
    return get_size(group("caption_image")["height"], group("caption_image")["scale"]);
}

double get_billboard_image_horizontal_offset_from_right()
{
    return get_offset(group("billboard_image")["horizontal_offset_from_right"]);
}

double get_billboard_image_width()
{
    return get_size(group("billboard_image")["width"], group("billboard_image")["scale"]);
}

double get_billboard_image_height()
{
    return get_size(group("billboard_image")["height"], group("billboard_image")["scale"]);
}

double get_hint_shadow_vertical_size()
{
    return get_detailed_value(group("hints_bar")["shadow_vertical_size"]);
}

double get_hint_label_vertical_offset_from_bottom()
{
    return get_detailed_value(group("hints_bar")["label_vertical_offset"]);
}

// With hints on, a second offset is added: 0.1 and 0.05 give 0.15. The hint label's height is
// measured up to this result, so a change here resizes the label as well.
double get_progress_bar_vertical_offset_from_bottom()
{
    const json_view bar = group("progress_bar");
    double offset = get_offset(bar["vertical_offset_from_bottom"], bar["vertical_offset_from_bottom_default"]);
    if (splash_config().use_hints) {
        const json_view hints = group("hints_bar");
        offset += get_offset(hints["progress_bar_vertical_offset"], hints["progress_bar_vertical_offset_default"]);
    }
    return offset;
}

// This getter and those down to the progress offset use detailed_key, so their entries need
// "tablet", "phone", "phone_5" and "phone_6" but no "phone_large".
double get_progress_bar_width()
{
    return get_detailed_value(group("progress_bar")["width"]);
}
double get_progress_bar_height()
{
    return get_detailed_value(group("progress_bar")["height"]);
}
double get_progress_bar_offset_x()
{
    return get_detailed_value(group("progress_bar")["offset_x"]);
}
double get_progress_bar_font_size()
{
    return get_detailed_value(group("progress_bar")["font_size"]);
}
double get_progress_bar_progress_x()
{
    return get_detailed_value(group("progress_bar_progress")["x"]);
}
double get_progress_bar_progress_y()
{
    return get_detailed_value(group("progress_bar_progress")["y"]);
}
double get_progress_bar_progress_offset_x()
{
    return get_detailed_value(group("progress_bar_progress")["offset_x"]);
}
double get_preloader_bgr_width()
{
    return get_short_value(group("preloader_bgr")["width"]);
}
double get_preloader_bgr_height()
{
    return get_short_value(group("preloader_bgr")["height"]);
}

double get_preloader_str_width(bool redesigned)
{
    return get_short_value(group(redesigned ? "preloader_str_redesign" : "preloader_str")["width"]);
}

double get_preloader_str_height(bool redesigned)
{
    return get_short_value(group(redesigned ? "preloader_str_redesign" : "preloader_str")["height"]);
}

double get_cut_background_width()
{
    return cut_value("width");
}
double get_cut_background_height()
{
    return cut_value("height");
}
int get_cut_background_x_parts()
{
    return static_cast<int>(cut_value("x_parts"));
}
int get_cut_background_y_parts()
{
    return static_cast<int>(cut_value("y_parts"));
}

// Without a postfix record the error is logged and the plain video name is returned.
std::string get_mirdo_preloader_video_name()
{
    const json_view video = group("video");
    return video["mirdo_video_name"].text() + get_postfix_name(video["postfixes"]);
}

std::string get_bundle_city_image_name()
{
    return group("bundle_images")["city_image"].text();
}
std::string get_bundle_caption_image_name()
{
    return group("bundle_images")["caption"].text();
}
std::string get_bundle_background_image_name()
{
    return group("bundle_images")["background"].text();
}
std::string get_mirdo_caption_image_name()
{
    return group("mirdo_images")["caption"].text();
}

int get_build_independent_language()
{
    return language().language();
}

// The match is exact, so "zhtw" has to be listed beside "zh" to get the same font.
std::string font_for_prefix(std::string_view prefix)
{
    if (prefix == "ko")
        return "NanumGothicBold.ttf";
    if (prefix == "jp")
        return "KozGoProRegular.otf";
    if (prefix == "zh" || prefix == "zhtw")
        return "stxihei.ttf";
    return "Arial-BoldItalicMT.otf";
}

std::string get_progress_bar_font_name()
{
    return font_for_prefix(lang_api::language_prefix(static_cast<vorn_language>(get_build_independent_language())));
}

// The string is a key of the "builds" group. Renaming it in the table alone switches the feature
// off with no line in the error log.
bool is_support_redesign_logo()
{
    return build_above("support_redesign_logo");
}
bool is_support_new_default_splash()
{
    return build_above("support_new_default_splash_screen");
}
bool is_support_preload_video()
{
    return build_above("support_preload_video");
}
bool is_support_new_default_caption()
{
    return build_above("support_new_default_caption");
}
bool is_support_android_high_res()
{
    return build_above("support_android_high_res");
}

bool is_bundle()
{
    return images_path.empty();
}

// Flags are raised here but not cleared, and one call raises at most one. An early return leaves
// them as they were; with none raised, get_size gives the unscaled "phone_large" and the detailed
// rule reads "phone".
void set_phone_setting()
{
    auto& config = splash_config();
    const device_info& device = framework().device();
    const auto info = get_device_info();
    if (!config.use_new_splash_screen || !device.is_phone || device.is_tablet || !info) {
        errlog("[ splash screen ] call setting phone params error");
        return;
    }
    const double cx = info->screen_size_cx;
    const double cy = info->screen_size_cy;
    conlog("[ splash screen ] screen size: {{ cx = {}, cy = {} }}", cx, cy);
    // Sizes must match exactly, long side first: a high density screen of 640 by 1136 is not taken
    // for a phone 5 and ends as an HD phone.
    const auto is = [&](double width, double height) { return cx == width && cy == height; };
    const auto set = [](bool& flag, std::string_view line) {
        flag = true;
        conlog("{}", line);
    };
    // Low density decides before any size is compared. The exact sizes have to precede the Android
    // limits: 2208 by 1242 also exceeds 1280 by 800 and would otherwise become a phone 6 on builds
    // that allow it. An unlisted 1920 by 1080 screen does become a phone 6 on such builds, and an
    // HD phone on others.
    if (!info->hdpi)
        set(config.is_phone_small_screen_size, "[ splash screen ] device is phone 3 or less");
    else if (is(1136, 640))
        set(config.is_phone_5_screen_size, "[ splash screen ] device is phone 5");
    else if (is(1334, 750))
        set(config.is_phone_6_screen_size, "[ splash screen ] device is phone 6");
    else if (is(2001, 1125))
        set(config.is_phone_6_plus_screen_size, "[ splash screen ] device is phone 6 plus with zoom mode on");
    else if (is(2208, 1242))
        set(config.is_phone_6_plus_screen_size, "[ splash screen ] device is phone 6 plus");
    else if (is(2436, 1125))
        set(config.is_phone_6_plus_screen_size, "[ splash screen ] device is phone X");
    else if (is(1624, 750) || is(1792, 828))
        set(config.is_phone_6_plus_screen_size, "[ splash screen ] device is phone XR");
    else if (cx >= android_high_res_cx && cy >= android_high_res_cy && is_support_android_high_res())
        set(config.is_phone_6_screen_size, "[ splash screen ] device is android high res");
    else
        set(config.is_phone_hd_screen_size, "[ splash screen ] device is phone 4");
}

} // namespace city
