/*
 * Runs the rating window from its platform layout to the sent or dismissed rating. The layout is
 * loaded first, and the later setup steps only change or add to the widgets that it brings. The
 * chosen star is kept in rate, where 0 means none yet: a star press writes it and redraws the row,
 * and sending reads it. Opening, closing and sending each report a statistics event, and both ways
 * out destroy the window through its host.
 */
#include "announcements/fake_rating_app_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/browser.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/statistics.h"
#include "engine/platform/strings.h"
#include "engine/ui/layouts.h"

namespace city::announcements {
namespace {

constexpr double non_hdpi_height = 44;
constexpr int feedback_rating = 4; ///< From here on, a rating in the group "work" goes on to the feedback page.
constexpr rgba android_pressed_label = rgba::from_bytes(255, 255, 255, 255);
constexpr rgba android_label = rgba::from_bytes(66, 133, 244, 255);

// One widget's replacement images for the look without blur. An empty pressed_image means that the
// widget has no pressed state to replace.
struct unblurred_image {
    std::string_view tag;
    std::string_view image;
    std::string_view pressed_image;
};

constexpr std::array unblurred_images = {
    unblurred_image{"top_fake_rate_bg", "rate_top_without_blure", ""},
    unblurred_image{"middle_fake_rate_bg", "rate_middle_without_blure", ""},
    unblurred_image{"not_now", "rate_bottom_without_blure", "rate_bottom_press_without_blure"},
    unblurred_image{"cancel_btn", "rate_bottom_l_without_blure", "rate_bottom_l_press_without_blure"},
    unblurred_image{"send_btn", "rate_bottom_r_without_blure", "rate_bottom_r_press_without_blure"},
};

// An exact match, while the other platforms are recognised by a piece of their code.
bool is_qt(std::string_view platform_code)
{
    return platform_code == "desktop_qt";
}

} // namespace

// The first matching branch wins, so the order counts: a code that contains both "windows" and
// "android" gets "wstore_". The desktop Qt build borrows the iOS resources, and a code that
// matches nothing becomes its own prefix, as "web" with "star" gives "web_star". An empty name
// gives the bare prefix, which non_blur_redesign compares.
std::string get_platform_prefix(std::string_view platform_code, std::string_view name)
{
    const auto has = [platform_code](std::string_view piece) { return contains_text(platform_code, piece); };
    std::string prefix;
    if (is_qt(platform_code))
        prefix = "ios_";
    else if (has("wstore") || has("wphone") || has("windows"))
        prefix = "wstore_";
    else if (has("android"))
        prefix = "android_";
    else if (has("ios"))
        prefix = "ios_";
    else
        prefix = fmt::format("{}_", platform_code);
    return prefix + std::string(name);
}

fake_rating_app_dlg::fake_rating_app_dlg() : m_platform_code(framework().backend_connection().get_platform_code()) {}

// The suffixes go on before the prefix and in a fixed order: "star" on an Android tablet with a
// high density screen becomes "android_star_ipad@2x". iOS and Qt tablets get no "_ipad".
std::string fake_rating_app_dlg::get_device_texture_name(std::string_view name) const
{
    const device_info& device = framework().device();
    std::string result(name);
    if (device.is_tablet && !is_qt(m_platform_code) && !contains_text(m_platform_code, "ios"))
        result += "_ipad";
    if (device.hdpi)
        result += "@2x";
    return get_platform_prefix(m_platform_code, result);
}

void fake_rating_app_dlg::on_init_dialog()
{
    // Everything below looks widgets up by tag, so the layout has to be loaded before any of it.
    load_content(get_platform_prefix(m_platform_code, module_name()));
    host().center_dialog();
    non_hdpi_compensator();
    platform_override();
    non_blur_redesign();
    create_stars();
    bind_buttons();
    setup_android_style();
    basic_statistic_func("open");
}

void fake_rating_app_dlg::non_hdpi_compensator() const
{
    const device_info& device = framework().device();
    // Only a device that is neither a tablet nor high density goes on. It gets the fixed height
    // for the lower strips and their buttons, while their positions and widths stay as laid out.
    if (device.is_tablet || device.hdpi)
        return;
    for (const auto tag : {"middle_fake_rate_bg", "bottom_fake_rate_bg", "not_now", "cancel_btn", "send_btn"})
        ui_utils::update_rect(view(), tag, [](rectangle& rect) { rect.height = non_hdpi_height; });
}

void fake_rating_app_dlg::platform_override() const
{
    const auto has = [this](std::string_view piece) { return contains_text(m_platform_code, piece); };
    if (has("samsung"))
        child("prompt_label").set_caption(tr("*CommonRateActionHintLabelSamsung", "test_prompt"));
    else if (has("amazon"))
        child("prompt_label").set_caption(tr("*CommonRateActionHintLabelAmazon", "test_prompt"));

    // The icon is chosen apart from the prompt above, so one code can change both. "mirdo" is
    // tested first and wins over "hd" when a code contains both.
    if (has("mirdo"))
        child("launcher_icon").set_image_name(get_device_texture_name("mirdo_app_icon"));
    else if (has("hd"))
        child("launcher_icon").set_image_name(get_device_texture_name("hd_app_icon_ipad"));
}

void fake_rating_app_dlg::non_blur_redesign() const
{
    // The comparison is with the prefix, not the code, so desktop Qt, which also maps to "ios_",
    // gets the plain images too.
    if (framework().platform().blur_enable || get_platform_prefix(m_platform_code, "") != "ios_")
        return;
    for (const unblurred_image& each : unblurred_images) {
        const widget image = child(each.tag);
        image.set_image_name(each.image);
        // The two backgrounds have no pressed image in the table and are left as they are.
        if (!each.pressed_image.empty())
            image.set_pressed_image(each.pressed_image);
    }
    child("top_delimeter").show();
    child("bottom_delimeter").show();
}

void fake_rating_app_dlg::create_stars()
{
    // Without the frame there are no stars, but the buttons still close the window.
    const widget frame = find_child("fake_stars_frame");
    if (!frame) {
        errlog("[fake_rating_app_dlg] no fake_stars_frame in the layout");
        return;
    }
    const std::string star_layout = get_platform_prefix(m_platform_code, "star_widget");
    for (int number = 1; number <= stars_count; ++number) {
        const widget star = frame.create_child(rectangle{});
        // The star starts as an empty container that the platform's layout fills, so its rectangle
        // is read only after this call.
        framework().json_ui_manager().build_from_resource(star_layout, star);
        const widget button = star.child("star_i");
        // Each copy of the layout brings the same tag "star_i". The new tags "star_1" to "star_5"
        // let on_star_pressed find every star by its number.
        button.set_tag(fmt::format("star_{}", number));
        const rectangle rect = star.rect();
        // Stars stand side by side with a fixed gap: at a width of 40 the third one is placed at 2
        // * (20 + 40) = 120. The height comes from the layout.
        star.set_position({(number - 1) * (star_delta_width + rect.width), rect.y});
        button.set_action([this, number] { on_star_pressed(number); });
    }
}

void fake_rating_app_dlg::bind_buttons()
{
    child("not_now").set_action([this] { close_without_rating(); });
    child("cancel_btn").set_action([this] { close_without_rating(); });
    child("send_btn").set_action([this] { send_rating(); });
}

void fake_rating_app_dlg::setup_android_style() const
{
    if (!contains_text(m_platform_code, "android"))
        return;
    // The captions are widgets apart from their buttons, so a press has to recolour them by hand.
    // The label is captured by value, because the loop variable is gone by the time a button is
    // touched.
    for (const auto& [button_tag, label_tag] : {std::pair{"not_now", "not_now_label"},
             std::pair{"cancel_btn", "cancel_label"}, std::pair{"send_btn", "send_label"}}) {
        const widget label = child(label_tag);
        child(button_tag)
            .set_touch_action([label] { label.set_color(android_pressed_label); })
            .set_release_action([label] { label.set_color(android_label); });
    }
}

void fake_rating_app_dlg::on_star_pressed(int number)
{
    // Only the first choice swaps the single button for the pair. Stars are numbered from 1, so a
    // press never puts rate back to 0, and later presses only change the number.
    if (rate == 0) {
        child("double_button_frame").show();
        child("not_now").hide();
        child("bottom_fake_rate_bg").hide();
    }
    rate = number;
    // The whole row is redrawn, so a lower choice also empties stars: going from 5 to 3 leaves
    // stars 1 to 3 full and turns 4 and 5 to "empty_star".
    for (int star = 1; star <= stars_count; ++star)
        child(fmt::format("star_{}", star))
            .set_texture_name(get_device_texture_name(star <= rate ? "star" : "empty_star"));
}

void fake_rating_app_dlg::close_without_rating()
{
    // Nothing is written to the preferences here, so "fake_rate_sended" is set only by a rating
    // that was sent.
    basic_statistic_func("close");
    host().delay_destroy_dialog();
}

void fake_rating_app_dlg::send_rating()
{
    // Without a chosen star nothing is reported or saved, and the window stays open.
    if (rate <= 0)
        return;
    conlog("[fake_rating_app_dlg] rating {}", rate);
    basic_statistic_func("complete", rate);
    framework().preferences().set_bool("rate", "fake_rate_sended", true);
    // A 5 in the group "work" opens the feedback page, while a 3 there, or a 5 in another group,
    // just closes the window. The flag above is saved for every rating, low ones included.
    if (rate >= feedback_rating && group == "work")
        go_to_feedback_page();
    host().delay_destroy_dialog();
}

// Without an event item the window works the same but reports nothing. "data" is added only when
// the item has a text that is not empty, and "value" only when a rating is passed, which
// send_rating alone does.
void fake_rating_app_dlg::basic_statistic_func(std::string_view action, std::optional<int> rating) const
{
    if (!event_item)
        return;
    statistics_service::arguments args{{"subtype1", "window"}, {"subtype2", "game_rating"}, {"subtype3", action}};
    if (event_item->data && !event_item->data->empty())
        args.emplace_back("data", *event_item->data);
    if (rating)
        args.emplace_back("value", *rating);
    framework().statistics().send_custom_event(framework().networks().get_user_id(), event_item->n, args);
}

} // namespace city::announcements
