/*
 * Runs the loading screen: the window's hooks and commands land in splash_screen_module, which
 * keeps settings, state and widgets across windows. Opening stores the window, resolves the
 * settings in init_config, lays the window's own fields over them and then builds the widgets;
 * each step reads what earlier ones have set. Later, a resize places the widgets again from
 * dialog_rect, the timer drives the progress image and the video, and ending cancels the
 * animations. In landscape the full screen is built, otherwise only a black background.
 */
#include "startup/splash_screen.h"

#include "core/build_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/startup/language.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

constexpr int least_major_version = 8;

std::string dialog_name(const window& shown)
{
    return shown ? fmt::format("{}", static_cast<const void*>(shown.node())) : "nil";
}

// Splits at the dots and keeps the parts that to_integer can read. 8.1.2 gives 8, 1, 2, while
// 9.x.2 gives 9, 2, so later numbers move up when a part is dropped.
std::vector<std::string> version_numbers(std::string_view version)
{
    std::vector<std::string> numbers;
    std::size_t start = 0;
    while (start <= version.size()) {
        const std::size_t end = std::min(version.find('.', start), version.size());
        const std::string_view part = version.substr(start, end - start);
        if (to_integer(part))
            numbers.emplace_back(part);
        start = end + 1;
    }
    return numbers;
}

} // namespace

splash_screen_module& splash_module()
{
    return framework().component<splash_screen_module>();
}

json_view local_config()
{
    return splash_module().size_table;
}

splash_screen_config& splash_config()
{
    return splash_module().config;
}

void splash_screen::on_timer(millis)
{
    // The state is shared by all windows of this kind, so a window that is no longer the module's
    // current one must not advance it.
    if (splash_module().dialog == host())
        splash_module().on_timer();
}

void splash_screen::end_dialog()
{
    if (splash_module().dialog == host())
        splash_module().end_dialog();
}

bool splash_screen_module::is_landscape() const
{
    return width() > height();
}

void splash_screen_module::on_init_dialog(const window& opened)
{
    dialog = opened;
    if (is_bundle())
        conlog("[ splash screen ] splash screen from bundle");
    else
        conlog("[ splash screen ] splash screen from splash_screen_images.zip");
    init_config();
    auto* fields = dialog.scripting_object<splash_screen>();
    if (!fields)
        return;
    // The window's fields replace the switches that init_config may just have reset, and
    // update_using_custom_images then turns some of them off. Copied any later, the fields would
    // turn them on again.
    fields->use_custom_background = config.use_custom_background;
    fields->use_custom_city_image = config.use_custom_city_image;
    fields->use_custom_caption_image = config.use_custom_caption_image;
    fields->use_custom_progress_bar = config.use_custom_progress_bar;
    fields->use_custom_progress_bar_text = config.use_custom_progress_bar_text;
    config.use_preloader = fields->need_to_show_preloader;
    update_using_custom_images();
    if (is_bundle())
        set_available_localizations();
    create_widgets();
}

