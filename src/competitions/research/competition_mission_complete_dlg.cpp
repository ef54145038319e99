/*
 * Shows the result of a launch as a scrolling list of reward cells. The launch parameters are
 * first turned into plain cell data: points with coins, then the base mission, then the additional
 * mission. The list's delegate builds widgets from that data on request, and each mission cell
 * also records what should fly to the storage when the window ends. The button and the closing of
 * the window both stop the clover animations and hand over to m_ending, which receives the same
 * flight function.
 */
#include "competitions/research/competition_mission_complete_dlg.h"

#include "core/string_extensions.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/research/additional_missions_config.h"
#include "engine/ui/animation.h"
#include "engine/ui/list.h"
#include "engine/ui/particles.h"
#include "spaceport/chain_descriptor.h"
#include "spaceport/research_center.h"
#include "spaceport/spaceport_utils.h"
#include "support/containers.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view tag = "[competition_mission_complete_dlg] ";
constexpr std::string_view coins_icon = "icon_big_coins";
constexpr double double_cell_phone_width = 187;
constexpr double double_cell_tablet_width = 238;
constexpr double cell_phone_width = 90;
constexpr double cell_tablet_width = 114;
constexpr int shine_frames = 19;

/// What the result window shows of each mechanic: its points picture and the suffix of its mission pictures.
struct result_window_looks {
    // Uses the section name of additional_missions_config, so the looks sit beside the mission
    // settings under the same mechanic names.
    static constexpr std::string_view section = additional_missions_config::section;

    explicit result_window_looks(json_view source)
    {
        for (const auto& [name, mechanic] : source["mechanics"].members())
            looks.emplace(
                name, look{mechanic["competition_point"].text(), mechanic["reward_window_mission_postfix"].text()});
    }

    struct look {
        std::string competition_point;
        std::string reward_window_mission_postfix;
    };
    name_map<look> looks;
};

// Null, with an error line, for a name other than these two; gathering then fails and the window
// closes.
const spaceport::chain_descriptor* chain_of_mechanics(std::string_view mechanics)
{
    if (mechanics == "research_base")
        return &spaceport::research_base_chain();
    if (mechanics == "spaceport")
        return &spaceport::spaceport_chain();
    errlog("{}unknown mechanics name: {}", tag, mechanics);
    return nullptr;
}

// The prefix selects the chain's own set of texts, so one key such as "MissionRewardFormat" serves
// both mechanics.
std::string text_of(const spaceport::chain_descriptor& chain, std::string_view key, std::string_view fallback)
{
    return tr(std::string(chain.mission_text_prefix) + std::string(key), fallback);
}

// A name without ".png" comes back whole, since the search then gives npos.
std::string before_png(std::string_view name)
{
    return std::string(name.substr(0, name.find(".png")));
}

std::string amount_text(const std::string& label, double value)
{
    // Rounds up before grouping the digits, so 12.3 is shown as 13.
    return replace_fields(
        label, {{"value", framework().formats().format_digit_grouping(static_cast<amount>(std::ceil(value)))}});
}

std::string frame_of(std::string_view mission_cfg_name)
{
    if (mission_cfg_name == "mission1")
        return "compress_gray_slot_frame";
    if (mission_cfg_name == "mission2" || mission_cfg_name == "mission3")
        return "compress_green_slot_frame";
    if (mission_cfg_name == "mission4" || mission_cfg_name == "mission5")
        return "compress_blue_slot_frame";
    // An unlisted mission gets an empty name, which result_texture_name passes through without
    // suffixes.
    return mission_cfg_name == "mission6" ? "compress_purple_slot_frame" : "";
}

/// The mechanic's item that stands for a generated mission: the own item of one of its missions.
bool is_mission_item(const mechanic_config& mechanic, std::string_view type_name)
{
    for (const auto& [line, missions] : mechanic.get_missions())
        for (const auto& [name, mission] : missions.get_missions_by_name())
            if (get_mission_item_name(mission) == type_name)
                return true;
    return false;
}

bool is_tablet()
{
    return framework().device().is_tablet;
}

