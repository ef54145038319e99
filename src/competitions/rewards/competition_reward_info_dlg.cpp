/*
 * Shows up to three of the rewards passed in the window's parameters, under a title with the place
 * that wins them. The strip builds its cells through a delegate that reads m_reward_vector at that
 * moment, while the number of cells is fixed when the delegate is bound. The vector must therefore
 * keep at least that many items while the strip is in use.
 */
#include "competitions/rewards/competition_reward_info_dlg.h"

#include "competitions/competition_utils.h"
#include "competitions/rewards/reward_cell.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/info_plate.h"
#include "support/containers.h"
#include "ui_common/reward_strip.h"

namespace city::competitions {
namespace {

constexpr int max_cnt_cells = 3;

void fill_cell(const widget& cell, const vorn_reward_item& reward)
{
    const object_info* info = find_reward_info(reward.type_name);
    if (!info)
        return;
    cell.child("label_reward_name").set_caption(info->description);
    cell.child("reward_image").set_texture_name(competition_utils::get_reward_image(*info));
    // A real object shows its properties and no count, even when several are won. Materials,
    // pseudo objects and surrogates show the count instead, so 5 of a material gives "x5", and a
    // quantity of 0 leaves the label as the layout has it.
    if (!info->is_material && !info->is_pseudo && !info->is_surrogate) {
        const widget properties = cell.child("property_widget");
        misc_functions::add_property_widget(properties, properties.rect(), reward.type_name);
    } else if (reward.min_quantity > 0) {
        cell.child("label_count").set_caption(count_caption(reward.min_quantity));
    }
}

} // namespace

dialog_init_arg competition_reward_info_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void competition_reward_info_dlg::on_init_dialog()
{
    // Both are needed further down: the title reads the place without another test, and the strip
    // needs at least one cell.
    if (!m_winner_pos || m_reward_vector.empty()) {
        conlog("[competition_reward_info_dlg] no place or no rewards");
        close();
        return;
    }
    host().set_theme_flags(theme_flag_none);
    bind_action("on_button_ok_action", [this] { close(); });
    load_content("competition_reward_info_dlg");
    host().center_dialog();

    const std::string title = tr("*CityMilitaryCompetitionRewardInfoDlgTitle", "Reward for {winner_pos} position");
    child("competition_reward_info_dlg_title").set_caption(replace_field(title, "winner_pos", *m_winner_pos));
    show_rewards();
}

void competition_reward_info_dlg::show_rewards()
{
    const int count = std::min(count_of(m_reward_vector), max_cnt_cells);
    bind_delegate("spinboard_delegate",
        cells_from(
            "competition_reward_info_dlg_cell", [count] { return count; },
            [this](int index, const widget& cell) { fill_cell(cell, *element_at(m_reward_vector, index)); }));

    const bool is_tablet = framework().device().is_tablet;
    const double cell_width = is_tablet ? 155 : 117;
    const double distance = is_tablet ? 20 : 10;
    // The last argument counts one gap for each cell, the last one included: three cells take 3 *
    // (117 + 10) = 381 on a phone and 3 * (155 + 20) = 525 on a tablet.
    center_strip(list_widget(child("spinboard")), view(), count, cell_width, count * (cell_width + distance));
}

} // namespace city::competitions
