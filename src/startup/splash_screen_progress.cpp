/*
 * Runs the moving parts of the splash screen: the progress bar and the preloader stages.
 * create_progress builds a plate with fill images, text and a frame, and repeated update_progress
 * calls slide the fill in and switch its images. A background image or a video can lead to the
 * string preloader, whose fade ends by setting preload_finished on the splash screen. The stages
 * are linked by callbacks, some of which use the module itself, so it must outlive them. Widgets
 * and counters are kept in global_widgets and global_params.
 */
#include "core/build_utils.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "startup/splash_screen.h"
#include "support/text.h"

namespace city {
namespace {

// Taken off the label width as a whole, so the centred label leaves 5 units free at each end of
// the bar body.
constexpr double text_inset = 10;
constexpr double logo_fade_start = 1;
constexpr double logo_fade_time = 0.5;
constexpr double logo_end_pause = 0.5;
// Equals logo_fade_start plus logo_fade_time (1 + 0.5), so the background begins to fade just as
// the string image is gone. Change the three together.
constexpr double background_fade_start = 1.5;
constexpr double background_fade_time = 1;
constexpr double background_scale_from = 2;
constexpr double background_scale_to = 1.4;
constexpr double background_end_pause = 1;
constexpr double partner_image_time = 2;
constexpr double partner_fade_time = 0.5;

json_value bytes(std::initializer_list<int> values)
{
    json_value list = json_value::array();
    for (const int value : values)
        list.push(value);
    return list;
}

json_value slice_info(double inset)
{
    json_value info = json_value::object();
    json_value offsets = json_value::array();
    // The zeros are written as doubles because the braced list needs a single element type for the
    // loop to compile.
    for (const double each : {inset, 0.0, inset, 0.0})
        offsets.push(each);
    info.set("offsets", offsets);
    info.set("tile", "both");
    info.set("draw_center", true);
    return info;
}

// Common description of the plate, the fill images and the frame. Both alignments are centred
// here, and create_progress sets valign again for the plate.
json_value slice_image(std::string_view image_name, double inset)
{
    json_value members = json_value::object();
    members.set("type", "lumo_slice_image");
    members.set("halign", "center");
    members.set("valign", "center");
    members.set("image_name", image_name);
    members.set("9way_info", slice_info(inset));
    return members;
}

millis clock_msec()
{
    return framework().clock().tick();
}

} // namespace

// The plate hangs on the holder and is the parent of the fill images, the text and the frame, so
// it has to be created before them.
void splash_screen_module::create_progress()
{
    conlog("[ splash screen ] create progress");
    if (!global_widgets.holder) {
        errlog("[ splash screen ] create progress error: holder widget wasn't created");
        return;
    }
    const double bar_width = get_progress_bar_width();
    const double bar_height = get_progress_bar_height();
    const double inset = get_progress_bar_offset_x();
    // The body is the bar less a margin on both sides: a bar 400 wide with a margin of 6 has a
    // body of 400 - 2 * 6 = 388.
    const double body_width = bar_width - 2 * get_progress_bar_progress_x();
    const double body_height = bar_height - 2 * get_progress_bar_progress_y();
    const double body_inset = get_progress_bar_progress_offset_x();

    json_value plate = slice_image(add_postfix_ext(config.images_names.progress_plate), inset);
    plate.set("valign", "bottom");
    global_widgets.progress_plate = create_from(plate,
        get_json_rect({0, height() * get_progress_bar_vertical_offset_from_bottom(), bar_width, bar_height}),
        "progress_bar", global_widgets.holder);

    // Handles from an earlier call would otherwise stay in the list and take turns with the new
    // images.
    global_widgets.progress_bar_shots.clear();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < config.images_names.progress.size(); ++i) {
        const std::string image = add_postfix_ext(config.images_names.progress[i]);
        const widget frame =
            create_from(slice_image(image, body_inset), get_json_rect_from_sizes(body_width, body_height),
                fmt::format("progress_bar_widget_{}", i + 1), global_widgets.progress_plate);
        // Read back after creation, since the description gives a size and an alignment but no
        // final position. This is where the fill lies when the bar is full.
        const rectangle place = frame.rect();
        // The clip stays on the full place while the frame starts one whole width to the left of
        // it, so no part of the fill shows at zero progress. The frames also start hidden until
        // update_progress shows the first one.
        frame.set_custom_clip_rect(place).set_custom_clip(true);
        frame.set_rect({place.x - place.width, place.y, place.width, place.height}).set_visible(false);
        global_widgets.progress_bar_shots.push_back(frame);
        names.push_back(image);
    }
    if (!global_widgets.progress_bar_shots.empty()) {
        const widget& first = global_widgets.progress_bar_shots.front();
        conlog("[ splash screen ] progress bar body: {{ {} }} rect {{ {} }} clip {{ {} }}", join(names, ", "),
            rect_text(first.rect()), rect_text(first.custom_clip_rect()));
    }