double sine_out(double share)
{
    // Rises quickly and slows towards the end: a share of 0.5 gives about 0.71, while 0 and 1 map
    // to themselves.
    return std::sin(share * std::numbers::pi / 2);
}

} // namespace

// Drops the extension and adds the device suffixes in a fixed order: "item.png" becomes
// "item_ipad@2x" on a high-density tablet and stays "item" on an ordinary phone. An empty name
// stays empty, so that no texture is asked for by a bare suffix.
std::string result_texture_name(std::string_view name)
{
    std::string texture = before_png(name);
    if (texture.empty())
        return texture;
    if (is_tablet())
        texture += "_ipad";
    if (framework().device().hdpi)
        texture += "@2x";
    return texture;
}

// Builds at most three cells in a fixed order. None means that the configuration or a needed item
// is missing, and the caller closes the window. Later steps rely on the points cell being at the
// front.
std::optional<result_cells> gather_result_cells(
    const competition_mission_complete_params& params, const additional_missions_manager& manager)
{
    const spaceport::chain_descriptor* chain = chain_of_mechanics(params.mechanics_name);
    if (!chain)
        return std::nullopt;
    const chain_config* base = chain->config();
    if (!base) {
        errlog("{}base_mechanics_config is null for {}", tag, params.mechanics_name);
        return std::nullopt;
    }
    const additional_missions_config* config = get_additional_missions_config();
    if (!config) {
        errlog("{}additional_missions_config is null", tag);
        return std::nullopt;
    }
    const mechanic_config* mechanic = config->find_mechanic(params.mechanics_name);
    if (!mechanic) {
        errlog("{}mechanics_config is null for {}", tag, params.mechanics_name);
        return std::nullopt;
    }
    // Missing looks do not stop the window: the points picture and the mission picture's suffix
    // are then just empty.
    const auto* looks = framework().object_factory().config<result_window_looks>();
    const auto* look = looks ? find_in(looks->looks, params.mechanics_name) : nullptr;
    const launch_reward_info info = params.add_reward_info.value_or(launch_reward_info{});
    result_cells result;

    if (info.competition_points_base) {
        result_cell& cell = result.cells.emplace_back();
        cell.type = result_cell_type::points_and_coins;
        // The view reads both icons by position, points at 0 and coins at 1, so both entries must
        // exist even when a name is empty.
        cell.icons = {result_texture_name(look ? std::string_view(look->competition_point) : std::string_view()),
            std::string(coins_icon)};
        // Amounts are positional as well: points come first and coins are appended after them,
        // which holds while this map has one entry. The budget multiplier rounds up, so 15 points
        // at 1.5 give 22.5 and are stored as 23.
        for (const auto& [type_name, quantity] : *info.competition_points_base) {
            const double points = static_cast<double>(quantity);
            cell.amounts.push_back(
                info.budget_points_multiply ? std::ceil(points * *info.budget_points_multiply) : points);
            if (const object_info* points_info = find_info(type_name); points_info && !points_info->description.empty())
                cell.title_2 = points_info->description;
        }
        for (const auto& [name, quantity] : params.rewards) {
            // Completed missions travel in the same reward map under their own names. They are
            // skipped here and get a cell of their own below.
            if (base->get_mission(name) || name != "coins")
                continue;
            cell.amounts.push_back(static_cast<double>(quantity));
            if (const object_info* coins = find_info("coins"); coins && !coins->description.empty())
                cell.title = coins->description;
        }
        cell.amounts_label = text_of(*chain, "LaunchRewardFormat", "+{value}");
    }

    // A name that the chain's configuration knows as a mission means that the base mission
    // succeeded. The first one found is used, and the break below keeps the list to one such cell.
    for (const auto& [name, quantity] : params.rewards) {
        const mission_config* mission = base->get_mission(name);
        if (!mission)
            continue;
        result.base_mission_success = true;
        result.base_mission_name = name;
        // Gathering is not a pure read: it fires the chain's completion event here, so a second
        // call for the same launch would fire it again.
        spaceport::fire_event(chain->mission_complete_event, 1);
        const object_info* mission_info = find_info(name);
        if (!mission_info) {
            errlog("{}Cant get mission info: {}", tag, name);
            return std::nullopt;
        }
        result_cell cell{.type = result_cell_type::base_mission};
        cell.icons.push_back(mission_info->shop_image_path);
        cell.title = replace_fields(text_of(*chain, "MissionMissionRewardsTitle", "Reward for mission:\n{mission}"),
            {{"mission", mission_info->description}});
        // A mission without item rewards pays in unlocks. Prototypes and buildings are joined into
        // one list for the info dialog, and the first name containing "prototype" supplies the
        // second picture. Without such a name the cell keeps the mission's picture alone.
        if (mission->get_rewards().empty()) {
            cell.unlocks = mission->get_prototypes();
            cell.unlocks.insert(cell.unlocks.end(), mission->get_buildings().begin(), mission->get_buildings().end());
            const auto prototype = std::ranges::find_if(
                cell.unlocks, [](const std::string& unlock) { return unlock.find("prototype") != std::string::npos; });
            if (prototype != cell.unlocks.end()) {
                const object_info* prototype_info = find_info(*prototype);
                if (!prototype_info) {
                    errlog("{}unknown prototype name: {}", tag, *prototype);
                    return std::nullopt;
                }
                cell.icons.push_back(prototype_info->shop_image_path);
            }
        } else {
            for (const auto& [type_name, count] : mission->get_rewards()) {
                cell.amounts.push_back(static_cast<double>(count));
                if (type_name == "coins") {
                    cell.icons.emplace_back(coins_icon);
                    // The launch's coins include those of the mission, which this cell shows
                    // itself, so they are taken out of the first cell. With 500 coins in all and
                    // 200 from the mission, the first cell shows 300. The size check makes sure
                    // that a coins amount was added there.
                    if (!result.cells.empty() && result.cells.front().type == result_cell_type::points_and_coins &&
                        result.cells.front().amounts.size() == 2)
                        result.cells.front().amounts[1] -= static_cast<double>(count);
                    continue;
                }
                const object_info* reward = find_info(type_name);
                if (!reward) {
                    errlog("{}unknown reward typename: {}", tag, type_name);
                    return std::nullopt;
                }
                cell.icons.push_back(reward->shop_image_path);
            }
            cell.amounts_label = text_of(*chain, "MissionRewardFormat", "x{value}");
        }
        result.cells.push_back(std::move(cell));
        break;
    }

    if (info.missions_reward_info) {
        const flown_mission_info& flown = *info.missions_reward_info;
        result_cell cell{.type = result_cell_type::additional_mission, .mission_cfg_name = flown.mission_cfg_name};
        std::string mission_icon;
        // The rewards mix the item that stands for the mission with what the mission pays. The
        // first gives the cell its title and picture, the rest give icons and amounts.
        for (const auto& [type_name, quantity] : flown.rewards) {
            const object_info* reward = find_info(type_name);
            if (is_mission_item(*mechanic, type_name)) {
                if (!reward)
                    continue;
                const auto* mission_item = &reward->facet<mission_item_look>();
                // Name and icon are picked with the same index and mission, so both picks follow
                // from the flown mission and not from the current state of the window.
                const std::string name =
                    manager.get_next_name_for_gui(flown.gui_idx, mission_item->get_names(), flown.mission_cfg_name);
                const std::string translated = get_client_string(name);
                // The raw name is shown when no translation is found, so the title is not left
                // with a gap.
                cell.title =
                    replace_fields(text_of(*chain, "MissionMissionRewardsTitle", "Reward for mission:\n{mission}"),
                        {{"mission", translated.empty() ? name : translated}});
                const std::string icon =
                    manager.get_next_name_for_gui(flown.gui_idx, mission_item->get_icons(), flown.mission_cfg_name);
                // The extension must go before the postfix is added: "a.png" with the postfix "_x"
                // becomes "a_x", and the device suffixes follow last.
                mission_icon =
                    result_texture_name(before_png(icon) + (look ? look->reward_window_mission_postfix : ""));
                continue;
            }
            if (type_name == "coins") {
                cell.icons.emplace_back(coins_icon);
            } else {
                if (!reward) {
                    errlog("{}reward_info is null for {}", tag, type_name);
                    return std::nullopt;
                }
                cell.icons.push_back(reward->shop_image_path);
                // Kept for items other than coins; create_mission_cell then records the type name
                // for the flight in place of a texture name.
                cell.reward_typename = type_name;
            }
            cell.amounts.push_back(static_cast<double>(quantity));
        }
        // Put in front after the loop, because the mission item may come at any place among the
        // rewards. The view takes icon 0 as the mission and icon 1 as the reward, so an empty name
        // is inserted too, to hold the position.
        cell.icons.insert(cell.icons.begin(), mission_icon);
        cell.amounts_label = text_of(*chain, "MissionRewardFormat", "x{value}");
        result.cells.push_back(std::move(cell));
    }
    return result;
}

