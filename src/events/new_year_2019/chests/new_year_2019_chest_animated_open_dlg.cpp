/*
 * Plays the opening of a reward chest in a dialog, then sends the reward flying to a HUD button.
 * The dialog's start checks the parameters, picks the chest's pictures and builds one animation
 * sequence whose timed steps call the other methods in turn. While that sequence runs up to its
 * finishing step, m_is_animated makes pick-up presses and end requests refuse. After that the
 * player's press starts the flight, or the sequence itself does so for a store purchase. A second
 * way in checks the gold, asks the opener through a callback and, on success, replays the same
 * sequence.
 */
#include "events/new_year_2019/chests/new_year_2019_chest_animated_open_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/particles.h"
#include "engine/ui/window.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr std::string_view log_prefix = "[new_year_2019_chest_animated_open_dlg:";
constexpr int cap_frames = 10;
constexpr double frame_time = 0.04;
/// From the last lid frame: the reward, then the glow, then the count and name, then the end.
constexpr double reward_delay = 0.04;
constexpr double glow_delay = 0.2 + 0.3 / 2;
constexpr double label_delay = 4 * frame_time;
constexpr double end_delay = 0.4;
constexpr double store_pick_up_delay = 1;
constexpr double store_put_back_delay = 1;
constexpr vector2 reward_rest_offset{0, -5};

struct device_values {
    vector2 reward_start_offset;
    vector2 emitter_position;
    std::string_view sparkle_file;
};

// The tables are static, so a caller may keep the returned reference, as start_sparkles does.
const device_values& values()
{
    static constexpr device_values phone{{0, 8}, {120, 65}, "lost_island_cave_chest_star_particle.pex"};
    static constexpr device_values tablet{{0, 14}, {155, 85}, "lost_island_cave_chest_star_particle_ipad.pex"};
    return framework().device().is_tablet ? tablet : phone;
}

// The point is relative to the widget itself, which is what set_anchor needs to scale or turn a
// picture about its middle.
vector2 centre_of(const widget& target)
{
    const rectangle rect = target.rect();
    return {rect.width / 2, rect.height / 2};
}

vector2 screen_centre_of(const widget& target)
{
    const rectangle rect = target.screen_rect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

/// Eases out past the end and back, as a short overshoot.
double back_out(double t)
{
    // With these constants the curve gives 0 at t = 0 and 1 at t = 1, and peaks near 1.1 at t =
    // 0.58. For a move from 8 to -5 that means passing the end to about -6.3 before settling.
    constexpr double c1 = 1.70158;
    constexpr double c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}

} // namespace

void new_year_2019_chest_animated_open_dlg::on_init_dialog()
{
    // All three values are needed, and the log names just the first one missing. Returning here
    // also lets later steps read item_count without checking it again.
    if (!item_name || !item_count || !chest_name) {
        errlog("{}on_init_dialog] {} is nil", log_prefix,
            !item_name        ? "item_name"
                : !item_count ? "item_count"
                              : "chest_name");
        return close();
    }
    // The chest's own name stands unless the replace map lists it. Each entry is compared with
    // chest_name and not with the result so far, so replacements do not chain: with a to b and b
    // to c, chest a uses b.
    m_chest_pictures = *chest_name;
    if (const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager()) {
        for (const auto& [from, to] : manager->get_chest_replace_map())
            if (from == *chest_name)
                m_chest_pictures = to;
        const std::span<const std::string_view> boosters = manager->get_boosters_set();
        // This copies views, not characters, so the manager's names must outlive the window.
        // Without a manager the set stays empty and a booster flies to the storage button like an
        // ordinary item.
        m_boosters_set.assign(boosters.begin(), boosters.end());
    }
    // The content has to be loaded before the find_child calls below can reach its widgets.
    load_content(chest_animated_open_dlg_name);
    find_child("chest_body").set_image_name(ui_utils::get_device_texture_name(m_chest_pictures + "_body"));
    find_child("chest_cap").set_image_name(ui_utils::get_device_texture_name(m_chest_pictures + "_cap_fr_1"));
    host().center_dialog();
    find_child("dialog.close_button").set_active(false).set_disabled(true);
    if (on_open_chest_callback)
        on_open_chest_callback(nullptr);
    if (purchased_at_the_store) {
        find_child("button").hide();
        find_child("button_reward").hide();
    } else {
        prepare_buttons(false);
    }
    start_animation_open_chest();
}

void new_year_2019_chest_animated_open_dlg::prepare_buttons(bool active)
{
    // Both widgets share one handler. The first call, with active false, sets actions and caption
    // but leaves the enabled state alone; the call after the animation enables them.
    for (const std::string_view tag : {"button", "button_reward"})
        find_child(tag).set_action([this] { pick_up_reward(); });
    find_child("button_label").set_caption(tr("*CityChristmasChestButtonPickUpReward", "Pick up"));
    if (active) {
        find_child("button").set_active(true).set_disabled(false);
        find_child("button_reward").set_disabled(false);
    }
}