    json_value font = json_value::object();
    font.set("face", get_progress_bar_font_name());
    font.set("size", get_progress_bar_font_size());
    json_value text = json_value::object();
    text.set("type", "lumo_label");
    text.set("outline_type", "double");
    text.set("outline_soft", true);
    text.set("outline_color", bytes({255, 255, 255, 255}));
    text.set("text_halign", "center");
    text.set("text_valign", "center");
    // Truncation is off and the text is held to one line, so a long caption depends on the font
    // size being adjusted.
    text.set("text_truncation", "disabled");
    text.set("text_adjust_font_size", true);
    text.set("text_multiline", false);
    text.set("color", bytes({0, 0, 0, 255}));
    text.set("halign", "center");
    text.set("valign", "center");
    text.set("font", font);
    global_widgets.progress_text = create_from(text, get_json_rect({0, 0, body_width - text_inset, body_height}),
        "progress_bar_text", global_widgets.progress_plate);

    global_widgets.progress_frame = create_from(slice_image(add_postfix_ext(config.images_names.progress_frame), inset),
        get_json_rect({0, 0, bar_width, bar_height}), "progress_bar_frame", global_widgets.progress_plate);
}

// Besides setting the caption, an accepted call also moves the bar on through update_progress.
// Nothing happens outside landscape, without the custom progress bar or before the label exists.
void splash_screen_module::update_progress_text(std::string_view text)
{
    if (!is_landscape() || !config.use_custom_progress_bar || !global_widgets.progress_text)
        return;
    global_widgets.progress_text.set_caption(text);
    update_progress();
}

void splash_screen_module::update_progress()
{
    if (!is_landscape() || !global_params.widgets_created)
        return;
    // An image index of 0 means that the bar has not started. From here on the index is a position
    // in progress_bar_shots counted from 1.
    if (global_params.progress_image_index == 0) {
        conlog("[ splash screen ] progress has been started");
        global_params.progress_image_index = 1;
        if (!global_widgets.progress_bar_shots.empty())
            global_widgets.progress_bar_shots.front().set_visible(true);
    }
    update_progress_image();
}

// Does two separate jobs: it slides the fill towards params.progress on each call, and it switches
// the fill image by the clock.
void splash_screen_module::update_progress_image()
{
    if (!is_landscape() || !global_params.widgets_created)
        return;
    auto& shots = global_widgets.progress_bar_shots;
    auto& params = global_params;
    // The step is fixed for each call and does not depend on elapsed time, so the call rate sets
    // the speed. The last step can carry the value past the target by less than one
    // progress_speed.
    if (params.progress_bar_progress < params.progress && params.progress_bar_progress < 1) {
        params.progress_bar_progress += config.progress_speed;
        // The frames were created with one size and alignment, so the clip rect of the first
        // serves for all.
        const rectangle clip = shots.empty() ? rectangle() : shots.front().custom_clip_rect();
        // Hidden frames move too, so an image that is switched in shows the same amount of fill.
        // With a width of 400 and a speed of 0.05, a call moves them 20 units, and 20 calls cover
        // the width.
        for (const widget& frame : shots) {
            rectangle moved = frame.rect();
            moved.x += moved.width * config.progress_speed;
            // A step that would pass the full place is cut to it, and a frame already there is
            // left alone.
            if (moved.x <= clip.x)
                frame.set_rect(moved);
            else if (frame.rect() != clip)
                frame.set_rect(clip);
        }
    }

    const millis now = clock_msec();
    // Zero stands for no time noted yet; starting from now makes the first switch wait a full
    // interval.
    if (params.last_progress_update_time == 0)
        params.last_progress_update_time = now;
    // The empty test also keeps the modulo below from dividing by zero.
    if (shots.empty() || std::abs(now - params.last_progress_update_time) < config.progress_animate_interval_ms)
        return;
    // Goes round from 1 to the number of images: with three of them, 2 % 3 + 1 = 3 and then 3 % 3
    // + 1 = 1.
    params.progress_image_index = params.progress_image_index % static_cast<int>(shots.size()) + 1;
    for (std::size_t i = 0; i < shots.size(); ++i)
        shots[i].set_visible(static_cast<int>(i) + 1 == params.progress_image_index);
    params.last_progress_update_time = now;
}

