#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
enum class switch_state;

/// The filters of the engine's friends list. The list offers them in its own order; the game names only
/// `all_neighbors`.
enum class filter_mode {
    all_neighbors,
    game_neighbors,
    invite_neighbors,
    clan_neighbors,
    bot_neighbors,
    inactive_neighbors,
};

/// What the friends list hands the filter popup that it opens over itself.
struct friends_filter_args {
    /// The friends list's window; the popup asks it for the `friends_panel` each time, as the list may end first.
    window parent_dialog;
};

/// The engine's friends list, "friends_dlg": the player's friends, filtered by a mode and, with the switch on, to
/// those who played lately. Its "filter_button" opens `friends_filter_popup_name` over it. The modes offered are
/// the member "friends_list" of "config" ("filter_modes", by name), all of them when it says nothing.
class friends_panel : public dialog {
public:
    /// The mode in force.
    filter_mode get_filter_mode() const { return m_filter_mode; }
    /// Only friends who played lately are listed.
    bool is_show_only_active = false;

    /// The modes to offer, in display order.
    std::vector<filter_mode> get_filter_modes() const;
    std::string get_filter_mode_name(filter_mode mode) const;
    /// How many friends the mode lists in the present group.
    int get_filter_mode_count(filter_mode mode) const;
    /// Lists the friends of that mode.
    void on_filter_mode_select(filter_mode mode);
    /// All friends (`off`) or only those who played lately (`on`).
    void change_friend_list_group(switch_state state);

private:
    void on_init_dialog() override;
    /// The list follows the friends' records when the game says they changed.
    void notify_callback(const notification& event) override;
    void open_filter();
    void fill_list() const;

    filter_mode m_filter_mode = filter_mode::all_neighbors;
};

constexpr std::string_view friends_filter_popup_name = "friends_filter_params";

void register_engine_friends(engine& host);

} // namespace city
