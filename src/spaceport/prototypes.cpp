/*
 * Shows a rocket prototype in two states, split by is_require_buildsites. While that holds, the
 * bubble offers a button whose action opens the prototype window; afterwards the bubble lists the
 * rocket's missions itself. The window finds the rocket through the prototype's info, fills its
 * fixed widgets once and leaves the part list to update_content, which runs at the start and again
 * when a materials page opened from a cell ends. The list holds object ids, and each cell looks
 * its part up afresh.
 */
#include "spaceport/prototypes.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "spaceport/launch_pad_bubble.h"
#include "spaceport/research_center.h"
#include "spaceport/spaceport_utils.h"

namespace city::spaceport {
namespace {

constexpr int theme_flags = theme_flag_close | theme_flag_info;
// Left to right in the order of the rocket's mission list; the length also bounds the loop in
// set_content_unlocked.
constexpr std::array<std::string_view, 3> mission_cells = {"mission_left", "mission_center", "mission_right"};

const std::string& rocket_name_of(const game_object& prototype)
{
    return prototype.info().facet<chain_prototype_info>().rocket_name;
}

/// The finished building of a part's build line.
const object_info* find_final_building_object(const object_info& part)
{
    const auto line = framework().object_factory().get_build_line_object_info(part.type_name);
    return line.empty() ? nullptr : line.back();
}

} // namespace

int get_build_progress(const game_object& part)
{
    const amount required = get_required_material_count(part);
    if (required <= 0)
        return 0;
    const amount collected = get_collected_material_count(part);
    // Adding required - 1 rounds up: 1 of 3 gives (100 + 2) / 3 = 34, and 0 of 3 gives 2 / 3 = 0.
    // With large needs 100 shows early: 299 of 300 gives 30199 / 300 = 100.
    return static_cast<int>((collected * 100 + required - 1) / required);
}

void prototype_bubble::set_content()
{
    const game_object* prototype = get_object();
    if (!prototype)
        return;
    // prototype_dlg tests the same condition and closes itself when it fails, so the two must keep
    // agreeing, or the button would lead to a window that shuts at once.
    if (is_require_buildsites(*prototype))
        set_content_locked(*prototype);
    else
        set_content_unlocked(*prototype);
}

void prototype_bubble::set_content_locked(const game_object& prototype)
{
    load_content("spacecraft_prototype_bubble");
    child("caption").set_caption(prototype.info().description);
    child("build_button").set_action([this] { use_action(m_chain.prototype_dlg_action, create_action_params()); });
}

void prototype_bubble::set_content_unlocked(const game_object& prototype)
{
    load_content("spacecraft_unlocked_prototype_bubble");
    child("caption").set_caption(prototype.info().description);
    const chain_config* config = m_chain.config();
    if (!config)
        return errlog("[{}] {} is nil", m_chain.prototype_bubble, m_chain.prototype_bubble_config_log);
    const std::string& rocket_name = rocket_name_of(prototype);
    const rocket_config* rocket = config->get_rocket(rocket_name);
    if (!rocket)
        return errlog("[{}] rocket_config is nil for rocket: {}", m_chain.prototype_bubble, rocket_name);
    const auto& missions = rocket->get_missions();
    for (std::size_t index = 0; index < mission_cells.size(); ++index) {
        // A rocket with fewer missions than cells yields null here: with two, cells 0 and 1 can be
        // filled and index 2 is logged and skipped.
        const mission_config* mission = index < missions.size() ? config->get_mission(missions[index]) : nullptr;
        if (!mission) {
            conlog("[{}] mission config is nil", m_chain.prototype_bubble);
            continue;
        }
        const object_info* info = find_info(mission->get_name());
        // Unlike a missing mission, which costs one cell, a mission without object info ends the
        // fill and leaves the later cells as loaded.
        if (!info)
            return errlog("[{}] object info is nil for mission {}", m_chain.prototype_bubble, mission->get_name());
        if (const widget cell = find_child(mission_cells[index]))
            fill_mission_cell(
                cell, {info->shop_image_path, game().get_unlocker(mission->get_name()), mission->get_percent()});
    }
}

dialog_init_arg prototype_dlg::get_dialog_init_arg()
{
    return {.title_args_bevel_width = framework().device().is_tablet ? 340 : 245};
}

// Runs its checks before any content is loaded, and a failed one closes the window. The rocket is
// looked up last among them, so a non-null m_rocket tells update_content that they have passed.
void prototype_dlg::on_init_dialog()
{
    const game_object* prototype = find_object(native_object);
    if (!prototype) {
        errlog("{} error: object is empty", log_prefix());
        return close();
    }
    if (!is_require_buildsites(*prototype)) {
        conlog("{} skip dialog, prototype is unlocked", log_prefix());
        return close();
    }
    const chain_config* config = m_chain.config();
    if (!config) {
        errlog("{} error, {} is nil", log_prefix(), m_chain.config_log_name);
        return close();
    }
    m_rocket_name = rocket_name_of(*prototype);
    m_rocket = config->get_rocket(m_rocket_name);
    if (!m_rocket) {
        errlog("{} error, rocket_config is nil for rocket:{}", log_prefix(), m_rocket_name);
        return close();
    }
    host().set_theme_flags(theme_flags);
    // The delegate reads m_required_objects when it is called; the ids come from the
    // update_content call at the end of this method.
    bind_delegate("spinboard_delegate",
        {[this] { return static_cast<int>(m_required_objects.size()); },
            [this](const widget& list, int index, const rectangle& rect) { return create_cell(list, index, rect); }});
    load_content("spacecraft_prototype_dlg");
    host().center_dialog();

    const object_info* rocket_info = find_info(m_rocket_name);
    find_child("spacecraft_caption").set_caption(rocket_info ? rocket_info->description : m_rocket_name);
    find_child("spacecraft_image")
        .set_ready_progress_as_indicator()
        .set_texture_name(ui_utils::get_device_texture_name("spacecraft_icon_" + m_rocket_name));
    if (m_chain.prototype_dlg_has_mission_plate)
        find_child("plate_current_stage").set_image_name(ui_utils::get_device_texture_name("research_mission_icon"));
    int position = 0;
    for (const std::string& name : m_rocket->get_missions()) {
        // The number grows before the skip below, so a mission keeps its own plate: if the second
        // of three lacks a config, the first and third still go to plates 1 and 3.
        const widget plate = find_child("spacecraft_mission_" + to_text(++position));
        const object_info* info = find_info(name);
        const mission_config* mission = config->get_mission(name);
        if (!plate || !info || !mission)
            continue;
        plate.find_child("caption").set_caption(info->description);
        plate.find_child("persents").set_caption(to_text(static_cast<int>(mission->get_percent())) + "%");
        plate.find_child("texture").set_ready_progress_as_indicator().set_texture_name(info->shop_image_path);
    }
    update_content();
}

void prototype_dlg::on_post_init_dialog()
{
    find_child("info_button").set_action([chain = &m_chain] { info_button_action_callback(*chain); });
    find_child("missions_button").set_action([this] {
        const command_params arguments{{"rocket", m_rocket_name}, {"mission", ""}};
        if (!framework().dialogs().use_opener(m_chain.show_mission_dlg_service, arguments))
            errlog("{} no dialog service {}", log_prefix(), m_chain.show_mission_dlg_service);
    });
}

void prototype_dlg::update_content()
{
    // The end callback of a materials page also comes here, so the view and the rocket are checked
    // before anything is touched.
    if (!view() || !m_rocket)
        return;
    m_required_objects.clear();
    bool under_construction = false;
    for (const game_object* part : get_required_prototypes(m_rocket->get_prototypes_parts())) {
        m_required_objects.push_back(part->id());
        under_construction = under_construction || is_build_site(part->info());
    }
    // Closes once the last site is finished, and also when no required part was found. One
    // finished part beside one site keeps the window open.
    if (!under_construction)
        return close();
    list_widget(find_child("spinboard")).update_content();
}

widget prototype_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_required_objects.size())
        return {};
    const widget cell = list.create_child("spacecraft_prototype_cell", rect).set_rect(rect);
    const game_object* part = find_object(m_required_objects[static_cast<std::size_t>(index)]);
    // The list length comes from the ids, so a part gone since they were gathered leaves a bare
    // cell.
    if (!part)
        return cell;
    const object_info& info = part->info();
    std::string picture;
    // The site branch does not touch icon_complete, complete_label or cell_bg, so a site's cell
    // keeps them as they were created.
    if (is_build_site(info)) {
        // Captures the id and not the pointer, since the part may be gone by the click, which then
        // does nothing. When the materials page ends, the list is gathered anew, as the part may
        // have been finished there.
        const auto open_materials = [this, id = part->id()] {
            if (const game_object* found = find_object(id))
                show_metro_style_dialog_with_end_callback(*found, "apply", guard([this] { update_content(); }));
        };
        cell.find_child("cell_button").set_action(open_materials);
        cell.find_child("build_button").set_action(open_materials);
        cell.find_child("progress_label")
            .set_caption(replace_fields(tr("*CitySpaceportPrototypeProgress", "\u0421ompleted at {value}%"),
                {{"value", get_build_progress(*part)}}));
        cell.find_child("progress_caption").show().set_caption(info.description);
        cell.find_child("complete_caption").hide();
        // A site shows the picture of the building it will become, while its caption stays that of
        // the site itself.
        if (const object_info* final_building = find_final_building_object(info))
            picture = final_building->shop_image_path;
    } else {
        cell.find_child("build_button").hide();
        cell.find_child("material_image").hide();
        cell.find_child("cell_bg").set_color_type(lumo_substrate_color_type::green);
        cell.find_child("icon_complete").show();
        cell.find_child("complete_label").show();
        cell.find_child("progress_label").hide();
        cell.find_child("complete_caption").show().set_caption(info.description);
        cell.find_child("progress_caption").hide();
        picture = info.shop_image_path;
    }
    cell.find_child("cell_texture").set_ready_progress_as_indicator().set_texture_name(picture);
    return cell;
}

} // namespace city::spaceport
