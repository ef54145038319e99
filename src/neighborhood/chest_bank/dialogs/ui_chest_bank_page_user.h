#pragma once

#include "engine/platform/networks.h"
#include "engine/ui/list.h"
#include "neighborhood/chest_bank/chest_bank_records.h"
#include "neighborhood/chest_bank/dialogs/chest_bank_page.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::chest_bank {

/// The sort values of the member rows and of the two splitters between their groups.
constexpr double CHEST_BANK_SPLITTER_ZERO_POINTS = 0;
constexpr double CHEST_BANK_ACTIVE_USER_ZERO_POINTS = -1;
constexpr double CHEST_BANK_SPLITTER_NOT_ACTIVE = -2;
constexpr double CHEST_BANK_NOT_ACTIVE_USER = -3;

/// One row of the members table: a member, or a splitter that has only `splitter` and `points`.
struct chest_member_row {
    bool splitter = false;
    double points = 0;
    std::string id;
    bool is_me = false;
    std::optional<int> role;
    std::optional<int> level;
    std::optional<amount> exp_this_week;
    bool is_active = false;
    std::optional<std::string> name;
    std::optional<std::string> avatar_url;
    vorn_gender gender = vorn_male;
    int real_index = 0;
};

/// True when `lhs` comes first: more points, more clan experience this week, the higher role, the higher level, then
/// by name.
bool sort_users_chest_bank(const chest_member_row& lhs, const chest_member_row& rhs);

/// The clan's members with the chest points that each has earned, in three groups: with points, taking part without
/// points yet, and not taking part.
class ui_chest_bank_page_user final : public chest_bank_page {
public:
    using chest_bank_page::chest_bank_page;

    widget init(std::string_view tag) override;
    void on_page_showed() override;
    /// Asks for the member list again.
    void update_page() override;
    /// Redraws the rows from the member list held and the player's own points, keeping the scroll.
    void follow_records() override;

    const std::vector<chest_member_row>& rows() const { return m_users_data; }

private:
    list_delegate create_user_table_delegate();
    void init_cell(int index, const widget& cell) const;
    void get_user_list_callback(const user_list_data* data);
    void update_user_data(const user_list_data* data);
    /// Rebuilds the rows; a new list is centred on the player's own row.
    void update_users(bool keep_scroll = false);

    widget m_page;
    list_widget m_user_table;
    std::optional<user_list_data> m_user_top_data;
    std::vector<chest_member_row> m_users_data;
};

} // namespace city::chest_bank
