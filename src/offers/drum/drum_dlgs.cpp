/*
 * Runs a wheel of bonus percentages and the window that shows the prize. As it opens, the wheel
 * window tries the commands dry and then schedules the start and the draw, schedules the draw
 * alone, or closes. The draw's callback sets m_prize, while the spin button takes the wheel from
 * spin-up through free spin to a stop on the prize's sector; m_draw_finished, m_spin_started and
 * m_free_spin keep the two in step. When the window ends, end_dialog restarts a city hall that is
 * still paused and shows a drawn prize that was not shown yet, unless the versions disagreed.
 */
#include "offers/drum/drum_dlgs.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/offers/drum_action.h"
#include "engine/offers/extern_action.h"
#include "engine/offers/round_drum.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/statistics.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/window_background.h"
#include "support/text.h"

namespace city::offers {
namespace {

constexpr int main_theme_flags = 2;
constexpr int output_theme_flags = 1;
constexpr int frame_only_draw_type = 1;
// In seconds, so one day. It stands in until a look-up finds the running action and its real time.
constexpr double opening_time_left = 86400;
constexpr std::array<int, 9> fixed_sector_values = {20, 25, 30, 35, 40, 45, 50, 55, 60};
// One sector per entry, from 2 sectors a second up to 10, in 2.7 seconds altogether.
constexpr std::array<double, 9> spin_up_seconds = {0.50, 0.45, 0.40, 0.35, 0.30, 0.25, 0.20, 0.15, 0.10};
// 1000 sectors in 100 seconds keep the 10 sectors a second that the last spin-up step reaches, so
// the speed does not jump between the two.
constexpr double free_spin_sectors = 1000;
constexpr double free_spin_seconds = 100;
// The stages cover equal angles, so the growing times are what slows the wheel down. Together they
// last 8.4 seconds.
constexpr std::array<double, 3> stop_seconds = {1.8, 2.8, 3.8};
constexpr double prize_pause_seconds = 2;
constexpr int lookup_log_period = 1000;

std::optional<running_extern_action> running_drum()
{
    const drum_bonus_action* action = get_drum_bonus_action();
    return action ? extern_action().get_active_action_by_name(action->name, game().room_id) : std::nullopt;
}

std::string folder_of(std::string_view fallback)
{
    const drum_bonus_info* info = get_drum_bonus_info();
    return info && !info->drum_type.empty() ? info->drum_type : std::string(fallback);
}

std::vector<std::pair<std::uint32_t, double>> drum_colors(const drum_bonus_info& info)
{
    std::vector<std::pair<std::uint32_t, double>> colors;
    for (const drum_color& each : info.get_custom_drum_colors())
        colors.emplace_back(each.color, each.alfa);
    if (info.drum_skin.empty())
        return colors;
    // A skin replaces the custom colours only when its name is in the config; with an unknown name
    // the custom colours stay.
    for (const drum_skin& skin : drum_main_dlg_config.skins)
        if (skin.name == info.drum_skin) {
            colors.clear();
            for (const drum_skin_color& color : skin.colors)
                colors.emplace_back(
                    static_cast<std::uint32_t>(std::stoul(std::string(color.hex), nullptr, 16)), color.alfa);
        }
    return colors;
}

} // namespace

std::vector<int> drum_sector_values(const std::vector<double>& bonuses, int sector_count)
{
    // Too few bonuses are not topped up but replaced as a whole: 5 bonuses for 9 sectors give the
    // fixed 20 to 60.
    if (static_cast<int>(bonuses.size()) < sector_count)
        return {fixed_sector_values.begin(), fixed_sector_values.end()};
    std::vector<int> values;
    // The small addition keeps floor from losing a percent to binary fractions: 0.29 * 100 comes
    // out just below 29 and would give 28, while 0.2901 * 100 gives 29.
    for (const double bonus : bonuses)
        values.push_back(static_cast<int>(std::floor(100 * (bonus + 0.0001))));
    return values;
}

int drum_prize_percent(double bonus)
{
    // Guards against the same rounding loss with a smaller step: 0.29 becomes about 29.0001 and
    // gives 29. The result has to equal a sector's whole value, since the prize is looked up in
    // m_values by equality.
    return static_cast<int>(std::floor((bonus + 0.000001) * 100));
}

std::array<double, 3> drum_stop_stages(double rotation, double sector_angle, int index)
{
    // Floored modulo by −360: the rotation reduced into (−360, 0].
    const double r0 = rotation - -360.0 * std::floor(rotation / -360.0);
    // Taking r0 out makes the wheel end at -720 - sector_angle * (index - 1) wherever it stood. As
    // r0 is above -360, total is below -360, which is the full turn promised. For rotation -1000,
    // sectors of 40 degrees and index 3, r0 is -280 and total is -520, so the stages end near
    // -453.3, -626.7 and at -800.
    const double total = -720 - r0 - sector_angle * (index - 1);
    return {r0 + total / 3, r0 + 2 * total / 3, r0 + total};
}

std::string drum_image_name(std::string_view name, std::string_view folder)
{
    const bool is_phone = framework().device().is_phone;
    return fmt::format("actions/drum_action/{}/{}{}", folder, name, is_phone ? "" : "_ipad");
}

void drum_main_dlg::on_init_dialog()
{
    bind_action("on_spin_button_action", [this] { on_spin_button_action(); });
    bind_action("on_close_button_pressed", [this] { close(); });
    host().set_theme_flags(main_theme_flags);
    if (!load_content("city_drum_main_dlg"))
        return;
    host().center_dialog();
    const drum_bonus_action* action = get_drum_bonus_action();
    const drum_bonus_info* info = get_drum_bonus_info();
    if (!action || !info) {
        warnlog("[ drum_main_dlg ] no bonus drum");
        return host().delay_destroy_dialog();
    }
    m_time_left = opening_time_left;
    // Called by hand so that the time label is filled before the first tick.
    on_timer(0);

    m_sector_count = info->segments_count;
    // Nine sectors give 40 degrees each; the test keeps a count of zero out of the division.
    m_sector_angle = m_sector_count > 0 ? 360.0 / m_sector_count : 0;
    // Kept so that the draw's callback can tell whether the configuration changed after the wheel
    // was built.
    m_version = action->version;
    const std::string folder = folder_of(drum_main_dlg_config.default_drum_type);
    find_child("image_bg").set_image_name(drum_image_name("bg_drum", folder));

    host().set_caption(get_client_string("drum_mobile_window_action"));
    find_child("descr_label").set_caption(get_client_string("drum_mobile_window_description"));
    find_child("sale_label")
        .set_caption(get_client_string("drum_mobile_window_sale_description"))
        .set_text_adjust_font_size(true);
    find_child("action_label")
        .set_caption(get_client_string("drum_mobile_window_action_description"))
        .set_text_adjust_font_size(true);

    m_values = drum_sector_values(info->get_bonuses(), m_sector_count);
    m_drum = child("round_drum");
    const round_drum_widget drum(m_drum);
    // Without a ready picture the wheel is put together from a sector image, colours and digits. A
    // ready one is loaded whole, and neither colours nor digits are set here.
    if (info->drum_image.empty()) {
        const bool is_phone = framework().device().is_phone;
        drum.create_controls(drum_image_name("drum_sector", folder), is_phone ? "star_amount" : "star_amount_ipad",
            "Arial-BoldMT.otf", is_phone ? 10 : 17, m_sector_count);
        for (const auto& [color, alpha] : drum_colors(*info))
            drum.add_color_hex(color, alpha);
        drum.set_drum_digits(m_values);
    } else {
        drum.create_drum(drum_image_name(info->drum_image, folder));
    }
    find_child("win_circle").hide();

    // What the wheel does as it opens is what the start's and the draw's rules would take now.
    command_processor& commands = framework().cmd_processor();
    if (commands.dry_run(vorn_start_drum_action_command(game().room_id))) {
        // The start is scheduled ahead of the draw: its callback refreshes m_version, which the
        // draw's callback compares.
        start_action();
        get_bonuses();
    } else if (commands.dry_run(vorn_gen_drum_bonus_command(game().room_id))) {
        get_bonuses();
    } else {
        host().delay_destroy_dialog();
    }
}

void drum_main_dlg::on_post_init_dialog()
{
    send_statistics("show_drum_window", "drum_action");
}

void drum_main_dlg::on_timer(millis)
{
    if (const auto running = running_drum()) {
        m_time_left = static_cast<double>(running->get_duration()) / ms_per_second;
    } else {
        // The counter is tested before it is raised, so the first failed look-up is logged and
        // then the 1001st.
        if (m_failed_lookups++ % lookup_log_period == 0)
            warnlog("[ drum_main_dlg ] no running drum action ({} look-ups)", m_failed_lookups);
        // Each failed look-up takes one second off, so the window still runs out when no action is
        // found.
        m_time_left -= 1;
    }
    if (m_time_left <= 0)
        host().delay_destroy_dialog();
    find_child("date_time").set_time(std::max(0.0, m_time_left));
}

void drum_main_dlg::start_action()
{
    vorn_command command = vorn_start_drum_action_command(game().room_id);
    command.append_complete_callback(guard([this] {
        if (const drum_bonus_action* action = get_drum_bonus_action())
            m_version = action->version;
    }));
    command.append_error_callback(guard([this] { close(); }));
    framework().cmd_processor().schedule(std::move(command));
}

void drum_main_dlg::get_bonuses()
{
    m_draw_finished = false;
    vorn_command command = vorn_gen_drum_bonus_command(game().room_id);
    command.append_complete_callback(guard([this] {
        const drum_bonus_action* action = get_drum_bonus_action();
        const drum_bonus_info* info = get_drum_bonus_info();
        if (!action || !info)
            return close();
        m_prize = drum_prize_percent(action->bonus);
        // The wheel, the action and the configuration must all carry one version; otherwise the
        // prize may not belong to the sectors on show. m_prize is already set here, so it is the
        // flag that keeps end_dialog from showing it.
        if (m_version != info->version || action->version != m_version || action->version != info->version) {
            m_close_without_prize = true;
            host().delay_destroy_dialog();
        }
        m_version = action->version;
        patch_bonus_if_needed();
        m_draw_finished = true;
        spin_button_enable(true);
    }));
    // A failed draw leaves m_prize empty, so end_dialog has no prize to show after the message.
    command.append_error_callback(guard([this] {
        framework().dialogs().show_message_box({
            .type = message_box_server_error,
            .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
            .dlg_text = get_client_string("drum_mobile_window_no_internet"),
            .button_text = tr("*CityOKButton", "OK"),
        });
        m_draw_finished = true;
        spin_button_enable(true);
        close();
    }));
    framework().cmd_processor().schedule(std::move(command));
}

void drum_main_dlg::patch_bonus_if_needed()
{
    // A prize without a sector takes over the first one, so that the wheel has a place to stop:
    // with 20 to 60 on the wheel and a prize of 33, sector 1 changes from 20 to 33.
    if (!m_prize || std::ranges::find(m_values, *m_prize) != m_values.end())
        return;
    if (m_values.empty())
        m_values.push_back(*m_prize);
    else
        m_values.front() = *m_prize;
    send_statistics("xml_bonus_error1", "drum_bonus");
    round_drum_widget(m_drum).set_drum_digits(m_values);
}

void drum_main_dlg::on_spin_button_action()
{
    if (!m_spin_started) {
        m_spin_started = true;
        // While the draw is under way the button goes off, so that a second press cannot stop the
        // wheel before the prize is known. The draw's callbacks turn it on again.
        if (!m_draw_finished)
            spin_button_enable(false);
        drum_animation();
    } else if (m_free_spin) {
        spin_button_enable(false);
        drum_final_animation();
    }
}

void drum_main_dlg::spin_button_enable(bool enabled) const
{
    find_child("spin_button").set_active(enabled);
}

void drum_main_dlg::drum_animation()
{
    stop_city_hall();
    const rectangle room = m_drum.rect();
    m_drum.set_anchor({room.width / 2, room.height / 2});
    find_child("win_circle").hide();
    animator spin = animation::sequence();
    // Each step starts where the last one ended. On a wheel of nine sectors the steps add up to
    // -360 degrees, which looks the same as the 0 from which the free spin goes on.
    for (std::size_t i = 0; i < spin_up_seconds.size(); ++i)
        spin.add(animation::rotate(-m_sector_angle * static_cast<double>(i),
            -m_sector_angle * static_cast<double>(i + 1), spin_up_seconds[i]));
    find_child("action_label").set_caption(tr("*CityHallActionStop", "Stop"));
    // Set before the spin-up has played, so a second press can stop the wheel during the spin-up
    // too.
    m_free_spin = true;
    spin.add(animation::rotate(0, -free_spin_sectors * m_sector_angle, free_spin_seconds));
    // Without a second press the wheel goes on to its stop by itself, after 2.7 + 100 seconds.
    spin.add(animation::event(guard([this] { drum_final_animation(); })));
    m_drum.add_animator(std::move(spin));
}

void drum_main_dlg::drum_final_animation()
{
    restore_city_hall();
    m_drum.cancel_animation();
    // When the free spin ran out by itself the button may still be active; with the flag cleared a
    // late press does nothing.
    m_free_spin = false;
    const double rotation = m_drum.transform().rotation;
    // Sectors count from 1 here, as drum_stop_stages expects. The first sector serves when the
    // prize is absent or not on the wheel.
    int index = 1;
    if (const auto found = m_prize ? std::ranges::find(m_values, *m_prize) : m_values.end(); found != m_values.end())
        index = static_cast<int>(found - m_values.begin()) + 1;
    else
        send_statistics("xml_bonus_error2", "drum_bonus");
    const std::string prize_text = to_text(m_values.empty() ? m_prize.value_or(0) : m_values[index - 1]) + "%";
    const std::array<double, 3> stages = drum_stop_stages(rotation, m_sector_angle, index);
    // The same reduction as in drum_stop_stages, because the first stage has to begin at its r0.
    // From -1000 the wheel starts at -280, which looks the same, instead of turning back from
    // -1000.
    double from = rotation - -360.0 * std::floor(rotation / -360.0);
    animator stop = animation::sequence();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        stop.add(animation::rotate(from, stages[i], stop_seconds[i]));
        from = stages[i];
    }
    stop.add(animation::event(guard([this, prize_text] {
        find_child("win_circle").show();
        find_child("win_label").set_caption(prize_text);
    })));
    stop.add(animation::pause(prize_pause_seconds));
    stop.add(animation::event(guard([this, prize_text] {
        show_prize_dialog(prize_text);
        close();
    })));
    m_drum.add_animator(std::move(stop));
}

