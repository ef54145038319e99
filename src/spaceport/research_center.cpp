/*
 * Fills the research centre's bubble, opens the chain's information window and plays the research
 * sounds. The bubble's button fires an action by name, which leads to the missions dialog. The
 * sound functions pick a table or key and leave the playing to remote_music_player. What
 * research_play_center returns is meant to be kept by the caller and passed to
 * research_stop_center.
 */
#include "spaceport/research_center.h"

#include "core/sound/remote_music_player.h"
#include "engine/model/game_object.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"

namespace city::spaceport {
namespace {

using namespace remote_music_player;

constexpr std::string_view center_abbreviation = "research_center";

// The key must equal the "0" that research_play_center passes; it is no type name, as the centre
// has a single loop.
constexpr association center_loops[] = {
    {"0", "rb/1_research_center_loop"},
};

// Keyed by launch pad type. mission_complete_samples has the same keys, so a new pad type needs a
// row in both tables.
constexpr association launch_samples[] = {
    {"atmospheric_sounders_launching_pad_stage1", "rb/10_starting_area_probe_launched"},
    {"deepwater_technology_launching_pad_stage1", "rb/21_deep-dive_technology_center_machine_running"},
    {"bm_launching_pad_stage1", "rb/32_tunnel_to_run_machine_running"},
    {"research_vessels_launching_pad_stage1", "rb/43_[40_mb_naval_equipment_sending]"},
};

constexpr association mission_complete_samples[] = {
    {"atmospheric_sounders_launching_pad_stage1", "rb/11_starting_area_probe_launched_mission_complete_v2"},
    {"deepwater_technology_launching_pad_stage1", "rb/22_deep-dive_technology_center_machine_running_mission_complete"},
    {"bm_launching_pad_stage1", "rb/33_tunnel_to_run_machine_running_mission_complete"},
    {"research_vessels_launching_pad_stage1", "rb/44_terminal_send_research_vessels_ship_launched_mission_complete"},
};

} // namespace

void research_center_bubble::set_content()
{
    load_content("space_research_center_bubble");
    const game_object* center = get_object();
    if (!center)
        return;
    if (const widget caption = find_child("caption"))
        caption.set_caption(center->info().description);
    if (const widget button = find_child("mission_button"))
        button.set_action([this] { use_action(m_chain.show_mission_dlg_action, create_action_params()); });
}

void info_button_action_callback(const chain_descriptor& chain)
{
    info_dlg_params params;
    params.m_title = tr(chain.info_title_key, chain.info_title);
    params.m_vector_plates.assign(chain.info_plates.begin(), chain.info_plates.end());
    params.m_indicator_type = indicator_type_orange;
    show_dialog(info_dlg_4_cells, std::move(params));
}

std::string research_play_center()
{
    return play_sample_loop_association_impl("0", center_loops, center_abbreviation);
}

std::string research_stop_center(std::string_view playing_abbreviation)
{
    return stop_sample_loop_association_impl(playing_abbreviation, center_abbreviation);
}

bool research_play_sample_mission(std::string_view type_name, bool mission_success)
{
    // For "bm_launching_pad_stage1", success takes the row from mission_complete_samples,
    // otherwise from launch_samples. Equal table lengths let the conditional yield the array
    // itself; different lengths would turn it into a bare pointer without a size.
    return play_sample_association_impl(type_name, mission_success ? mission_complete_samples : launch_samples);
}

} // namespace city::spaceport
