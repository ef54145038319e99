#pragma once

#include "clans_competitions/clans_competitions_dialogs.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <string>
#include <vector>

namespace city::clans_competitions {

/// The congratulation on a clan competition reward: the place, the place with the extra reward, the extra reward or
/// the season's rating, each with its sentence and picture above a row of the rewards. However the player leaves it,
/// the rewards fly to the storage first, and the flight ends the window.
class clans_competition_place_reward_dlg final : public dialog, public ui_clans_competition_place_reward_params {
public:
    enum class reward_kind { none, place_and_extra, place, season, extra };

    /// Which fields are there decides, whatever they hold.
    static reward_kind kind_of(const reward_window_params& params);
    /// "complete_" in front and "_legs" at the end, each unless the name has it, for this device; "" without a person.
    static std::string get_person_texture(const std::string& person);

    void on_button_get_rewards();
    /// True while a flight runs or once it has started; with nothing to fly, the window ends when asked to.
    bool show_barn_update_animation(bool close_window, bool lock_dialog);
    /// Unless the rewards are flying.
    void close_window();
    int get_cell_count_global() const { return static_cast<int>(m_rewards_list.size()); }

private:
    void on_init_dialog() override;
    bool on_end_dialog() override;

    void show_congratulation() const;
    void show_rewards();
    void fill_cell(int index, const widget& cell);
    bool start_flight(bool close_window, bool lock_dialog);

    std::vector<widget> m_cells; ///< Of each reward, once built.
    reward_flight m_flight{*this};
};

} // namespace city::clans_competitions