void drum_main_dlg::show_prize_dialog(const std::string& prize_text)
{
    const window prize = create_dialog(drum_output_dlg_name, drum_output_params{prize_text});
    if (!prize)
        return;
    // Set only once the window exists, so after a failed creation end_dialog tries again with the
    // drawn prize. It is set ahead of do_modal so that it already holds while the prize is on
    // screen.
    m_prize_shown = true;
    prize.do_modal();
}

void drum_main_dlg::end_dialog()
{
    restore_city_hall();
    m_drum.cancel_animation();
    if (m_close_without_prize)
        return;
    // Closing the window before the wheel has stopped must not cost the player the sight of the
    // prize.
    if (!m_prize_shown && m_prize)
        show_prize_dialog(to_text(*m_prize) + "%");
}

void drum_main_dlg::stop_city_hall()
{
    game_object* city_hall = find_city_hall();
    if (city_hall && is_automation_started(*city_hall)) {
        stop_automate(*city_hall);
        // The id is kept instead of the pointer, as the object may be gone by the time it is
        // restored. A city hall that was not running is not noted, so restore_city_hall does not
        // start it.
        m_paused_city_hall = city_hall->id();
    }
}

void drum_main_dlg::restore_city_hall()
{
    if (!m_paused_city_hall)
        return;
    if (game_object* city_hall = game().get_field().get_object_by_id(*m_paused_city_hall))
        start_automate(*city_hall);
    // Clearing the id makes a repeated call do nothing; both the final animation and end_dialog
    // call this.
    m_paused_city_hall.reset();
}

