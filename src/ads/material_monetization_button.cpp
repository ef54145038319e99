/*
 * Decides whether a material's row offers a video, draws the row and handles the video's end. A
 * refresh first runs the checks, then shows either the button or a countdown, and the end of the
 * countdown leads to a new refresh. A tap sets the controller's lock and starts the video. Its
 * callbacks refresh the parent dialog, after a flight of the material if one can be played, and
 * that refresh releases the lock while the buildsite is still of the type seen by the checks.
 */
#include "ads/material_monetization_button.h"

#include "ads/ad_monetization_manager.h"
#include "ads/apply_materials_with_event_cmd.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/scene/upgrade_rules.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::ads {
namespace {

constexpr double flight_size = 70;

/// Whether a material may be given for a video: "monetization_material" of its type.
struct monetization_material_flag {
    explicit monetization_material_flag(json_view source) : is_set(source["monetization_material"].flag()) {}

    bool is_set;
};

amount total_of(const item_amounts& amounts)
{
    // Negative entries count as 0 and so can't cancel another material's units: 5 and -2 total 5.
    amount total = 0;
    for (const auto& [material, units] : amounts)
        total += std::max<amount>(units, 0);
    return total;
}

/// From now on an unavailable video shows a greyed button, where the dialog knows that state.
void ask_for_greyed_buttons(material_controller& controller)
{
    // The flag is optional, and only a controller that already holds a value is changed. One
    // without a value stays empty, which decide reads as false, so it refuses the row instead of
    // greying its button.
    if (controller.show_disabled_monetization_button)
        controller.show_disabled_monetization_button = true;
}

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("monetization", "[material_monetization_button] {}", fmt::format(format, std::forward<Args>(args)...));
}

} // namespace

void material_monetization_button::set_content()
{
    m_parent_tag = parent_dialog_tag;
    load_content("material_monetization_button");
    // Hidden before the decision, because update_content leaves the view untouched when decide
    // refuses the row.
    view().hide();
    update_content();
}

const game_object* material_monetization_button::buildsite() const
{
    // Looked up by id at each call, so the result is null once no object has that id.
    return find_object(object);
}

void material_monetization_button::update_content()
{
    amount material_count = 0;
    double cooldown = 0;
    bool is_video_available = false;
    if (!decide(material_count, cooldown, is_video_available))
        return;
    view().show();
    // The row's tag names its material once, however often the row is decided.
    if (const std::string suffix = "_" + m_material; !view().tag().ends_with(suffix))
        view().set_tag(view().tag() + suffix);
    // Not null here: decide has just refused a row without a buildsite.
    const game_object* site = buildsite();
    // If the site lacks 2 units and the video gives 3, one is left for the storage and a second
    // flight is played for it. If it lacks 3 or more, the row's flight is the only one.
    m_flies_to_storage = material_units_lacking(*site, m_material) < material_count;
    // Zero means that the next video may start now; decide has already refused a negative
    // cooldown.
    if (cooldown == 0)
        show_ready(material_count, is_video_available);
    else
        show_countdown(cooldown);
}

void material_monetization_button::notify_callback(const notification& event)
{
    // A refusal, a command run again or an outside change may move the level from which videos give materials: the
    // row decides again whether it offers one.
    if (!event.is(events::country_level_changed) || !view())
        return;
    // Without this a row that is now refused would stay on screen, since update_content returns
    // early for it.
    view().hide();
    update_content();
}

// Makes the checks in turn and stops at the first refusal. The references count only when the
// result is true, since a later check can still refuse after material_count or cooldown is set. It
// also stores m_material and m_buildsite_type, which the drawing, the video and the parent's
// refresh rely on.
bool material_monetization_button::decide(amount& material_count, double& cooldown, bool& is_video_available)
{
    if (game().get_country_owner() != vorn_country_owner_me) {
        log("monetization is not available on friend field");
        return false;
    }
    if (contains(m_excluded_rooms, game().room_id)) {
        log("monetization is not available for room:{}", game().room_id);
        return false;
    }
    const game_object* site = buildsite();
    if (!shop_item || !site) {
        errlog("{}", !shop_item ? "shop_item is nil" : "object is nil");
        return false;
    }
    if (!shop_item->get_buy_error().empty()) {
        log("buy error");
        return false;
    }
    m_material = shop_item->object_type;
    // Kept for update_parent_dialog, which compares it with the object's type after the video to
    // notice that the buildsite has become something else.
    m_buildsite_type = site->info().type_id;
    const object_info* info = find_info(m_material);
    if (!info) {
        errlog("can't get info for shop item \"{}\"", m_material);
        return false;
    }
    if (!info->facet<monetization_material_flag>().is_set || contains(m_excluded_materials, m_material)) {
        log("skip material: {}", m_material);
        return false;
    }
    if (material_units_lacking(*site, m_material) <= 0) {
        log("material {} is full for object", m_material);
        return false;
    }
    ad_monetization_manager* manager = get_ad_monetization_manager();
    if (!manager) {
        errlog("monetization_manager is nil");
        return false;
    }
    const ad_mechanic_info* config = manager->get_mechanic_config(buildsites);
    if (!config || !config->material_count) {
        errlog("mechanic_config is nil");
        return false;
    }
    material_count = *config->material_count;
    if (!manager->can_show_ad_for_mechanic(buildsites)) {
        log("monetization is not available for mechanic: {}", buildsites);
        return false;
    }
    // From milliseconds to seconds, the unit of the server time that the countdown is added to:
    // 90000 becomes 90.
    cooldown = static_cast<double>(manager->get_cooldown_for_mechanic(buildsites)) / ms_per_second;
    if (cooldown < 0) {
        log("cooldown is not available for mechanic: {}", buildsites);
        return false;
    }
    is_video_available = manager->is_available_video(buildsites);
    // A missing video matters only once the cooldown is over. While 40 seconds are left, the row
    // shows the countdown whether or not a video is ready; at 0 it needs a controller that allows
    // greyed buttons.
    if (!is_video_available && cooldown == 0) {
        errlog("video is not available");
        if (!controller || !controller->show_disabled_monetization_button.value_or(false))
            return false;
    }
    return true;
}