// Checks the launch parameters before any content is loaded, and closes with a log line on the
// first one missing. Later methods rely on this: clover_view_setup reads add_reward_info without
// testing it again.
void competition_mission_complete_dlg::on_init_dialog()
{
    const auto missing = [this](std::string_view parameter) {
        errlog("{}parameter {} is missing", tag, parameter);
        close();
    };
    if (mechanics_name.empty())
        return missing("mechanics_name");
    // The type name is needed for the sample mission, which is asked for at the end of this
    // method, and is demanded of the "research_base" mechanic alone.
    if (mechanics_name == "research_base" && type_name.empty())
        return missing("type_name");
    if (rewards.empty())
        return missing("rewards");
    if (contract_name.empty())
        return missing("contract_name");
    if (!add_reward_info)
        return missing("add_reward_info");
    const additional_missions_manager* manager = get_add_mission_manager();
    if (!manager) {
        errlog("{}not can get additional_missions_manager", tag);
        return close();
    }
    m_chain = chain_of_mechanics(mechanics_name);
    // on_end_dialog passes the closing to m_ending as soon as m_chain is set, so the rocket
    // callbacks are filled in before failed gathering can close the window.
    m_ending.prepare_start_rocket = prepare_start_rocket;
    m_ending.start_rocket = start_rocket;
    load_content("competition_mission_complete_dlg");
    host().center_dialog();
    std::optional<result_cells> gathered = m_chain ? gather_result_cells(*this, *manager) : std::nullopt;
    if (!gathered)
        return close();
    m_result = std::move(*gathered);

    // The delegate reads m_result by index, so it is bound after the gathered cells have been
    // moved in and before update_content makes the list ask for them.
    bind_delegate("spinboard_delegate",
        {.get_cell_count = [this] { return static_cast<int>(m_result.cells.size()); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, index, rect); },
            .on_scroll_complete = [this] { on_scroll_complete(); }});
    update_content();

    find_child("success_title_label").set_caption(text_of(*m_chain, "MissionFailedTitle", "Congratulations!"));
    if (m_chain->result_has_adviser_and_sample)
        find_child("pers").set_texture_name(result_texture_name("complete_science_adviser_legs"));
    find_child("result_label").set_caption(text_of(*m_chain, "MissionFailedDescription", "You completed launch"));
    if (const object_info* contract = find_info(contract_name))
        find_child("description_label").set_caption(contract->description);
    find_child("share_button").set_action([this] { on_share_btn_pressed(); });
    find_child("share_button_label").set_caption(tr("*CityOKButton", "Ok"));

    // The usual sound plays unless research_play_sample_mission returns true. A chain without
    // adviser and sample never asks for it and goes straight to the sound.
    if (!m_chain->result_has_adviser_and_sample ||
        !spaceport::research_play_sample_mission(type_name, m_result.base_mission_success))
        framework().sound_theme().play_show_dialog_sound();
}