void drum_main_dlg::send_statistics(std::string_view event, std::string_view subtype) const
{
    framework().statistics().send_custom_event(
        framework().networks().get_user_id(), event, {{"user_level", game().level}, {"subtype1", subtype}});
}

void drum_output_dlg::on_init_dialog()
{
    bind_action("on_close_button_pressed", [this] { close(); });
    bind_action("on_drum_theme_button_action", [this] {
        show_ruby_buy_dlg();
        close();
    });
    host()
        .set_theme_flags(output_theme_flags)
        .set_bevel_type(lumo_bevel_type_none)
        .set_draw_arg_type(frame_only_draw_type);
    set_background_resource(host(), "quest_made_window_gradient");
    if (!load_content("drum_output_dlg"))
        return;
    host().center_dialog();
    const auto running = running_drum();
    // Without a running action at opening the time stays at 0, and the first tick closes the
    // window.
    m_has_action = running.has_value();
    m_time_left = running ? static_cast<double>(running->get_duration()) / ms_per_second : 0;
    m_folder = folder_of("drum_new_year");
    find_child("discount_label").set_caption(m_bonus);
    find_child("drum_art_image").set_image_name(drum_image_name("drum_art", m_folder));
    find_child("discount_image").set_image_name(drum_image_name("drum_discount", m_folder));
    find_child("descr_label").set_caption(get_client_string("drum_mobile_window_reward_description"));
    find_child("action_charge_label")
        .set_caption(get_client_string("drum_mobile_window_fill_account"))
        .set_text_adjust_font_size(true);
    find_child("congr_image_text")
        .set_image_name(fmt::format("drum_your_winnings_{}{}", lang_api::language_prefix(language().language()),
            framework().device().is_tablet ? "_ipad" : ""));
}

void drum_output_dlg::on_timer(millis)
{
    if (m_has_action) {
        const auto running = running_drum();
        m_time_left = running ? static_cast<double>(running->get_duration()) / ms_per_second : 0;
    }
    if (m_time_left <= 0)
        host().delay_destroy_dialog();
    find_child("drum_date_time_label").set_time(std::max(0.0, m_time_left));
}

void register_drum_dialogs(engine& host)
{
    // The wheel opens the prize window by its name, so both have to be registered.
    host.modules().add<drum_main_dlg>(drum_main_dlg_name);
    host.modules().add<drum_output_dlg>(drum_output_dlg_name);
}

} // namespace city::offers
