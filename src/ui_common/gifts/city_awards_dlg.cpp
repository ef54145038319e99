/*
 * Builds one of three layouts according to the view type. The normal and text views share the cell
 * filling, which uses fixed cells for a few awards and a list for more, while the single view
 * shows one picture with its property widget. Once the window is initialised, it completes the
 * quest if it was opened to accept one.
 */
#include "ui_common/gifts/city_awards_dlg.h"

#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city {
namespace {

// A fourth award switches the window from the fixed cells to the list.
constexpr int most_fixed_cells = 3;

} // namespace

void city_awards_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    if (m_control.view_type == city_awards_view_with_text)
        build_text_view();
    else if (m_control.view_type == city_awards_view_single)
        build_single_view();
    else
        build_normal_view();
    bind_share_button();
}

void city_awards_dlg::on_post_init_dialog()
{
    // Both conditions are needed: the flag says what the window is for, and the quest pointer is
    // dereferenced in the call without another check.
    if (m_control.is_accept_quest && m_control.quest)
        complete_associated_quest();
}

void city_awards_dlg::build_normal_view()
{
    load_content("city_awards_dlg");
    set_title({m_control.title});
    if (!m_control.award_title.empty())
        child("rewards_title_label").set_caption(m_control.award_title);
    child("description_label").set_caption(m_control.quest_descriprion);
    child("person_img").set_texture_name(m_control.person_process_image);
    fill_cells();
}

void city_awards_dlg::build_text_view()
{
    load_content("city_awards_text_dlg");
    set_title({m_control.award_title, m_control.alter_title, tr("*CityCongratulationsString", "Congratulations!")});
    child("description_label").set_caption(m_control.text);
    fill_cells();
}

void city_awards_dlg::build_single_view()
{
    // Stays null unless there is exactly one award. The title then skips the description, and the
    // picture and property widget are left out.
    const award* single = award_count() == 1 ? &awards().front() : nullptr;
    const object_info* info = single ? find_info(single->name) : nullptr;
    load_content("city_awards_single_dlg");
    set_title({m_control.award_title, info ? info->description : "", tr("*CityMultipleAwardsTitle", "Rewards")});
    if (!single)
        return;

    // Index 0 is the position of the sole award in the list of names that fly.
    if (info)
        set_texture(child("object_image"), *info, 0);
    const widget background = child("cell_bg");
    misc_functions::add_property_widget(background, background.client_rect(), single->name);
}

/// The first that is not empty.
void city_awards_dlg::set_title(std::initializer_list<std::string> choices) const
{
    // The result points into the caller's initializer list, whose strings live until the call to
    // this method ends.
    const std::string* title = find_first(choices, [](const std::string& choice) { return !choice.empty(); });
    child("title_label").set_caption(title ? *title : "");
}

void city_awards_dlg::fill_cells()
{
    if (award_count() > most_fixed_cells) {
        // The list exists only after its layout has been built into the holder, so the delegate
        // must be set last.
        const widget holder = child("spinboard_widget").show();
        ui_utils::build_in_place(holder, "city_awards_spinboard");
        list_widget(holder.child("spinboard")).set_delegate(spinboard_delegate());
        return;
    }

    const std::vector<widget> cells = show_fixed_cells();
    // The counts must agree before cells are paired with awards by index. With no awards, three
    // cells come back against a count of 0, so the mismatch is logged and nothing is filled.
    if (count_of(cells) != award_count())
        return conlog(
            "[ city_awards_dlg ] wrong cells filling: cells == {}; awards == {}", cells.size(), award_count());
    for (int index = 0; index < award_count(); ++index)
        fill_cell_content(cells.at(index), index);
}

std::vector<widget> city_awards_dlg::show_fixed_cells() const
{
    // Two awards have a row of their own. One award borrows the row of three and uses its middle
    // cell, with the outer two hidden, so that it stands in the centre.
    if (award_count() == 2) {
        const widget pair = child("cells2_widget").show();
        return {pair.child("cell2_1"), pair.child("cell2_2")};
    }
    const widget row = child("cells3_widget").show();
    if (award_count() != 1)
        return {row.child("cell3_1"), row.child("cell3_2"), row.child("cell3_3")};
    row.child("cell3_1").hide();
    row.child("cell3_3").hide();
    return {row.child("cell3_2")};
}

void city_awards_dlg::finish_building_cell(const widget& cell, const object_info& building)
{
    const widget background = cell.child("cell_bg");
    misc_functions::add_award_property_widget(background, background.client_rect(), building.type_name);
}

void city_awards_dlg::complete_associated_quest() const
{
    quest_service& quests = quests_processor();
    // A quest that has not started is forced to start, so that the end call finds it started. The
    // update comes last, after both changes.
    if (!m_control.quest->started)
        quests.force_start(m_control.quest->id);
    quests.end_non_auto_complete_quest(m_control.quest->id);
    quests.update();
}

} // namespace city