void competition_mission_complete_dlg::on_post_init_dialog()
{
    m_ending.prepare();
}

// Sets the arrows for the list's starting position, where nothing lies to the left. Two cells on a
// tablet get a wider list and no arrows at all. The new rectangle is set before the list lays out
// its cells.
void competition_mission_complete_dlg::update_content() const
{
    const list_widget spinboard(find_child("spinboard"));
    if (!spinboard)
        return;
    const std::size_t count = m_result.cells.size();
    if (count == 2 && is_tablet()) {
        rectangle rect = spinboard.rect();
        rect.x -= 15;
        rect.width = 497;
        spinboard.set_rect(rect);
        find_child("arrow_button_left").hide();
        find_child("arrow_button_right").hide();
    } else if (count == 3 || count == 2) {
        find_child("arrow_button_left").hide();
    }
    spinboard.update_content();
}

// Updates the arrows from the position where the scroll came to rest. Counts other than two and
// three leave them as they are.
void competition_mission_complete_dlg::on_scroll_complete() const
{
    const std::size_t count = m_result.cells.size();
    if (count != 2 && count != 3)
        return;
    const double scroll = list_widget(find_child("spinboard")).scroll_pos().x;
    const widget left = find_child("arrow_button_left");
    const widget right = find_child("arrow_button_right");
    if (is_tablet()) {
        // The right arrow goes from 166.6 on (238 * 0.7), and the left one shows beyond 68.4 (114
        // * 0.6).
        if (scroll >= double_cell_tablet_width * 0.7)
            right.hide();
        left.set_visible(scroll > cell_tablet_width * 0.6);
        return;
    }
    // On a phone the limits are 130.9 (187 * 0.7) and 54 (90 * 0.6).
    if (scroll >= double_cell_phone_width * 0.7)
        right.hide();
    const bool past = scroll > cell_phone_width * 0.6;
    left.set_visible(past);
    // With two cells the arrows exclude each other, and this line overrides the hiding above: at
    // 60 the left one shows alone, at 50 the right one.
    if (count == 2)
        right.set_visible(!past);
}