void new_year_2019_chest_animated_open_dlg::animate(const widget& target, animator animation)
{
    // A widget animated again, such as the lid group on a second opening, is stored once.
    if (std::ranges::find(m_transforms_store, target) == m_transforms_store.end())
        m_transforms_store.push_back(target);
    target.add_animator(std::move(animation));
}

void new_year_2019_chest_animated_open_dlg::start_animation_open_chest()
{
    using namespace animation;

    m_reward_type_name = item_name.value_or("");
    // Without the group there is nothing to animate, so the lock is released and the buttons are
    // enabled at once. A store window then gets no automatic flight, since that is a step of the
    // sequence.
    const widget group_widget = find_child("reward_widget");
    if (!group_widget) {
        m_is_animated = false;
        if (!purchased_at_the_store)
            prepare_buttons(true);
        return;
    }
    framework().sound().play_sample("open_mine_chest");
    // Each pause counts from the step before it. The lid takes 9 x 0.04 = 0.36 s, the reward comes
    // at 0.40, the glow at 0.75, the count and name at 0.91 and the end at 1.31. A store purchase
    // adds the flight at 2.31 and the put-back at 3.31.
    animator opening = sequence();
    // Frame 1 is already on screen from on_init_dialog, so the steps begin with frame 2.
    for (int frame = 2; frame <= cap_frames; ++frame)
        opening.add(pause(frame_time)).add(event(guard([this, frame] {
            find_child("reward_widget")
                .find_child("chest_cap")
                .set_image_name(
                    ui_utils::get_device_texture_name(fmt::format("{}_cap_fr_{}", m_chest_pictures, frame)));
        })));
    opening.add(pause(reward_delay)).add(event(guard([this] { reward_comes_in(); })));
    opening.add(pause(glow_delay)).add(event(guard([this] { glow_comes_in(); })));
    opening.add(pause(label_delay)).add(event(guard([this] { count_name_and_sparkles(); })));
    opening.add(pause(end_delay)).add(event(guard([this] { finish_animation(); })));
    if (purchased_at_the_store) {
        opening.add(pause(store_pick_up_delay)).add(event(guard([this] { show_barn_update_animation(); })));
        opening.add(pause(store_put_back_delay)).add(event(guard([this] {
            m_top_gui_complete_anims_timers.put_all_back();
        })));
    }
    // From here until finish_animation, pick_up_reward and on_end_dialog do nothing.
    m_is_animated = true;
    animate(group_widget, std::move(opening));
    find_child("description").set_caption(tr("*NewYearChestDlgDescription", "You get a reward"));
}

void new_year_2019_chest_animated_open_dlg::reward_comes_in()
{
    using namespace animation;

    const widget image = find_child("reward_image");
    image.show();
    // An unknown type leaves the image as it was and skips its entrance, while the later steps
    // still run.
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(m_reward_type_name);
    if (!info)
        return;
    image.set_texture_name(info->shop_image_path);
    // These values match the first moment of the animation below, so the picture does not flash at
    // full size before it starts.
    image.set_alpha(0).set_scale(0.4).set_anchor(centre_of(image));
    const vector2 first = values().reward_start_offset;
    animator settle = translate(first, reward_rest_offset, 0.3);
    settle.use_curve(back_out);
    // Scale and fade run beside the two moves, which take 0.2 + 0.3 = 0.5 s. Started at 0.40 s,
    // the reward settles at 0.90, just before its count and name appear.
    animate(image,
        group({scale(0.4, 1, 0.2), alpha(0, 1, 0.1), sequence({translate({0, 0}, first, 0.2), std::move(settle)})}));
}

void new_year_2019_chest_animated_open_dlg::glow_comes_in()
{
    using namespace animation;

    const widget sun = find_child("chest_sun");
    sun.show().set_alpha(0).set_scale(0).set_anchor(centre_of(sun));
    // The glow grows and fades in for 0.3 s, while the turn keeps repeating at one round every 3
    // s.
    animate(sun, group({scale(0, 1, 0.3), alpha(0, 1, 0.3), repeat({rotate(0, 360, 3)})}));
}

void new_year_2019_chest_animated_open_dlg::count_name_and_sparkles()
{
    using namespace animation;

    // A count of 5 reads "x5" with the fallback text.
    find_child("reward_count_label")
        .show()
        .set_caption(replace_fields(tr("*CityChristmasChestRewardCount", "x{value}"), {{"value", *item_count}}));
    const widget name = find_child("reward_name_widget");
    name.show().set_anchor(centre_of(name));
    animate(name, group({alpha(0, 1, 0.4), translate({0, -5}, {0, 0}, 0.4)}));
    if (const object_info* info =
            framework().object_factory().get_surrogate_object_info_by_type_name(m_reward_type_name))
        find_child("reward_description_label").set_caption(info->description);
    start_sparkles();
}

