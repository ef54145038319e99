/*
 * Shows what a launch brought and, when the window ends, sends the shown rewards flying into the
 * storage. Initialisation checks the parameters, condenses the raw rewards into m_result and fills
 * the widgets from it; each reward icon filled on the way adds an entry to m_fly. The button and
 * the frame's close then hand m_fly_start to m_ending, which starts that flight and the rocket. An
 * initialisation that stops early leaves m_fly_start empty, and the window then closes without an
 * ending.
 */
#include "spaceport/mission_complete_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "spaceport/research_center.h"
#include "spaceport/spaceport_utils.h"
#include "support/text.h"

namespace city::spaceport {
namespace {

constexpr std::string_view coins_icon = "icon_big_coins";

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

} // namespace

// Entries that name a mission of the configuration count as accomplished missions, "coins" as
// money; other names are logged and leave the result as it was. Because it fires events, a second
// call for the same launch would count its missions again.
launch_rewards process_rewards(const chain_descriptor& chain, const chain_config& config, const item_amounts& rewards)
{
    launch_rewards result;
    for (const auto& [name, count] : rewards) {
        conlog("[{}] reward {} x{}", chain.mission_complete_dlg, name, count);
        if (const mission_config* mission = config.get_mission(name)) {
            std::vector<std::string> mission_rewards;
            for (const auto& [item, quantity] : mission->get_rewards())
                mission_rewards.push_back(item + " x" + to_text(quantity));
            conlog("[{}] mission {}: prototypes {}, buildings {}, rewards {}", chain.mission_complete_dlg, name,
                join(mission->get_prototypes(), ","), join(mission->get_buildings(), ","), join(mission_rewards, ","));
            result.mission_success = true;
            fire_event(chain.mission_complete_event, 1);
            result.completed_mission = name;
            result.unlocked_missions.push_back(name);
            result.unlocks.insert(
                result.unlocks.end(), mission->get_prototypes().begin(), mission->get_prototypes().end());
            result.unlocks.insert(
                result.unlocks.end(), mission->get_buildings().begin(), mission->get_buildings().end());
            for (const auto& [item, quantity] : mission->get_rewards()) {
                result.reward_amount += quantity;
                result.reward_type = item;
                // The "coins" entry is taken to include the mission's coins, so they come off
                // here: 500 coins with a mission worth 200 leave 300 for the launch. The sum is
                // the same whichever entry is visited first, though it may be negative on the way.
                if (item == "coins")
                    result.launch_coins -= quantity;
            }
        } else if (name == "coins") {
            result.launch_coins += count;
        }
    }
    conlog("[{}] launch coins {}, mission {}, reward {} x{}", chain.mission_complete_dlg, result.launch_coins,
        result.completed_mission, result.reward_type, result.reward_amount);
    return result;
}

// The chain's prefix goes before the key, so chains can word the same window differently; the
// fallback is passed on to tr.
std::string mission_complete_dlg::text(std::string_view key, std::string_view fallback) const
{
    return tr(std::string(m_chain.mission_text_prefix) + std::string(key), fallback);
}

void mission_complete_dlg::on_show_play_sound()
{
    // The research base plays its launch sample once the content is there.
    if (!m_chain.result_has_adviser_and_sample)
        framework().sound_theme().play_show_dialog_sound();
}

void mission_complete_dlg::on_init_dialog()
{
    // Only such a chain needs type_name, as it picks the sample played at the end of this method.
    if (m_chain.result_has_adviser_and_sample && type_name.empty()) {
        errlog("{} parameter type_name is missing", log_prefix());
        return close();
    }
    if (rewards.empty()) {
        errlog("{} parameter rewards is missing", log_prefix());
        return close();
    }
    if (contract_name.empty()) {
        errlog("{} parameter contract_name is missing", log_prefix());
        return close();
    }
    // Fired before the configuration is looked up, so the tutorial hears of the launch even when
    // the window then closes for want of one.
    tutorial().fire_event(m_chain.launch_tutorial_event, 1);
    const chain_config* config = m_chain.config();
    if (!config) {
        errlog("{} {} is null", log_prefix(), m_chain.config_log_name);
        return close();
    }
    m_result = process_rewards(m_chain, *config, rewards);
    // Copied only after the checks: a window that closed early has neither callback in m_ending,
    // so prepare does nothing for it.
    m_ending.prepare_start_rocket = prepare_start_rocket;
    m_ending.start_rocket = start_rocket;

    load_content("space_mission_complete_dlg");
    host().center_dialog();
    // Both captions are set before success is looked at, so they serve a launch with or without a
    // completed mission.
    find_child("success_title_label").set_caption(text("MissionFailedTitle", "Congratulations!"));
    if (m_chain.result_has_adviser_and_sample)
        find_child("pers").set_texture_name(ui_utils::get_device_texture_name("complete_science_adviser_legs"));
    find_child("result_label").set_caption(text("MissionFailedDescription", "You completed launch"));
    if (const object_info* contract = find_info(contract_name))
        find_child("description_label").set_caption(contract->description);

    // With a mission the launch's coins stand on the left beside the mission's reward; without one
    // they stand alone in the centre.
    const widget left = find_child("coins_reward_left");
    const widget center = find_child("coins_reward_icon_center");
    const widget mission = find_child("mission_reward");
    if (m_result.mission_success) {
        fill_launch_reward(left);
        center.hide();
        full_mission_reward();
    } else {
        left.hide();
        fill_launch_reward(center.show());
        mission.hide();
    }
    find_child("share_button").set_action([this] { on_share_btn_pressed(); });
    find_child("share_button_label").set_caption(tr("*CityOKButton", "Ok"));
    // m_fly is read when the flight starts, not now. Setting this also tells on_end_dialog that
    // initialisation got through.
    m_fly_start = [this](reward_flight& flight) { return flight.fly(m_fly); };

    // The usual opening sound steps in when the sample call reports false. on_show_play_sound
    // stays silent for this chain, so the sound is not doubled.
    if (m_chain.result_has_adviser_and_sample && !research_play_sample_mission(type_name, m_result.mission_success))
        framework().sound_theme().play_show_dialog_sound();
}

void mission_complete_dlg::on_post_init_dialog()
{
    m_ending.prepare();
}

void mission_complete_dlg::add_flight(std::string texture, const widget& from)
{
    m_fly.emplace_back(std::move(texture), from);
}

// A missing place is skipped. A missing icon costs just the flight; the amount is still written.
void mission_complete_dlg::fill_launch_reward(const widget& place)
{
    if (!place)
        return;
    if (const widget icon = place.find_child("icon")) {
        icon.set_texture_name(coins_icon);
        add_flight(std::string(coins_icon), icon);
    }
    place.find_child("amount").set_caption(
        replace_fields(text("LaunchRewardFormat", "+{value}"), {{"value", grouped(m_result.launch_coins)}}));
}

// Runs after fill_launch_reward, so an early return here still leaves the launch's coins in m_fly.
// The widgets are checked ahead of the three reward cases, which can then use them freely.
void mission_complete_dlg::full_mission_reward()
{
    const widget reward = find_child("mission_reward");
    const object_info* mission = find_info(m_result.completed_mission);
    if (!mission)
        return errlog("{} Cant get mission info: {}", log_prefix(), m_result.completed_mission);
    reward.find_child("reward_label")
        .set_caption(replace_fields(
            text("MissionMissionRewardsTitle", "Reward for mission:\n{mission}"), {{"mission", mission->description}}));
    reward.find_child("icon1").set_texture_name(mission->shop_image_path);
    const widget icon = reward.find_child("icon2");
    if (!icon)
        return errlog("{} Cant find rewards image widget: icon2", log_prefix());
    const widget amount_label = reward.find_child("amount");
    if (!amount_label)
        return errlog("{} Cant find rewards amount widget: amount", log_prefix());
    const widget info_icon = reward.find_child("info_icon");
    if (!info_icon)
        return errlog("{} Cant find rewards info icon widget: info_icon", log_prefix());
    const widget lock_icon = reward.find_child("lock_icon");
    if (!lock_icon)
        return errlog("{} Cant find rewards lock icon widget: lock_icon", log_prefix());

    const std::string amount_text =
        replace_fields(text("MissionRewardFormat", "x{value}"), {{"value", grouped(m_result.reward_amount)}});
    if (m_result.reward_type == "coins") {
        icon.set_texture_name(coins_icon);
        amount_label.set_caption(amount_text);
        info_icon.hide();
        lock_icon.hide();
        return add_flight(std::string(coins_icon), icon);
    }
    // No item or coins to count: the picture is that of the first unlock whose name contains
    // "prototype", and the info button lists all unlocks. When there is none, or it has no object
    // info, the icon stays as laid out and nothing flies for it.
    if (m_result.reward_type == "unlocks") {
        amount_label.hide();
        info_icon.set_action([this] { show_mission_reward_info_dlg(m_chain, m_result.unlocks, false); });
        const auto prototype = std::ranges::find_if(
            m_result.unlocks, [](const std::string& name) { return name.find("prototype") != std::string::npos; });
        const object_info* info = prototype == m_result.unlocks.end() ? nullptr : find_info(*prototype);
        if (!info)
            return;
        rectangle rect = icon.rect();
        // Centres the icon vertically now that the amount is hidden: a parent 100 high and an icon
        // 40 high give y = 30.
        rect.y = icon.get_parent().rect().height / 2 - rect.height / 2;
        icon.set_rect(rect).set_texture_name(info->shop_image_path);
        return add_flight(info->shop_image_path, icon);
    }
    // Any other item. One without object info still shows its amount, but gets no picture and no
    // flight.
    amount_label.set_caption(amount_text);
    info_icon.hide();
    lock_icon.hide();
    if (const object_info* item = find_info(m_result.reward_type)) {
        icon.set_texture_name(item->shop_image_path);
        add_flight(item->shop_image_path, icon);
    }
}

void mission_complete_dlg::on_share_btn_pressed()
{
    // A tap while the rewards fly posts nothing more.
    if (m_result.mission_success && !m_ending.finished())
        send_mission_wall_post(m_chain, m_result.completed_mission, log_prefix());
    m_ending.on_button(m_fly_start);
}

bool mission_complete_dlg::on_end_dialog()
{
    // An empty m_fly_start means that initialisation gave up; the window may then close at once.
    return !m_fly_start || m_ending.on_end_dialog(m_fly_start);
}

} // namespace city::spaceport
