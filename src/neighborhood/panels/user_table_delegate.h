#pragma once

#include <unordered_map>

#include "engine/platform/networks.h"
#include "engine/ui/list.h"
#include "engine/ui/window.h"
#include "neighborhood/records/neighborhood_records.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::neighborhood {

class neighborhood_manager;

/// A row of the member table: a member, or the splitter between the competition's participants and the rest.
struct user_data {
    std::optional<neighborhood_user> user; ///< None on the splitter.
    std::optional<bool> active;
    amount mr_this_week = 0;
    amount exp_this_week = 0;
    int role = member;
    bool is_me = false;
    double rating_exp = 0;
    std::string name;
    std::string avatar_url;
    vorn_gender gender = vorn_male;
    int level = 0;
    int real_index = 0; ///< From 1; the splitter has none.

    bool is_splitter() const { return !user; }
    bool operator==(const user_data&) const = default;
    std::string id() const { return user ? user->id : std::string(); }
};

/// The member table of one clan: the delegate that a host hands to its table on every refresh. It ranks the members,
/// counts them by role and opens the member actions tooltip from a row. The table keeps it alive.
class user_table_delegate : public std::enable_shared_from_this<user_table_delegate> {
public:
    struct params {
        neighborhood_info neighborhood;
        window parent_dialog;
        list_widget user_table;
        std::optional<vector2> scroll_pos; ///< None scrolls to the top.
        std::function<bool()> check_valid_callback;
        callback update_callback;          ///< A tooltip action's command has ended, either way.
        callback on_start_action_callback; ///< A tooltip action's command is about to go.
        bool show_raiting_exp = false;
        /// The members whose profiles the host's earlier tables asked for: a redraw does not ask again.
        std::set<std::string> asked_profiles;
    };

    static constexpr double NOT_PART_USERS_EXP_VALUE = -2;
    static constexpr double SPLITTER_EXP_VALUE = -1;

    user_table_delegate(params given, neighborhood_manager& manager, clans_competitions_service& competitions);

    /// The function that receives each tooltip that the table opens.
    void add_widget_callback(std::function<void(const widget& tooltip)> callback);
    /// Rebuilds the rows and refills the table; again once the players' descriptions have come. The profiles are asked
    /// for once, those of the members that no earlier table of the host asked for; the rows show those at hand.
    void update_data();
    /// Whether it lists this very record in this mode in that table: a host's refresh then fills it again (`refill`) rather than
    /// making a table anew.
    bool lists(const neighborhood_info& record, bool show_raiting_exp, const list_widget& table) const;
    /// What a new delegate of the same record would do: the rows drawn again and scrolled to `scroll_pos` (none: the
    /// top), the participants and the profiles looked up again. The cells are built anew only where they would show
    /// something else.
    void refill(std::optional<vector2> scroll_pos);
    const std::set<std::string>& asked_profiles() const { return m_params.asked_profiles; }
    /// One pass: the rows drawn again from the profiles at hand, asking nothing, where the player has scrolled them.
    void update_users();
    /// What the table widget asks of it.
    list_delegate as_list_delegate();

    /// Each come-back request button shown is active while a request may go to its member: a command, an answer, a
    /// state or the time may have changed that since its cell was filled. The host calls it on every turn.
    void follow_return_requests() const;

    int get_cell_count() const { return static_cast<int>(m_users_data.size()); }
    widget create_cell(const widget& table, int idx, const rectangle& rect);
    void on_scroll() { m_scrolled = true; }

    bool is_valid() const;
    const std::vector<user_data>& users_data() const { return m_users_data; }
    const neighborhood_info& neighborhood() const { return m_params.neighborhood; }

    int leaders = 0;
    int co_leaders = 0;
    int members = 0;

    /// The two orders: true when `lhs` comes first.
    static bool sort_users(const user_data& lhs, const user_data& rhs);
    static bool sort_users_rating(const user_data& lhs, const user_data& rhs);

private:
    /// What the cells show: the rows, and what the table knows of the player beside them.
    struct shown_cells {
        std::vector<user_data> rows;
        bool own_table = false;
        std::array<bool, 3> may_manage{}; ///< By role.
        std::string owner_id;
        bool in_neighborhood_room = false;
        bool exp_hidden = false;
        bool operator==(const shown_cells&) const = default;
    };
    shown_cells cells_to_show() const;

    user_data make_row(const neighborhood_user& member) const;
    void update_user(const std::string& user_id, user_data row);
    void update_extra_info(const user_data& row);
    void sort_rows();
    void init_cell(int idx, const widget& cell);
    void fill_member_cell(int idx, const user_data& row, const widget& cell);
    void fill_buttons(const user_data& row, const widget& cell);
    void fill_request_button(int idx, const user_data& row, const widget& cell);
    void show_user_actions_tooltip(const user_data* row, const widget& actions_button);
    bool is_own_table() const;
    bool may_manage(int role) const;

    params m_params;
    neighborhood_manager& m_manager;
    clans_competitions_service& m_competitions;
    std::function<void(const widget& tooltip)> m_tooltip_callback;
    std::vector<user_data> m_users_data;
    std::set<std::string> m_user_ids;
    /// Where each member's row stands in `m_users_data`, as last sorted.
    std::unordered_map<std::string, std::size_t> m_row_of;
    participants_info m_participants_users_info;
    bool m_scrolled = false;
    /// What the table was last asked to build from this delegate; none before the first time.
    std::optional<shown_cells> m_built;
    /// The come-back request buttons shown, by cell: the member and the button.
    std::map<int, std::pair<std::string, widget>> m_request_buttons;
};

/// None, with an error, without the neighborhood manager or the clan competitions.
std::shared_ptr<user_table_delegate> create_user_table_delegate(user_table_delegate::params params);

} // namespace city::neighborhood
