/*
 * Shows a bubble over a scene object that offers a video, and flies the reward from that object
 * after the video is watched. The cloud supplies the bubble's place and the callback that starts
 * the flight; the bubble plays its opening, starts the video and reacts to its end. The bubble
 * reaches the cloud, and through it the manager, by way of its object, so either can be null.
 * Closing works by dropping the scene's selection, and the ad mechanics are resumed after it. The
 * animator and its parameters are one component shared by the clouds.
 */
#include "ads/monetization_cloud.h"

#include "ads/ad_monetization_manager.h"
#include "core/math_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"

namespace city::ads {
namespace {

// Serves as the bubble's type and script name and as the content that set_content loads, so these
// change together.
constexpr std::string_view bubble_name = "monetization_cloud_bubble";
constexpr double low_zoom = 0.25;
constexpr double high_zoom = 1;
constexpr vector2 start_size{100, 100};

struct zoomed_offset {
    vector2 at_low_zoom;
    vector2 at_high_zoom;
};

/// By device class, from 1.
constexpr zoomed_offset bubble_offsets[] = {
    {{-20, 0}, {-20, 0}},
    {{-21, 0}, {-21, 0}},
    {{-15, 0}, {-15, 0}},
    {{-16, 0}, {-16, 0}},
};

double zoomed(double at_low, double at_high, double coef)
{
    // Only the change from the low end is rounded, and downwards: from -20 to -30 at 0.25 the
    // change of -2.5 becomes -3 and the result is -23.
    return at_low + std::floor((at_high - at_low) * coef);
}

/// Where a pseudo item lands, and how it flies.
void aim(barn_animator_params& params, const object_info& reward)
{
    // Both values are set anew each time, because the parameters are shared and still hold those
    // of the last reward. An item that is not pseudo flies with these defaults.
    params.animation_type = animation_e::roll_out;
    params.target_tag.clear();
    if (!reward.is_pseudo)
        return;
    // A pseudo item with none of the names below keeps the drop and has no target.
    params.animation_type = animation_e::drop_down;
    if (reward.type_name == "exp")
        params.target_tag = hud_tags::experience;
    else if (reward.type_name == "coins")
        params.target_tag = hud_tags::coins;
    else if (reward.type_name == "gold")
        params.target_tag = hud_tags::gold;
    else if (reward.type_name == "auto") {
        // This one lands on the storage button, so it goes back to the roll-out that ordinary
        // items use.
        params.target_tag = "storage_button";
        params.animation_type = animation_e::roll_out;
    }
}

} // namespace

// The status is ignored: each one gets the same picture, which varies only with the device.
std::string monetization_cloud::get_status_image_path(int)
{
    return hdpi_texture_name(ui_utils::get_device_texture_name("ad_monetization_bubble_bucks"));
}

int monetization_cloud::get_offset_id()
{
    const bool is_tablet = framework().device().is_tablet;
    const bool is_dense = framework().device().hdpi;
    // A phone gives 1, a dense phone 2, a tablet 3 and a dense tablet 4. The table of offsets
    // needs a row for each of them, as it is indexed with this number less 1.
    return (is_tablet ? 3 : 1) + (is_dense ? 1 : 0);
}

bool monetization_cloud::fill_bubble_content(bubble_descriptor& bubble)
{
    ad_monetization* ads = find_ad_monetization();
    // The descriptor is left as it came when the processor's flag refuses the bubble.
    if (ads && ads->processor().show_all_bubble)
        return false;
    const zoomed_offset& offsets = bubble_offsets[get_offset_id() - 1];
    // Zoom 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1. Both ends of each row in the table are
    // equal at present, so the zoom doesn't move the bubble until they differ.
    const double coef = std::abs((framework().scene_view().get_zoom() - low_zoom) / (high_zoom - low_zoom));
    vector2 offset{zoomed(offsets.at_low_zoom.x, offsets.at_high_zoom.x, coef),
        zoomed(offsets.at_low_zoom.y, offsets.at_high_zoom.y, coef)};
    // This amounts to dividing the offset by the scale: at 0.5 an offset of -20 becomes -40. Above
    // 1 it stays as it is.
    if (const double scale = framework().device().scale; scale <= 1)
        offset = offset + offset * ((1 - scale) / scale);
    bubble.offset = offset;
    bubble.use_offset = true;
    bubble.lua_script_name = bubble_name;
    bubble.type = bubble_name;
    return true;
}

void monetization_cloud::init_barn_animator()
{
    auto& shared = framework().component<monetization_cloud_animator>();
    // The first cloud to need the animator creates it; later calls must not replace it, as a
    // flight may be using it.
    if (shared.animation)
        return;
    shared.animation.emplace();
    shared.params.require_dialog = false;
    shared.params.time_coef = 1.5;
}

callback monetization_cloud::get_video_click_succes_callback()
{
    return guard([this] { on_video_click_succes_callback(); });
}

void monetization_cloud::on_video_click_succes_callback()
{
    vrblog("monetization", "[ monetization_cloud ] on_video_click_succes_callback");
    // Has to come before the flight below, which dereferences the shared animator without a check.
    init_barn_animator();
    const game_object& cloud = native();
    // Half the size added to the position gives the middle of the object on the field, which is
    // then converted to the screen.
    const vector2 centre =
        framework().scene_view().field_to_screen(cloud.position + cloud.info().size / 2, vorn_coord_convert_mode::select);
    const rectangle start{centre.x, centre.y, start_size.x, start_size.y};

    const ad_monetization_manager* manager = get_ad_monetization_manager();
    const ad_mechanic_info* config = manager ? manager->get_mechanic_config(bubbles) : nullptr;
    if (!config || config->get_rewards().empty())
        return;
    // More rewards than one are only logged, and the flight shows the first.
    if (config->get_rewards().size() > 1)
        conlog("Oops, too much rewards");
    const object_info* reward =
        framework().object_factory().get_surrogate_object_info_by_type_name(config->get_rewards().front().type_name);
    if (!reward)
        return;
    auto& shared = framework().component<monetization_cloud_animator>();
    // Sets the target and the kind of flight in the shared parameters, so it must precede the call
    // that passes them on.
    aim(shared.params, *reward);
    shared.animation->set_rewards_data({reward->type_name}, {start});
    shared.animation->show_barn_update_animation(shared.params, desktop());
}

ad_monetization_manager* monetization_cloud::get_ad_monetization_manager() const
{
    if (!find_ad_monetization()) {
        conlog("get_ad_monetization_manager ad_monetization is nil");
        return nullptr;
    }
    // The qualified name picks the function of the namespace; without it the method would call
    // itself.
    ad_monetization_manager* manager = ads::get_ad_monetization_manager();
    if (!manager)
        conlog("get_ad_monetization_manager ad_monetization_scripting is nil");
    return manager;
}

monetization_cloud* monetization_cloud_bubble::cloud() const
{
    game_object* object = get_object();
    // The cast gives null for an object whose script is of another kind, so callers test the
    // result.
    return object ? dynamic_cast<monetization_cloud*>(&object->scripting_object()) : nullptr;
}

ad_monetization_manager* monetization_cloud_bubble::manager() const
{
    const monetization_cloud* shown = cloud();
    return shown ? shown->get_ad_monetization_manager() : nullptr;
}

void monetization_cloud_bubble::set_content()
{
    m_watched = false;
    m_failed_or_skipped = false;
    load_content(bubble_name);
    const game_object* object = get_object();
    if (!object)
        return errlog("[monetization_cloud_bubble] error: object is nil");
    view().set_action([this] { close_bubble(); });

    const widget caption = child("caption");
    // The caption that came with the content is used as the key of its own translation.
    caption.set_caption(tr(caption.caption(), "Watch the video and take reward!"));
    const rectangle rect = view().rect();
    // The opening starts as a square and grows to the full width: a bubble of 300 by 80 goes from
    // 80 to 300. Both are taken here, before on_timer sets any width.
    m_start_width = rect.height;
    m_end_width = rect.width;
    framework().sound().play_sample("lost_island_clicker_bubble_cloud_open");
    child("video_btn").set_action([this] { do_video_pick(); });
    if (ad_monetization_manager* ads_manager = manager())
        ads_manager->on_show_mechainc_for_user(bubbles);
}

void monetization_cloud_bubble::on_timer(millis tick)
{
    // The first tick has no earlier one to measure from and moves nothing.
    const double step = m_previous_tick ? to_seconds(tick - *m_previous_tick) : 0;
    m_previous_tick = tick;
    if (!m_is_opening)
        return;
    // Capped so that a long frame can't carry the opening past its end.
    m_elapsed = std::min(m_elapsed + step, opening_seconds);
    // Cleared before the drawing below, so this last pass still draws the final state and then
    // sets the view's own width once.
    if (m_elapsed >= opening_seconds)
        m_is_opening = false;
    const double width = math_utils::ease_in_out(m_end_width, m_start_width, m_elapsed / opening_seconds);
    child("background").set_rect({0, 0, width, view().rect().height});
    // The button and the caption stay invisible until the last fade_seconds, then rise to 1. If
    // the opening took 1 second and the fade 0.2, the value at 0.9 would be 0.5.
    const double alpha = std::max(0.0, (m_elapsed - (opening_seconds - fade_seconds)) / fade_seconds);
    child("video_btn").set_alpha(alpha);
    child("caption").set_alpha(alpha);
    if (!m_is_opening)
        view().set_width(m_end_width);
}

void monetization_cloud_bubble::do_video_pick()
{
    conlog("[monetization_cloud_bubble]:do_video_pick click on video button");
    const widget button = child("video_btn");
    // Removed first, so that further taps can't start a second show.
    button.set_action({});
    // With its normal picture as the pressed one, the button no longer changes when touched.
    button.set_pressed_image(button.image_name());
    ad_monetization_manager* ads_manager = manager();
    const game_object* object = get_object();
    if (!ads_manager || !object)
        return;

    ad_show_args args;
    args.item_id = object->id();
    args.mechanic_name = bubbles;
    args.complete_callback = guard([this](const std::string&) { on_complete(); });
    args.error_callback = guard([this] { on_error(); });
    args.skipped_callback = guard([this] { on_skip(); });
    ads_manager->show_ad(std::move(args));
}

void monetization_cloud_bubble::on_complete()
{
    m_watched = true;
    if (m_is_opening) {
        conlog("[monetization_cloud_bubble]:do_cloud_pick skip cloud_click, animation is running");
        return;
    }
    // Comes before close_bubble, because the cloud is reached through the bubble's object and
    // closing drops the selection that holds the bubble.
    if (monetization_cloud* shown = cloud())
        call_if_set(shown->get_video_click_succes_callback());
    framework().sound().play_sample("lost_island_clicker_bubble_cloud_click");
    close_bubble();
    resume_ad_mechanics();
}

void monetization_cloud_bubble::on_error()
{
    m_failed_or_skipped = true;
    close_bubble();
    if (ad_monetization_manager* ads_manager = manager())
        ads_manager->show_error_window(bubbles);
    resume_ad_mechanics();
}

void monetization_cloud_bubble::on_skip()
{
    // A skipped video closes the bubble without the error window that on_error shows.
    m_failed_or_skipped = true;
    close_bubble();
    resume_ad_mechanics();
}

void monetization_cloud_bubble::close_bubble() const
{
    // The selection goes with the bubble, and so does this module.
    framework().scene_view().reset_selected_object();
}

void monetization_cloud_bubble::resume_ad_mechanics()
{
    // Goes through the ad service and reads no member of the bubble, as the callers have closed it
    // by now.
    if (ad_monetization* ads = find_ad_monetization())
        ads->processor().resume_ad_mechanics();
}

} // namespace city::ads
