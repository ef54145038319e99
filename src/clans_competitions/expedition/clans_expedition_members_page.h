#pragma once

#include "clans_competitions/expedition/clans_expedition_page_host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct exchange_points_settings;
}

namespace city::clans_competitions {

/// The members of the clan who take part in the expedition, with what each has invested.
class clans_expedition_members_page {
public:
    struct member_row {
        std::string uid;
        amount invested = 0;
        std::string avatar_url;
        std::string name;
        std::optional<int> role; ///< Absent for one who is not in the player's clan.
        int level = 1;
        std::string user_type; ///< "user" for the player, "friend" for the others.
    };

    explicit clans_expedition_members_page(clans_expedition_page_host& host) : m_host(host) {}

    widget init_members_page(std::string_view tag, vorn_quest_id event_id, callback update_callback);
    /// True when there is at least one row.
    bool get_members_data();
    bool clans_expedition_members_update();
    void members_notify_callback(const notification& event) const;
    void on_members_page_timer(millis, vorn_quest_id) {}

    const std::vector<member_row>& rows() const { return m_members_data; }

private:
    widget create_cell(const widget& table, int index, const rectangle& rect) const;
    void visit_player(const std::string& uid) const;
    static void set_friend_pos_image(const widget& cell, std::optional<int> role);
    static int get_friend_level(std::string_view uid);
    /// The player's row shows the game's level, another member's the level of the friend record.
    static int shown_level(const member_row& row);
    std::string get_currency_icon() const;

    clans_expedition_page_host& m_host;
    widget m_page;
    callback m_update_callback;
    vorn_quest_id m_competition_id = 0;
    const exchange_points_settings* m_exchange = nullptr;
    std::vector<member_row> m_members_data;
};

} // namespace city::clans_competitions