// Called by the list through the delegate. An index outside the gathered cells is logged, counted
// from one, and gives an empty widget.
widget competition_mission_complete_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_result.cells.size()) {
        conlog("{}not found cell's entry for idx:{}", tag, index + 1);
        return {};
    }
    const result_cell& item = m_result.cells[static_cast<std::size_t>(index)];
    widget cell;
    if (item.type == result_cell_type::points_and_coins) {
        cell = list.create_child("competition_mission_complete_points_and_coins_cell", rect);
        create_points_and_coins_cell(cell, item);
    } else {
        cell = list.create_child("competition_mission_complete_cell", rect);
        // A cell whose layout lacks a needed widget is still returned in its place, but the list's
        // bounds and position are left alone.
        if (!create_mission_cell(cell, item))
            return cell.set_rect(rect);
    }
    cell.set_rect(rect);
    list_widget(list).set_bounds_size(-10);
    // A single cell has nothing to scroll to, so the list moves to a fixed place for the device
    // and both arrows go.
    if (m_result.cells.size() == 1) {
        rectangle moved = list.rect();
        moved.x = is_tablet() ? 256 : 180;
        list.set_rect(moved);
        find_child("arrow_button_left").hide();
        find_child("arrow_button_right").hide();
    }
    return cell;
}

void competition_mission_complete_dlg::create_points_and_coins_cell(const widget& cell, const result_cell& item)
{
    if (!item.title.empty())
        cell.find_child("coins_label").set_caption(item.title);
    if (!item.title_2.empty())
        cell.find_child("points_label").set_caption(item.title_2);
    cell.find_child("points_icon").set_texture_name(item.icons.at(0));
    cell.find_child("coins_icon").set_texture_name(item.icons.at(1));
    if (!item.amounts.empty())
        cell.find_child("points_amount").set_caption(amount_text(item.amounts_label, item.amounts[0]));
    // Launches without a coins reward have one amount here, and the coins label keeps what its
    // layout gives it.
    if (item.amounts.size() > 1)
        cell.find_child("coins_amount").set_caption(amount_text(item.amounts_label, item.amounts[1]));
    // Comes last because the clover's count-up rewrites the points label that was filled above.
    clover_view_setup(cell);
}