void material_monetization_button::show_ready(amount material_count, bool is_video_available)
{
    const widget button = child("ad_button").show();
    if (is_video_available) {
        // An inactive button still answers a tap: it opens the dialog for the water or power that
        // the city lacks.
        button.set_active(can_apply_material(material_count))
            .set_action([this] { do_show_video(); })
            .set_unactive_action([this] { show_notenough_dialogs(); });
    } else {
        // Both actions are replaced with empty ones, because the same widget may still hold those
        // of an earlier ready state.
        button.set_active(false).set_action([] {}).set_unactive_action([] {});
    }
    child("ad_cooldown_timer").hide();
    child("ad_button_label")
        .set_caption(replace_fields(tr("*CityResearchLaunchRewardFormat", "+{value}"), {{"value", material_count}}));
    // Created once and kept over later refreshes, since show_barn_update_animation asks this
    // object whether its flight has started.
    if (!m_animation) {
        m_animation.emplace();
        m_animation_params.close_window = false;
        m_animation_params.disable_button = false;
        m_animation_params.disable_dialog = false;
        m_animation_params.time_coef = 1.5;
    }
}

void material_monetization_button::show_countdown(double cooldown)
{
    child("ad_button").hide().set_action([] {});
    // The end is stored as a moment of server time, so late or missed ticks add no error: 90
    // seconds at time 1000 end at 1090, and a refresh at 1030 shows 60.
    m_countdown_end = cooldown + static_cast<double>(game().get_server_time_sec());
    // Fills the label before the timer is shown, so that no old value appears.
    refresh_countdown();
    child("ad_cooldown_timer").show();
}

void material_monetization_button::on_timer(millis tick)
{
    if (m_refresh.is_due(tick))
        refresh_countdown();
}

void material_monetization_button::refresh_countdown()
{
    // Zero stands for no running countdown.
    if (m_countdown_end <= 0)
        return;
    const double left = m_countdown_end - static_cast<double>(game().get_server_time_sec());
    if (left > 0)
        return void(child("timer_label").set_time(left));
    // Cleared before the new decision. Otherwise a ready or refused row would be decided again at
    // every refresh, while a row that still has a cooldown gets a new end from show_countdown.
    m_countdown_end = 0;
    update_content();
}

// The upgrade rules answer what is lacking, so their results are negated. Without a site or a
// known product the default members remain, all true, and the button stays active.
material_monetization_button::supply material_monetization_button::produced_building_supply() const
{
    const game_object* site = buildsite();
    const object_info* produced = site ? find_info(site->info().produce) : nullptr;
    // A buildsite that makes no known building asks nothing of the city.
    if (!produced)
        return {};
    // As the buildsite's finish refuses it.
    return {!upgrade_lacks_water(site->info(), *produced), !upgrade_lacks_power(site->info(), *produced),
        !upgrade_is_locked(site->scripting_object(), *produced)};
}

bool material_monetization_button::can_apply_material(amount material_count) const
{
    const supply enough = produced_building_supply();
    if (enough.has_water && enough.has_power && enough.is_open)
        return true;
    // A missing site doesn't get this far, because its supply is all true and has returned above.
    const game_object* site = buildsite();
    const amount all_missing = total_of(site->info().materials) - total_of(site->applied_materials);
    const amount row_missing = material_units_lacking(*site, m_material);
    // Refuses only a video that would complete the site: its units cover all that is missing, and
    // all of that is this row's material. With 2 bricks missing, nothing else and 3 units given,
    // the result is false. With 1 glass missing too, the totals are 3 and 2, so the bricks may
    // still be given.
    return !(all_missing <= material_count && all_missing == row_missing);
}

// Water goes before power, so one dialog opens even if both are lacking. A building that is only
// not open yet opens none.
void material_monetization_button::show_notenough_dialogs() const
{
    const supply enough = produced_building_supply();
    if (!enough.has_water)
        city_notenough_dialogs::show_not_enough_water_dialog();
    else if (!enough.has_power)
        city_notenough_dialogs::show_not_enough_energy_dialog();
}