void splash_screen_module::init_config()
{
    conlog("[ splash screen ] script revision {}", config.script_revision);
    // The records outlive the window, so a further opening has to clear what the previous one
    // left; the first keeps the initial values.
    if (global_params.is_initialized)
        reset_config_params();

    const int build = framework().application().build;
    const bool has_device_info = get_device_info().has_value();
    // The new screen needs device information, and with a billboard also
    // is_support_new_default_splash; a billboard without that support gets the standard screen.
    // This branch only logs, since use_new_splash_screen keeps the value it already has.
    if (has_device_info && (!config.use_billboard || is_support_new_default_splash())) {
        conlog("[ splash screen ] use new splash screen for build {}", build);
    } else {
        config.use_new_splash_screen = false;
        conlog("[ splash screen ] use standart splash screen for build {}", build);
    }

    const device_info& device = framework().device();
    if (config.use_new_splash_screen) {
        if (device.is_phone)
            set_phone_setting();
        else
            conlog("[ splash screen ] device is tablet");
        if (config.use_billboard) {
            config.images_names.background = get_bundle_background_image_name();
            conlog("[ splash screen ] change background for using billboard");
        }
        if (is_mirdo_build()) {
            config.images_names.caption = get_mirdo_caption_image_name();
            conlog("[ splash screen ] change caption for mirdo");
        }
    }
    // The later assignment wins: in a bundle all three names are replaced here, including a
    // billboard background or a mirdo caption set just above.
    if (!config.use_new_splash_screen || is_bundle()) {
        config.images_names.background = get_bundle_background_image_name();
        config.images_names.city_image = get_bundle_city_image_name();
        config.images_names.caption = get_bundle_caption_image_name();
        conlog("[ splash screen ] change images for standart splash screen");
    }

    const bool is_phone_class =
        config.is_phone_5_screen_size || config.is_phone_6_screen_size || config.is_phone_6_plus_screen_size;
    // A tablet takes the cut background when a billboard or a bundle is used and the new default
    // caption is not supported. A phone takes it in any of the three size classes. Both apply only
    // to the new screen.
    const bool is_tablet_cut =
        device.is_tablet && !is_support_new_default_caption() && (config.use_billboard || is_bundle());
    if (config.use_new_splash_screen && (is_phone_class || is_tablet_cut)) {
        config.use_cut_background = true;
        conlog("[ splash screen ] use cut background");
    }
    // Has to be settled before update_using_custom_images, which reads it to decide on the caption
    // image.
    if (config.use_billboard || is_bundle())
        config.use_images_from_bundle = true;
    global_params.is_initialized = true;
}

void splash_screen_module::update_using_custom_images()
{
    if (!config.use_new_splash_screen)
        return;
    config.use_custom_city_image = false;
    if (config.use_images_from_bundle && !is_support_new_default_caption())
        config.use_custom_caption_image = false;
}

void splash_screen_module::reset_config_params()
{
    config.use_new_splash_screen = true;
    config.use_custom_background = true;
    config.use_custom_city_image = true;
    config.use_custom_caption_image = true;
    config.use_custom_progress_bar = true;
    config.use_custom_progress_bar_text = true;
    config.use_cut_background = false;
    config.use_images_from_bundle = false;
    // Only the two rectangles survive. Progress, the frame index, the video state and
    // widgets_created start again at zero or false, and is_initialized stays false until
    // init_config ends.
    global_params = {.dialog_rect = global_params.dialog_rect, .cut_part_rect = global_params.cut_part_rect};
}

dialog_getter splash_screen_module::create_get_dialog()
{
    // The getter is tied to the window that is open now. Once another window takes its place the
    // comparison fails and the getter gives null, so delayed work made for the old window cannot
    // touch the new one through it.
    const window remembered = dialog;
    return [this, remembered]() -> splash_screen* {
        if (remembered && remembered == dialog) {
            conlog("[ splash screen ] get dialog: return current dialog variable == {}", dialog_name(dialog));
            return remembered.scripting_object<splash_screen>();
        }
        conlog("[ splash screen ] get dialog: return nil. Current dialog variable == {} {}", dialog_name(dialog),
            dialog_name(remembered));
        return nullptr;
    };
}

void splash_screen_module::create_widgets()
{
    conlog("[ splash screen ] create_widgets");
    global_params.dialog_rect = desktop().rect();
    if (auto* fields = dialog.scripting_object<splash_screen>())
        fields->rect = global_params.dialog_rect;
    dialog.set_rect(global_params.dialog_rect);
    create_holder_widget(create_get_dialog());
    // Width must exceed height, so a square screen of 1000 by 1000 takes this branch too.
    // widgets_created stays false here, which tells update_rects that the only background is the
    // black one.
    if (!is_landscape()) {
        create_black_background();
        return;
    }
    create_bg_elements();
    if (!config.use_preloader) {
        conlog("[ splash screen ] not use preloader");
        return;
    }
    conlog("[ splash screen ] use preloader");
    if (is_mirdo_build() && is_support_preload_video()) {
        create_preloader_str(create_get_dialog());
        // Hides what has been built so far before the video starts, so it has to follow both
        // create_bg_elements and create_preloader_str.
        show_widgets(false);
        show_preloader_video(create_get_dialog());
    } else if (is_mirdo_build()) {
        create_and_run_preloader_bgr(create_get_dialog());
    } else {
        create_and_run_preloader_str(create_get_dialog());
    }
}