// Fills the cell of a base or an additional mission. False, with an error line, when one of the
// three widgets is missing; this is decided before anything is recorded for the flight, so tags
// and m_barn_rewards stay in step.
bool competition_mission_complete_dlg::create_mission_cell(const widget& cell, const result_cell& item)
{
    const bool base = item.type == result_cell_type::base_mission;
    cell.set_tag(base ? "base_mission_reward" : "additional_mission_reward");
    const widget info_icon = cell.find_child("info_icon");
    const widget lock_icon = cell.find_child("lock_icon");
    const widget amount_label = cell.find_child("amount");
    if (!info_icon) {
        errlog("{}Cant find rewards info icon widget: info_icon", tag);
        return false;
    }
    if (!lock_icon) {
        errlog("{}Cant find rewards lock icon widget: lock_icon", tag);
        return false;
    }
    if (!amount_label) {
        errlog("{}Cant find rewards amount widget: amount", tag);
        return false;
    }
    if (!base) {
        cell.find_child("frame_slot").show().set_image_name(result_texture_name(frame_of(item.mission_cfg_name)));
        info_icon.hide();
        lock_icon.hide();
    }
    const std::string second_icon = item.icons.size() > 1 ? item.icons[1] : "";
    cell.find_child("reward_label").set_caption(item.title);
    cell.find_child("icon1").set_texture_name(item.icons.empty() ? "" : item.icons[0]);
    // The tag carries the index that this cell's entry will get in m_barn_rewards below: the first
    // mission cell takes 0, the next 1. Any new return between here and that push would break the
    // pairing.
    const widget icon = cell.find_child("icon2")
                            .set_texture_name(second_icon)
                            .set_tag(award_widget_tag(static_cast<int>(m_barn_rewards.size())));
    // A base mission that pays in unlocks has no amount to show. Its info button opens the list of
    // unlocks, and the icon is centred vertically: 40 high in a parent of 100, it sits at 30.
    if (base && item.amounts.empty() && !item.unlocks.empty()) {
        amount_label.hide();
        info_icon.set_action([unlocks = item.unlocks] {
            spaceport::show_mission_reward_info_dlg(spaceport::research_base_chain(), unlocks, false);
        });
        rectangle rect = icon.rect();
        rect.y = (icon.get_parent().rect().height - rect.height) / 2;
        icon.set_rect(rect);
    } else {
        if (base) {
            info_icon.hide();
            lock_icon.hide();
        }
        if (!item.amounts.empty())
            amount_label.set_caption(amount_text(item.amounts_label, item.amounts[0]));
    }
    // An additional mission's item is recorded by type name; coins and base missions go by the
    // texture of the second icon, which may be empty.
    m_barn_rewards.push_back(base || item.reward_typename.empty() ? second_icon : item.reward_typename);
    return true;
}