void material_monetization_button::do_show_video()
{
    // Dropped at once, so that a second tap on this button can't start another show.
    child("ad_button").set_action([] {});
    if (!controller)
        return;
    if (controller->lock_action_buttons)
        return log("skip do_show_video, action is locked");
    // The lock lives in the controller, not in this row, and stays set until update_parent_dialog
    // releases it.
    controller->lock_action_buttons = true;
    ad_monetization_manager* manager = get_ad_monetization_manager();
    if (!manager)
        return;

    ad_show_args args;
    args.item_id = object;
    args.material_name = m_material;
    args.widget_tag = view().tag();
    // The tag is captured by value, because args is moved into show_ad and the flight needs the
    // tag as its target afterwards.
    args.complete_callback = guard([this, tag = args.widget_tag](const std::string& provider_type) {
        // The network arrives as a number in text; text that doesn't begin with a number gives 0.
        const ad_network network = static_cast<ad_network>(std::atoi(provider_type.c_str()));
        // A flight refreshes the dialog when it ends; without one the refresh is due now.
        if (!show_barn_update_animation(network, tag))
            update_parent_dialog();
    });
    args.error_callback = guard([this] {
        errlog("error callback in show_ad");
        if (ad_monetization_manager* errored = get_ad_monetization_manager())
            errored->show_error_window(buildsites);
        // Set before the dialog is refreshed, because decide reads the flag to choose between a
        // greyed button and none.
        ask_for_greyed_buttons(*controller);
        update_parent_dialog();
    });
    args.skipped_callback = guard([this] {
        ask_for_greyed_buttons(*controller);
        update_parent_dialog();
    });
    args.mechanic_name = buildsites;
    manager->show_ad(std::move(args));
}

// True means that a flight is under way and its callback will refresh the dialog. False leaves the
// refresh to the caller, as when the row's widget is no longer on the desktop.
bool material_monetization_button::show_barn_update_animation(ad_network provider_type, const std::string& widget_tag)
{
    // A second completion during a started flight neither restarts it nor refreshes early.
    if (m_animation && m_animation->animation_started())
        return true;
    if (widget_tag.empty() || !desktop().find_child(widget_tag) || !m_animation)
        return false;
    const rectangle screen = desktop().screen_rect();
    const bool from_left = provider_type == vorn_ads_provider_type_facebook_audience && framework().device().is_phone;
    // A square in a bottom corner, the right one except for one network on phones: on a screen of
    // 1000 by 600 it starts at 930, 530.
    const rectangle start{
        from_left ? 0 : screen.width - flight_size, screen.height - flight_size, flight_size, flight_size};

    if (const widget artifacts = desktop().find_child("artifacts_widget"))
        artifacts.raise();
    barn_animator_params into_row = m_animation_params;
    into_row.animation_type = animation_e::roll_out;
    into_row.target_tag = widget_tag;
    into_row.need_raise = false;
    // Only the row's flight carries the callback, so two flights still cause a single refresh.
    into_row.callback = guard([this] { update_parent_dialog(); });
    m_animation->set_rewards_data({m_material}, {start});
    m_animation->show_barn_update_animation(into_row, view());

    if (m_flies_to_storage) {
        barn_animator_params into_storage = m_animation_params;
        into_storage.animation_type = animation_e::roll_out;
        into_storage.target_tag.clear();
        into_storage.need_raise = true;
        // A separate animator, as m_animation holds the row's flight. The empty target tag keeps
        // this one from going to the row.
        city_barn_animation_impl storage_flight;
        storage_flight.set_rewards_data({m_material}, {start});
        storage_flight.show_barn_update_animation(into_storage, view());
    }
    return true;
}

void material_monetization_button::update_parent_dialog() const
{
    // Falls back to the dialog's general name when no dialog is found under the parent tag.
    auto* host = framework().windows().find_module<material_dlg>(m_parent_tag);
    if (!host)
        host = framework().windows().find_module<material_dlg>(material_dlg_name);
    if (!host)
        return;
    // Copied before the refresh, because on_destroy clears the member; if the refresh destroys
    // this row, the lock can still be released.
    material_controller* shared = controller;
    if (object != 0) {
        const game_object* found = find_object(object);
        // Another type under the same id means that the buildsite is finished and its building has
        // taken its place.
        if (found && found->info().type_id != m_buildsite_type) {
            if (found->scripting_object().is_passive())
                return host->update_dialog();
            // The id is kept instead of the pointer and looked up again below, since the redraw
            // and the closing of windows come in between.
            const object_id built = found->id();
            host->fill_items_and_redraw();
            framework().windows().close_all_modals();
            if (const game_object* building = find_object(built))
                framework().scene_view().focus_on_object(*building, true);
            return;
        }
    }
    host->update_dialog();
    if (shared)
        shared->lock_action_buttons = false;
}

void material_monetization_button::on_destroy()
{
    log("on_destroy");
    controller = nullptr;
    // With 0 here a later update_parent_dialog skips the comparison of types and just updates the
    // dialog.
    object = 0;
}

} // namespace city::ads