void splash_screen_module::create_preloader_str(const dialog_getter& getter)
{
    conlog("[ splash screen ] draw preloader with string");
    if (!getter) {
        errlog("[ splash screen ] call create preloader str error: dialog func doesn't exist!");
        return;
    }
    splash_screen* current = getter();
    if (!current)
        return;
    // Hangs on the splash screen's host and not on the holder, so show_widgets has to switch it
    // separately.
    global_widgets.preloader =
        framework().json_ui_manager().create_widget(current->host(), "lumo_color_widget", desktop().rect());

    // This one flag picks the image name, its size and the colour behind it, white for the
    // redesigned logo and black otherwise. The redesign suffix goes in front of the tablet suffix
    // that add_postfix may append.
    const bool redesigned = is_support_redesign_logo();
    std::string logo = config.images_names.preloader;
    if (redesigned) {
        logo += config.postfixes.redesign_logo;
        conlog("[ splash screen ] use redesign logo");
    }
    json_value members = json_value::object();
    members.set("type", "lumo_image");
    members.set("image_name", add_postfix(logo));
    members.set("halign", "center");
    global_widgets.preloader_str = create_from(members,
        get_json_rect({0, height() / 2, get_preloader_str_width(redesigned), get_preloader_str_height(redesigned)}),
        "preloader_str", global_widgets.preloader);

    if (global_widgets.preloader && global_widgets.preloader_str) {
        global_widgets.preloader.set_color(redesigned ? rgba::from_shares(1, 1, 1) : rgba::from_shares(0, 0, 0))
            .set_tag("preloader");
        global_widgets.preloader.set_alpha(1);
        global_widgets.preloader_str.set_alpha(1);
    }
}

// Expects create_preloader_str to have run. The string and the background get a sequence each, and
// the background one reports the end because it lasts longer: its pauses and fade alone take 1.5 +
// 1 + 1 = 3.5 against 1 + 0.5 + 0.5 = 2 for the string.
void splash_screen_module::animate_preloader_str(const dialog_getter& getter)
{
    if (!getter) {
        errlog("[ splash screen ] call animate preloader str error: dialog func doesn't exist!");
        return;
    }
    if (!global_widgets.preloader || !global_widgets.preloader_str) {
        conlog("[ splash screen ] can't create preloader with string");
        // No animation will start, so its end cannot set the flag; without this preload_finished
        // would stay unset.
        if (splash_screen* current = getter())
            current->preload_finished = true;
        return;
    }
    conlog("[ splash screen ] start preloader with string animation");
    global_widgets.tr_preloader_str = global_widgets.preloader_str;
    global_widgets.tr_preloader_str.add_animator(animation::sequence({
        animation::pause(logo_fade_start),
        animation::alpha(1, 0, logo_fade_time),
        animation::pause(logo_end_pause),
    }));
    global_widgets.tr_preloader = global_widgets.preloader;
    global_widgets.tr_preloader.add_animator(animation::sequence({
        animation::pause(background_fade_start),
        animation::alpha(1, 0, background_fade_time),
        animation::scale(background_scale_from, background_scale_to, background_fade_time),
        animation::pause(background_end_pause),
        animation::event([getter] {
            if (!getter) {
                errlog("[ splash screen ] end of preloader with string animation error: dialog func doesn't exist!");
                return;
            }
            // The getter is asked again at the end of the animation, as the splash screen it
            // returned earlier may be gone by then.
            if (splash_screen* current = getter()) {
                conlog("[ splash screen ] end of preloader with string animation");
                current->preload_finished = true;
            }
        }),
    }));
}

void splash_screen_module::create_and_run_preloader_str(const dialog_getter& getter)
{
    create_preloader_str(getter);
    animate_preloader_str(getter);
}

// A screen at least as wide in proportion as the image gets the image stretched to its exact size.
// A narrower one keeps the proportions, fits the height and lets the sides run over. An image size
// of zero or less falls back to the dialog rect and avoids the division.
rectangle splash_screen_module::calc_mirdo_preloader_rect() const
{
    const double image_width = get_preloader_bgr_width();
    const double image_height = get_preloader_bgr_height();
    if (image_width <= 0 || image_height <= 0)
        return global_params.dialog_rect;
    const double sx = width() / image_width;
    const double sy = height() / image_height;
    if (sx >= sy)
        return {0, 0, width(), height()};
    // Here sx < sy, so x is negative and y comes out as 0. A 900 by 900 screen and a 1200 by 600
    // image give sx = 0.75 and sy = 1.5, a width of 1800 and x = (900 - 1800) / 2 = -450.
    return {(width() - sy * image_width) / 2, (height() - sy * image_height) / 2, sy * image_width, sy * image_height};
}

