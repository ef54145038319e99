#pragma once

#include "engine/competitions/city_competition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// The data and the ways out of a classic competition's rewards and rules windows.
class city_competition_controller : public std::enable_shared_from_this<city_competition_controller> {
public:
    explicit city_competition_controller(std::shared_ptr<const city_competition> competition)
        : m_competition(std::move(competition))
    {
    }

    /// The top that places and top rewards are read from: the world's, or else the local one.
    bool data_source_bool = true;

    const std::string& competition_prefix() const { return m_competition->info().competition_prefix; }
    /// What the keys of its help texts begin with.
    const std::string& get_competition_descr() const { return m_competition->quest().event; }
    std::string get_date_begin() const;
    std::string get_date_expired() const;

    const std::vector<competition_top_reward>& get_top_rewards() const { return m_competition->top_rewards(kind()); }
    int top_rewards_count() const;
    score_reward_list get_score_rewards() const { return city::get_score_rewards(m_competition->quest()); }

    amount player_points() const { return m_competition->rating(); }
    /// -1 when the player has no place.
    int player_position() const { return m_competition->position(kind()); }
    /// The worst place of the next range that the player can climb into; 0 when there is none, or no top to go by.
    int nearest_top() const;
    amount nearest_top_points() const;

    void on_info_button_pressed();
    /// By the top reward's index, from 0.
    void on_cell_info_button_pressed(int index) const;
    /// Takes every score reward that waits.
    void on_get_reward_button_pressed() const;
    /// By the score reward's position, from 1: takes it when it waits, and shows what it holds otherwise.
    void on_get_gift_button_pressed(int position) const;

    void close_all_competition_dialogs() const;
    void show_extra() const { m_competition->show_shop("extra"); }
    void goto_tax() const { m_competition->show_shop("tax"); }
    void goto_pick() const { m_competition->show_shop("pick"); }
    void goto_clear() const { m_competition->show_shop("clear"); }

private:
    city_top_kind kind() const { return data_source_bool ? city_top_kind::world : city_top_kind::local; }
    const competition_top_row* row_to_pass() const;

    std::shared_ptr<const city_competition> m_competition;
};

/// The data and the ways out of a classic competition's top window. A press that answers true ends the window.
class city_competition_top_dlg_controller {
public:
    explicit city_competition_top_dlg_controller(const vorn_quest& competition_quest);

    city_top_kind manager_instance = city_top_kind::world; ///< The top that is served.

    bool calculated() const;
    /// The engine's record of the competition; null while the game state lists none.
    const competition_info* get_competition_info() const;
    const std::string& competition_prefix() const { return m_competition->info().competition_prefix; }
    const std::string& event_name() const { return m_competition->quest().event; }
    amount rating() const { return m_competition->rating(); }
    /// 0 or less when the player has no place.
    int position() const { return m_competition->position(manager_instance); }
    city_top_state global_last_error() const { return m_competition->top(city_top_kind::world).last_error; }
    city_top_state regional_last_error() const { return m_competition->top(city_top_kind::local).last_error; }
    std::int64_t get_time_remaining_sec() const;

    std::vector<competition_top_row> get_user_competition_top() const
    {
        return m_competition->top(manager_instance).rows;
    }
    score_reward_list get_score_rewards() const { return m_rewards->get_score_rewards(); }
    /// The size of the nearest rewarded top that is still to be reached from that place; 0 for the first place.
    int get_nearest_position_at_nearest_top(int place) const
    {
        return m_competition->nearest_top(manager_instance, place);
    }
    /// The size of the smallest rewarded top that holds that many rows.
    int get_place_max(int row_count) const;
    /// The texture of the country's flag; empty for an unknown country.
    std::string get_country_code(std::string_view country_name) const;

    void on_gifts_button_pressed() const;
    void on_info_button_pressed() const { m_rewards->on_info_button_pressed(); }
    bool on_show_extra_pressed() const;
    bool on_back_button_pressed() const;

private:
    std::shared_ptr<const city_competition> m_competition;
    std::shared_ptr<city_competition_controller> m_rewards;
};

} // namespace city