void new_year_2019_chest_animated_open_dlg::start_sparkles()
{
    const device_values& device = values();
    const std::optional<bundle_stream> stream = framework().resources_mgr().open_file_from_bundle(device.sparkle_file);
    const std::optional<std::string> text = stream ? stream->read_text_file_from_stream() : std::nullopt;
    std::optional<particle_source_pex> source = text ? particle_source_pex::create(*text) : std::nullopt;
    const widget found = find_child("particle_soft_animation");
    // Sparkles are optional: a missing file, unreadable text, a failed parse or an absent widget
    // just leaves them out.
    if (!source || !found)
        return;
    particle_system_pex system(std::move(*source));
    system.duration = -1;
    system.emmiter.position = device.emitter_position;
    const particle_host_widget sparkles(found);
    const int entry = sparkles.create_particle(system);
    sparkles.add_animation(entry, system).play();
}

void new_year_2019_chest_animated_open_dlg::finish_animation()
{
    m_is_animated = false;
    // A store window's buttons were hidden at the start, so they are not prepared.
    if (!purchased_at_the_store)
        prepare_buttons(true);
}

// Returns true only when the window is gone or has no reward image. Every other path returns
// false, even when nothing flew, so a reward without a target does not keep the window open.
bool new_year_2019_chest_animated_open_dlg::show_barn_update_animation()
{
    const widget image = find_child("reward_image");
    if (!is_alive() || !image)
        return true;
    if (m_reward_type_name.empty())
        return false;
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(m_reward_type_name);
    if (!info) {
        errlog("{}show_barn_update_animation] Can't get object info for type {}", log_prefix, m_reward_type_name);
        return false;
    }
    const rectangle start_rect = image.screen_rect();
    const vector2 start{start_rect.x, start_rect.y};
    // The targets are HUD buttons outside this dialog, so they are looked up from the desktop.
    const widget desktop = framework().windows().desktop();
    std::string target;
    if (m_reward_type_name == "coins") {
        target = "coins_button";
    } else if (m_reward_type_name == "gold") {
        target = "bucks_button";
    } else if (std::ranges::find(m_boosters_set, m_reward_type_name) != m_boosters_set.end()) {
        // The booster button may be absent from the desktop, in which case the reward flies to the
        // quest button.
        target = desktop.find_child("ui_ny2019_booster_button") ? "ui_ny2019_booster_button" : "quest_button";
    } else {
        // This flight alone is given m_top_gui_complete_anims_timers, which on_timer advances and
        // the store sequence finally puts back.
        ui_utils::play_custom_pick_animation_to_desktop_icon(
            start, info->shop_image_path, "storage_button", &m_top_gui_complete_anims_timers);
        return false;
    }
    if (const widget found = desktop.find_child(target))
        ui_utils::play_custom_pick_animation(start, screen_centre_of(found), info->shop_image_path);
    return false;
}

void new_year_2019_chest_animated_open_dlg::pick_up_reward()
{
    if (m_is_animated)
        return;
    if (!show_barn_update_animation())
        close();
}

void new_year_2019_chest_animated_open_dlg::on_close_button_pressed()
{
    // A store window ends without the player's close button, so the press is ignored there.
    if (!is_alive() || purchased_at_the_store)
        return;
    if (!on_end_dialog())
        return;
    // A further end check refuses, so the reward cannot fly twice.
    m_is_animated = true;
    close();
}

// This is more than a check: when it agrees, it has already started the flight and told the
// opener. A refusal during the animation has no effect, so asking again later works.
bool new_year_2019_chest_animated_open_dlg::on_end_dialog()
{
    if (m_is_animated)
        return false;
    show_barn_update_animation();
    // After the window's own opening succeeded, the close callback is skipped.
    if (!m_is_open_chest && on_close_chest_callback)
        on_close_chest_callback(chest_cell_position);
    return true;
}

void new_year_2019_chest_animated_open_dlg::on_timer(millis tick)
{
    // The first tick has nothing to compare with and is only recorded. After that, ticks of 1000
    // and 1040 advance the timers by 0.04 s.
    if (m_last_tick)
        m_top_gui_complete_anims_timers.step(to_seconds(tick - *m_last_tick));
    m_last_tick = tick;
}

void new_year_2019_chest_animated_open_dlg::on_open_chest()
{
    // Gold equal to the price is enough. This only compares and takes nothing from the player.
    if (game().gold < gold_cost) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        return;
    }
    if (framework().settings_controller().gold_warning_enabled) {
        // The opening waits for the player's consent, and declining leaves the window unchanged.
        framework().dialogs().show_buy_for_tarvbucks_dialog({
            .product = tr("*CityLostIslandItemFromChest", "Item from chest"),
            .price = gold_cost,
            .ok_callback = guard([this] { open(); }),
        });
        return;
    }
    open();
}

void new_year_2019_chest_animated_open_dlg::open()
{
    if (!on_open_chest_callback)
        return;
    const chest_open_request request{
        .cell_position = chest_cell_position,
        .succes_callback = guard([this] {
            // Set before the replay, so that on_end_dialog later knows the chest was opened here.
            m_is_open_chest = true;
            start_animation_open_chest();
        }),
        .error_callback = [] {},
    };
    // The request lives on this function's stack, so an opener that answers later must copy the
    // callbacks, not keep the pointer.
    on_open_chest_callback(&request);
}

} // namespace city::new_year