void splash_screen_module::create_and_run_preloader_bgr(const dialog_getter& getter)
{
    conlog("[ splash screen ] draw preloader from background");
    if (!getter) {
        errlog("[ splash screen ] call create and run preloader_bgr error: dialog func doesn't exist!");
        return;
    }
    splash_screen* current = getter();
    if (!current)
        return;
    json_value members = json_value::object();
    members.set("type", "lumo_image");
    members.set("image_name", add_postfix(config.images_names.bundle_preloader));
    members.set("alpha", 1);
    members.set("rotated", false);
    members.set("stretch", true);
    global_widgets.preloader_bgr =
        create_from(members, rect_text(calc_mirdo_preloader_rect()), "preloader", current->host());
    global_widgets.tr_preloader_bgr = global_widgets.preloader_bgr;
    // The string preloader is started between the pause and the fade, so it already exists while
    // this image goes from alpha 1 to 0.
    global_widgets.tr_preloader_bgr.add_animator(animation::sequence({
        animation::pause(partner_image_time),
        animation::event([this, getter] {
            conlog("[ splash screen ] end of preloader from background animation");
            create_and_run_preloader_str(getter);
        }),
        animation::alpha(1, 0, partner_fade_time),
    }));
}

// The string preloader should exist before the video ends, because the end handler animates it but
// does not create it.
void splash_screen_module::show_preloader_video(const dialog_getter& getter)
{
    splash_video_player::delegate ended{[this, getter] {
        conlog("[ splash screen ] end of video");
        framework().windows().set_clear(false);
        animate_preloader_str(getter);
        show_widgets(true);
        global_params.need_close_video = true;
    }};
    framework().windows().set_clear(true);
    const std::string name = get_mirdo_preloader_video_name();
    conlog("[ splash screen ] begin show video: {}", name);
    splash_video_player& player = splash_video_preloader();
    player.play_video(name, std::move(ended));
    // The player stays open when the video ends. The end handler raises need_close_video, and
    // process_splash_video_timer closes the player after a delay.
    player.close_at_end = false;
}

// Has to be called repeatedly. With no time noted yet, a call notes the current one, and a later
// call closes the video once end_video_wait_interval_ms has passed.
void splash_screen_module::process_splash_video_timer()
{
    if (!global_params.need_close_video)
        return;
    const millis now = clock_msec();
    if (global_params.last_preload_close_timer == 0)
        global_params.last_preload_close_timer = now;
    if (std::abs(now - global_params.last_preload_close_timer) < config.end_video_wait_interval_ms)
        return;
    splash_video_preloader().close_video();
    global_params.need_close_video = false;
}

// The holder and the preloader hang on the host side by side, so each is switched by itself. The
// images and the progress bar sit under the holder.
void splash_screen_module::show_widgets(bool visible)
{
    if (visible)
        conlog("[ splash screen ] show widgets");
    else
        conlog("[ splash screen ] hide widgets");
    show_element(global_widgets.holder, visible);
    show_element(global_widgets.preloader, visible);
}

void splash_screen_module::show_element(const widget& element, bool visible)
{
    if (element)
        element.set_visible(visible);
}

// Each widget is tested on its own, since the preloader stages need not all have been created.
void splash_screen_module::update_preloader_rects()
{
    auto& widgets = global_widgets;
    if (widgets.preloader) {
        widgets.preloader.set_rect(global_params.dialog_rect);
        conlog("[ splash screen ] preloader: {{ {} }}", rect_text(global_params.dialog_rect));
    }
    if (widgets.preloader_bgr) {
        const rectangle rect = calc_mirdo_preloader_rect();
        widgets.preloader_bgr.set_rect(rect);
        conlog("[ splash screen ] preloader background: {{ {} }}", rect_text(rect));
    }
    if (widgets.preloader_str) {
        rectangle rect = widgets.preloader_str.rect();
        rect.x = (width() - rect.width) / 2;
        rect.y = height() / 2;
        widgets.preloader_str.set_rect(rect);
        conlog("[ splash screen ] preloader string: {{ {} }}", rect_text(rect));
    }
}

void splash_screen_module::update_progress_rects()
{
    if (!config.use_custom_progress_bar || !global_widgets.progress_plate)
        return;
    // The plate keeps its size and is centred again. Its children are placed relative to it, so
    // their rects are not touched here.
    rectangle rect = global_widgets.progress_plate.rect();
    rect.x = (width() - rect.width) / 2;
    rect.y = height() * get_progress_bar_vertical_offset_from_bottom();
    global_widgets.progress_plate.set_rect(rect);
    conlog("[ splash screen ] progress plate: {{ {} }}", rect_text(rect));
}

} // namespace city