void splash_screen_module::create_bg_elements()
{
    conlog("[ splash screen ] create_bg_elements");
    global_params.widgets_created = true;
    if (config.use_custom_background) {
        if (config.use_cut_background)
            create_cut_background();
        else
            create_background();
    }
    if (config.use_custom_caption_image)
        create_caption_image();
    if (config.use_custom_city_image)
        create_city_image();
    if (config.use_billboard)
        create_billboard();
    if (config.use_hints)
        create_hint();
    if (config.use_custom_progress_bar)
        create_progress();
}

void splash_screen_module::resize_to_screen()
{
    // Must change before update_rects, because is_landscape, width and height all read it.
    global_params.dialog_rect = desktop().rect();
    if (auto* fields = dialog.scripting_object<splash_screen>())
        fields->rect = global_params.dialog_rect;
    dialog.set_rect(global_params.dialog_rect);
    conlog("[ splash screen ] resize to screen with {}", rect_text(global_params.dialog_rect));
    update_rects();
}

void splash_screen_module::update_rects()
{
    global_widgets.holder.set_rect(global_params.dialog_rect);
    if (is_landscape()) {
        update_background_rects();
        if (config.use_preloader)
            update_preloader_rects();
        update_element_rects();
        update_progress_rects();
        update_hint_rects();
    } else if (!global_params.widgets_created && !global_widgets.background.empty()) {
        // Reached only while the black background stands alone. Once the landscape elements exist,
        // a turn to portrait resizes the window and the holder and leaves those elements where
        // they are.
        global_widgets.background.front().set_rect(global_params.dialog_rect);
    }
}

void splash_screen_module::on_timer()
{
    if (is_support_preload_video())
        process_splash_video_timer();
    update_progress_image();
}

void splash_screen_module::end_dialog()
{
    conlog("[ splash screen ] end of dialog called");
    for (const widget* transform : {&global_widgets.tr_preloader, &global_widgets.tr_preloader_bgr,
             &global_widgets.tr_preloader_str, &global_widgets.tr_hint_label})
        if (*transform)
            cancel_animation(*transform);
}

void splash_screen_module::cancel_animation(const widget& transform)
{
    transform.cancel_animation();
}

void splash_screen_module::set_progress(double progress)
{
    global_params.progress = progress;
    update_progress();
}

void splash_screen_module::set_progress_text(std::string_view text)
{
    update_progress_text(text);
}

void splash_screen_module::set_progress_speed(double progress_speed)
{
    config.progress_speed = progress_speed;
}

void splash_screen_module::set_available_localizations()
{
    const std::vector<vorn_language> languages = is_mirdo_build()
        ? std::vector<vorn_language>{ko_lang}
        : std::vector<vorn_language>{
              ru_lang, de_lang, it_lang, es_lang, fr_lang, pt_lang, tr_lang, zh_lang, zhtw_lang, jp_lang, ko_lang};
    // The list is set only when the engine answers with an empty one; no answer, or a list that
    // already has entries, is left alone.
    const auto texts = language().get_available_text();
    if (!texts || !texts->empty() || languages.empty())
        return;
    conlog("[ splash screen ] set_available_localizations");
    language().set_available_localizations(languages, languages);
}

bool compare_platfrom()
{
    std::string name = framework().device().platform_name;
    // std::tolower takes values in the range of unsigned char, so a char that may be negative is
    // converted first. iOS becomes ios and matches.
    std::ranges::transform(
        name, name.begin(), [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return name == "ios";
}

bool compare_version()
{
    const std::string& version = framework().device().platform_version;
    if (version.empty()) {
        conlog("[ splash screen ] split: invalid input data");
        return false;
    }
    const std::vector<std::string> numbers = version_numbers(version);
    if (numbers.empty())
        return false;
    // to_integer has a value here, because version_numbers kept only the parts it can read. 7.9
    // fails on its first number, while 8, 8.0 and 10.2 pass; a version without a second number is
    // accepted.
    if (*to_integer(numbers[0]) < least_major_version)
        return false;
    return numbers.size() < 2 || *to_integer(numbers[1]) >= 0;
}

} // namespace city
