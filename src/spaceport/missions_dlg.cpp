/*
 * Shows the chain's rockets, a tab for each rocket line and a page for each rocket, with the
 * missions and what they bring. The configuration is first turned into m_model; the list's
 * delegate then builds pages from whichever line m_active_tab names. A tab click changes that
 * number before it activates the tab, and create_page refreshes the list. m_active_tab counts from
 * 1, while the model's and the host's tabs count from 0. A rocket or mission asked for by name
 * decides the tab and page shown first.
 */
#include "spaceport/missions_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "spaceport/research_center.h"
#include "spaceport/spaceport_utils.h"

namespace city::spaceport {
namespace {

constexpr int theme_flags = theme_flag_close | theme_flag_info;
// Both the divisor of a page's width and the limit on the missions drawn.
constexpr int cells_per_page = 3;
constexpr rgba done_color = rgba::from_shares(0.01, 0.34, 0.0);
constexpr rgba available_color = rgba::from_shares(0.17, 0.17, 0.17);

} // namespace

// The model keeps pointers to the configuration's missions, so the configuration must outlive it.
// When several entries match the wanted names, the last one visited sets the target.
missions_model fill_missions_data(const chain_config& config, std::string_view rocket_name, std::string_view mission)
{
    missions_model model;
    for (const rocket_line& line : config.get_rocket_lines()) {
        const int tab = static_cast<int>(model.lines.size());
        rocket_line_data& data = model.lines.emplace_back(rocket_line_data{line.icon_name, {}});
        for (const std::string& type_name : line.get_rockets()) {
            const object_info* info = find_info(type_name);
            const rocket_config* rocket = config.get_rocket(type_name);
            // Skipped before the page number is taken, so pages count only the rockets shown: if
            // the second of three is unknown, the third gets page 1. A line left with no rockets
            // still keeps its tab.
            if (!info || !rocket)
                continue;
            const int page = static_cast<int>(data.rockets.size());
            rocket_data& shown = data.rockets.emplace_back(rocket_data{info, {}, rocket->get_prototypes_parts()});
            for (const std::string& name : rocket->get_missions()) {
                const mission_config* found = config.get_mission(name);
                if (!found)
                    continue;
                shown.missions.push_back(found);
                if (!mission.empty() && found->get_name() == mission) {
                    model.target_tab = tab;
                    model.target_page = page;
                }
            }
            // Checked after the rocket's missions, but it yields the same page as a match among
            // them.
            if (!rocket_name.empty() && type_name == rocket_name) {
                model.target_tab = tab;
                model.target_page = page;
            }
        }
    }
    return model;
}

// Every part must stand on the field as a finished object; one still a build site fails the test.
// A rocket that lists no parts passes, so its missions show as in progress.
bool is_built_prototype(const rocket_data& rocket)
{
    return std::ranges::all_of(rocket.prototypes_parts, [](const std::string& part) {
        const game_object* found = misc_functions::find_object_on_field(part, false);
        return found && !is_build_site(found->info());
    });
}

// Goes from the rocket's first part through its link_class to the prototype and takes that
// object's first quest tag. An empty result means that a step of this path had nothing to give.
std::string get_prototype_quest_tag(const rocket_data& rocket)
{
    if (rocket.prototypes_parts.empty())
        return "";
    const object_info* part = find_info(rocket.prototypes_parts.front());
    if (!part) {
        conlog("[get_prototype_quest_tag] Cant find object info {}", rocket.prototypes_parts.front());
        return "";
    }
    const std::string& prototype_name = part->facet<chain_prototype_info>().link_class;
    const object_info* prototype = find_info(prototype_name);
    if (!prototype) {
        conlog("[get_prototype_quest_tag] Cant find prototype object info {}", prototype_name);
        return "";
    }
    return prototype->quest_tags.empty() ? "" : prototype->quest_tags.front();
}

// The first reward with a positive count wins: coins 0 and then an item 5 give the item with 5.
// Without one the type is "unlock_prototype", which create_mission_cell compares by name, and the
// object info may be null.
reward_object choose_reward(const mission_config& mission)
{
    for (const auto& [type_name, count] : mission.get_rewards())
        if (count > 0)
            return {type_name, count, nullptr};
    const auto& prototypes = mission.get_prototypes();
    return {"unlock_prototype", 0, prototypes.empty() ? nullptr : find_info(prototypes.front())};
}

void missions_dlg::on_init_dialog()
{
    if (m_chain.mission_dlg_logs_rocket)
        conlog("[{}] rocket_name {}", m_chain.mission_dlg, rocket_name);
    host().set_theme_flags(theme_flags);
    load_content("space_mission_dlg");
    host().center_dialog();
    // Without a configuration the model stays empty: the window still opens, but without tabs, and
    // its list has no pages.
    if (const chain_config* config = m_chain.config())
        m_model = fill_missions_data(*config, rocket_name, mission_name);
    else
        errlog("[{}] {} is null", m_chain.mission_dlg, m_chain.config_log_name);
    init_spinboard();
    init_tabs();
}

void missions_dlg::on_post_init_dialog()
{
    // Set before activate_tab, so that a page built during that call already reads the right line.
    // A target tab of 1 makes this 2.
    m_active_tab = m_model.target_tab + 1;
    if (m_model.target_tab < host().tab_count())
        host().activate_tab(m_model.target_tab);
    find_child("info_button").set_action([chain = &m_chain] { info_button_action_callback(*chain); });
    // The target serves the first showing only; after this create_page opens each tab at its first
    // page.
    m_model.target_tab = 0;
    m_model.target_page = 0;
}

void missions_dlg::on_show_play_sound()
{
    if (m_chain.mission_dlg_plays_center_loop)
        m_playing_loop = research_play_center();
    else
        framework().sound_theme().play_show_dialog_sound();
}

void missions_dlg::on_close_play_sound()
{
    if (m_chain.mission_dlg_plays_center_loop)
        m_playing_loop = research_stop_center(m_playing_loop);
    else
        framework().sound_theme().play_close_dialog_sound();
}

// Null when m_active_tab is 0 or beyond the last line, so callers must check.
const rocket_line_data* missions_dlg::active_line() const
{
    const auto index = static_cast<std::size_t>(m_active_tab - 1);
    return m_active_tab >= 1 && index < m_model.lines.size() ? &m_model.lines[index] : nullptr;
}

void missions_dlg::init_spinboard()
{
    // Both functions look up the active line at each call, so a change of tab needs no new
    // binding, just a refresh of the list.
    bind_delegate("space_mission_page_delegate",
        {[this] {
             const rocket_line_data* line = active_line();
             return line ? static_cast<int>(line->rockets.size()) : 0;
         },
            [this](const widget& list, int index, const rectangle& rect) {
                const rocket_line_data* line = active_line();
                if (!line || index < 0 || static_cast<std::size_t>(index) >= line->rockets.size())
                    return widget();
                return create_mission_page(list, index, rect, line->rockets[static_cast<std::size_t>(index)]);
            }});
    const widget spinboard = find_child("page_spinboard");
    if (const widget pager = find_child("spinboard_pager"); pager && spinboard)
        pager_widget(pager).bind(spinboard);
}

// Also returns for an empty model, which keeps the division by the number of lines away from zero.
void missions_dlg::init_tabs()
{
    const widget strip = find_child("tab_rect_widget");
    const widget gap_widget = find_child("tab_space_rect_widget");
    if (!strip || !gap_widget || m_model.lines.empty())
        return;
    const rectangle area = strip.rect();
    const double gap = gap_widget.rect().width;
    const auto count = static_cast<double>(m_model.lines.size());
    // The tabs and the gaps between them fill the strip: a width of 320, a gap of 10 and 3 lines
    // give tabs 100 wide, at 0, 110 and 220 from the strip's left.
    const double tab_width = (area.width - gap * (count - 1)) / count;
    for (int line = 1; line <= static_cast<int>(m_model.lines.size()); ++line) {
        host().add_tab("", "tab_" + to_text(line));
        const rectangle rect{area.x + (line - 1) * (tab_width + gap), area.y, tab_width, area.height};
        const widget tab =
            view().create_child("space_mission_tab", rect).set_rect(rect).set_tag("tab_image_widget" + to_text(line));
        if (const widget image = tab.find_child("tab_image")) {
            rectangle image_rect = image.rect();
            image_rect.x = (tab_width - image_rect.width) / 2;
            image.set_rect(image_rect).set_image_name(m_model.lines[static_cast<std::size_t>(line - 1)].icon_name);
        }
        if (const widget button = tab.find_child("tab_button")) {
            rectangle button_rect = button.rect();
            button_rect.width = tab_width;
            // The button covers the tab's full width, and line is captured by value because the
            // loop moves on.
            button.set_rect(button_rect).set_action([this, line] { on_tab_click(line); });
        }
    }
}

void missions_dlg::on_tab_click(int line)
{
    // Changed before the tab is activated, since the delegate picks its rockets by this number.
    m_active_tab = line;
    host().activate_tab(line - 1);
}

void missions_dlg::create_page(std::string_view, const widget&)
{
    const list_widget spinboard(find_child("page_spinboard"));
    if (!spinboard)
        return;
    // Refreshed before the page is set, so that the page is chosen among the active line's
    // rockets.
    spinboard.update_content();
    spinboard.set_active_page(m_model.target_page);
}

widget missions_dlg::create_mission_page(
    const widget& parent, int index, const rectangle& rect, const rocket_data& rocket) const
{
    const widget page = parent.create_child("space_ship_mission_page", rect).set_rect(rect);
    page.find_child("title_label").set_caption(rocket.info->description);
    const bool built = is_built_prototype(rocket);
    const std::string quest_tag = get_prototype_quest_tag(rocket);
    if (const widget container = page.find_child("mission_contaner")) {
        // A cell is a third of the container however many missions there are: 600 gives cells at
        // 0, 200 and 400, and two missions leave the last third blank. Missions past the third are
        // not drawn.
        const double width = container.rect().width / cells_per_page;
        const double height = container.rect().height;
        const std::size_t count = std::min<std::size_t>(rocket.missions.size(), cells_per_page);
        for (std::size_t number = 0; number < count; ++number) {
            const mission_config& mission = *rocket.missions[number];
            // An unlocker for the mission's name makes it complete, even if the prototype is not
            // standing now; only otherwise does the built prototype decide.
            const mission_status status = game().get_unlocker(mission.get_name()) ? mission_status::complete
                : built                                                           ? mission_status::in_progress
                                                                                  : mission_status::not_complete;
            create_mission_cell(
                container, {static_cast<double>(number) * width, 0, width, height}, mission, status, quest_tag)
                .set_tag("mission_" + to_text(number + 1));
        }
    }
    return page.set_tag("page_" + to_text(index));
}

widget missions_dlg::create_mission_cell(const widget& parent, const rectangle& rect, const mission_config& mission,
    mission_status status, const std::string& prototype_quest_tag) const
{
    const widget cell = parent.create_child("space_mission_cell", rect).set_rect(rect);
    const object_info* info = find_info(mission.get_name());
    const bool done = status == mission_status::complete;
    const widget description = cell.find_child("description_label");
    if (info) {
        description.set_caption(info->description);
        cell.find_child("mission_icon").set_texture_name(info->shop_image_path);
    }
    // A mission not yet within reach keeps the description colour of the layout.
    if (done)
        description.set_color(done_color);
    else if (status == mission_status::in_progress)
        description.set_color(available_color);
    const std::string_view shevron = done       ? "research_center_shevron_green"
        : status == mission_status::in_progress ? "research_center_shevron_yellow"
                                                : "research_center_shevron_grey";
    cell.find_child("shevron_image").set_image_name(ui_utils::get_device_texture_name(shevron));
    cell.find_child("complite_image").set_visible(done);
    if (done)
        cell.find_child("top_chevron_bg").set_color_type(lumo_substrate_color_type::green);
    // The tag is captured by value, as the tap comes long after the caller's string is gone. The
    // windows close only once an object is found; otherwise the tap leaves this dialog open.
    cell.find_child("mission_icon_button").set_active(true).set_action([prototype_quest_tag] {
        const game_object* prototype =
            framework().quests_processor().find_object_on_field_by_quest_tag(prototype_quest_tag);
        if (!prototype)
            return;
        framework().windows().close_all_modals();
        framework().scene_view().focus_on_object(*prototype, true);
    });

    const reward_object reward = choose_reward(mission);
    // A countable reward shows its picture and amount and needs no info button, so the cell is
    // finished here.
    if (reward.type != "unlock_prototype") {
        cell.find_child("simple_reward_widget").show();
        cell.find_child("reward_count_label")
            .set_caption(replace_fields(tr("*CitySpaceportMissionRewardFormat", "x{value}"),
                {{"value", framework().formats().format_digit_grouping(reward.value)}}));
        if (reward.type == "coins")
            cell.find_child("simple_reward_icon").set_texture_name("icon_big_coins");
        else if (const object_info* item = find_info(reward.type))
            cell.find_child("simple_reward_icon").set_texture_name(item->shop_image_path);
        cell.find_child("mission_info_button").hide();
        return cell;
    }
    cell.find_child("prototype_reward_widget").show();
    if (reward.prototype_object_info)
        cell.find_child("prototype_reward_icon").set_texture_name(reward.prototype_object_info->shop_image_path);
    if (done)
        cell.find_child("lock_image").set_image_name(ui_utils::get_device_texture_name("icon_unlock_green"));
    // Prototypes first, then buildings. The action keeps its own copy of the names, and !done is
    // passed on as the info window's locked state.
    std::vector<std::string> unlocks = mission.get_prototypes();
    unlocks.insert(unlocks.end(), mission.get_buildings().begin(), mission.get_buildings().end());
    cell.find_child("mission_info_button").show().set_action([chain = &m_chain, unlocks, done] {
        show_mission_reward_info_dlg(*chain, unlocks, !done);
    });
    return cell;
}

} // namespace city::spaceport