// Animates the clover and counts the points up when the clover raised them. A multiplier that is
// absent or not above 1 hides the clover and leaves the points as they stand.
void competition_mission_complete_dlg::clover_view_setup(const widget& cell)
{
    const widget clover = cell.find_child("clover_icon");
    if (!clover)
        return;
    const launch_reward_info& info = *add_reward_info;
    if (!info.clover_points_multiply || *info.clover_points_multiply <= 1)
        return void(clover.hide());
    const widget points = cell.find_child("points_amount");
    const widget background = cell.find_child("animated_background");
    if (!points || !background)
        return;
    using namespace animation;
    background.show();

    const widget sun = cell.find_child("sun").show().set_anchor({0.5, 0.5});
    sun.add_animator(group({repeat({rotate(360, 0, 5)}), scale(0, 1, 0.9)}));

    clover.set_anchor({0.5, 0.5});
    // The clover turns active after a pause, swells to 1.7 and settles back at 1. The stars are
    // the last step, so they start once it has settled. Both callbacks into the window are
    // guarded, as they run later.
    clover.add_animator(sequence(
        {pause(0.5), event(guard([clover] { clover.set_image_name(result_texture_name("active_clover_btn")); })),
            group({alpha(0, 1, 0.25), std::move(scale(0, 1.7, 0.125).use_curve(sine_out))}),
            std::move(scale(1.7, 1, 0.125).use_curve(sine_out)), event(guard([this] { star_particle_animation(); }))}));

    // The counter is shared so that it outlives this call and keeps its value between ticks. It
    // starts at 19, and 19 % 19 + 1 brings it to 1, so the frames run 19, 1, 2 and so on up to 19
    // again.
    auto frame = std::make_shared<int>(shine_frames);
    background.add_animator(repeat({pause(0.08), event([background, frame] {
                                        background.set_image_name(result_texture_name("item_shine_" + to_text(*frame)));
                                        *frame = *frame % shine_frames + 1;
                                    })}));
    m_animated = {sun, clover, background};

    double base_points = 0;
    for (const auto& [type_name, quantity] : info.competition_points_base.value_or(item_amounts()))
        base_points = static_cast<double>(quantity);
    // The count runs from the points after the budget multiplier to those after the clover's: 100
    // points with multipliers 1.5 and 2 go from 150 to 300.
    const double start = base_points * info.budget_points_multiply.value_or(1);
    const double end = std::ceil(start * *info.clover_points_multiply);
    // Also keeps the division below from meeting zero when there are no points.
    if (end <= start)
        return;
    // The pause shrinks as the gap grows, so the count takes about the same time for any gain: a
    // gap of 150 gives pauses of about 0.013, which add up to roughly 2.
    const double step = 2 / (end - start);
    auto value = std::make_shared<double>(start);
    std::vector<animator> steps;
    for (double shown = start; shown <= end; shown += 1) {
        steps.push_back(pause(step));
        // All steps share one value, and the sequence repeats, so the check is what ends the
        // count. From 150 to 300 the last caption is 300; the value then stands at 301 and later
        // rounds change nothing.
        steps.push_back(event([points, value, end] {
            if (*value > end)
                return;
            points.set_caption(replace_fields(tr("*CityResearchLaunchRewardFormat", "+{value}"),
                {{"value", framework().formats().format_digit_grouping(static_cast<amount>(*value))}}));
            *value += 1;
        }));
    }
    points.add_animator(repeat(std::move(steps)));
    m_animated.push_back(points);
}

// The stars are decoration: a missing file, widget or particle description ends the method quietly
// and the window goes on without them.
void competition_mission_complete_dlg::star_particle_animation() const
{
    const std::string file_name = is_tablet() ? "competition_star_particle_ipad.pex" : "competition_star_particle.pex";
    const std::optional<bundle_stream> stream = framework().resources_mgr().open_file_from_bundle(file_name);
    const std::optional<std::string> text = stream ? stream->read_text_file_from_stream() : std::nullopt;
    const widget found = find_child("particle_soft_animation");
    if (!found || !text || text->empty())
        return;
    std::optional<particle_source_pex> source = particle_source_pex::create(*text);
    if (!source)
        return;
    particle_system_pex system(std::move(*source));
    system.duration = -1;
    system.emmiter.position = {0, 0};
    const particle_host_widget host_widget(found);
    const int entry = host_widget.create_particle(system);
    host_widget.add_animation(entry, system).play();
}

void competition_mission_complete_dlg::cancel_clover_animations() const
{
    // The shine, the sun and the points count use repeating animators, so they have to be stopped
    // explicitly before the ending takes over.
    for (const widget& animated : m_animated)
        animated.cancel_animation();
}

bool competition_mission_complete_dlg::fly(reward_flight& flight) const
{
    // Entries are matched to the icons by the tags that create_mission_cell gave them, so the
    // order of m_barn_rewards must not change.
    return flight.fly_tagged(m_barn_rewards);
}

void competition_mission_complete_dlg::on_share_btn_pressed()
{
    // The wall post needs a successful base mission, whose name it carries. Checking finished()
    // first keeps another tap from posting again once the ending is done.
    if (m_result.base_mission_success && m_chain && !m_ending.finished())
        spaceport::send_mission_wall_post(*m_chain, m_result.base_mission_name, "[competition_mission_complete_dlg]");
    cancel_clover_animations();
    m_ending.on_button([this](reward_flight& flight) { return fly(flight); });
}

bool competition_mission_complete_dlg::on_end_dialog()
{
    // Without a chain the window failed during its opening: there is nothing to animate or fly,
    // and it may close at once. Otherwise m_ending's answer is passed on.
    if (!m_chain)
        return true;
    cancel_clover_animations();
    return m_ending.on_end_dialog([this](reward_flight& flight) { return fly(flight); });
}

} // namespace city::competitions::research
