/*
 * Puts a military face on the shared competition table. The constructor builds the look once, with
 * its cell layout, cups, chevrons and visit action, and hands it to the table. Later get_data
 * checks a slot, requests any missing reward thresholds and passes the slot on.
 */
#include "military/competition/military_top_table.h"

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/scene/navigation.h"

namespace city::military {
namespace {

using namespace military_competition_util;

constexpr std::string_view plain_cup = "military_competition_top_icon_cup";

// The row decorator captures its own copy of the shared pointer, so the chevrons live at least as
// long as the look that uses them.
competitions::top_table_look military_look(const std::shared_ptr<rank_chevrons>& chevrons)
{
    return {
        .cell_layout = "military_competition_top_cell",
        .log_prefix = "[military_competition_top_dlg] ",
        .config = get_military_competition_config,
        .points_cup = [] { return ui_utils::get_texture_name(plain_cup); },
        .place_cup =
            [](int place) {
                return ui_utils::get_texture_name(fmt::format("military_competition_top_icon_cup_place_{}", place));
            },
        .try_get_progress_reward = "try get the main prizes",
        .decorate_row =
            [chevrons](const widget& part, const competitions::top_list_row& row) {
                // Points without a chevron give an empty name, and the picture then stays as it
                // was.
                if (const std::string chevron = chevrons->get_chevron_image(row.military_points); !chevron.empty())
                    ui_utils::set_picture(part.child("chevron_image"), chevron);
            },
        .visit = [](const competitions::top_list_row& row) { visit_player(row.uid); },
    };
}

} // namespace

// Members are initialised in the order of their declaration, so the chevrons must stay declared
// before the table; otherwise the look would copy a pointer that is not yet constructed.
military_top_table::military_top_table(std::function<bool()> is_final)
    : m_chevrons(std::make_shared<rank_chevrons>()), m_table(military_look(m_chevrons), std::move(is_final))
{
}

bool military_top_table::get_data(const competitions::competition_slot& slot)
{
    // The empty slot is ruled out first, since the other tests read through it.
    if (!slot || !slot->top || !find_league(slot->owner.league))
        return false;
    if (slot->points_progress_reward == 0 || slot->min_points_for_reward == 0)
        framework().cmd_processor().land_outside("the military top's reward thresholds", [slot] {
            // Each field is tested again here, so a threshold that is already set survives when
            // only the other one was zero.
            competitions::competition_data& record = slot.write();
            if (record.points_progress_reward == 0)
                record.points_progress_reward = get_points_progress_reward(record.owner.league);
            if (record.min_points_for_reward == 0)
                record.min_points_for_reward = get_min_points_for_reward(record.owner.league);
        });
    m_table.set_slot(slot);
    return true;
}

} // namespace city::military
