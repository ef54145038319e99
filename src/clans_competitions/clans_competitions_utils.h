#pragma once

#include "clans_competitions/clans_competitions_dialogs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::clans_competitions {
class clans_competitions_manager;
}

/// The clan competitions' way in for every feature, their windows and alerts, and the names of the top files.
namespace city::clans_competitions::clans_competitions_utils {

/// Null while the game has no clan competitions. The reward windows show nothing then.
clans_competitions_manager* get_clans_competitions_manager();

void show_clans_competitions();
void show_clans_competitions_common_top_dlg(std::string_view neighborhood_id);
void show_state_competitions_faq_dlg();
/// As if by its own close button.
void close_scriptable_dlg(std::string_view dialog_name);

void show_no_own_neighborhood_alert();
void show_no_active_competition_alert();
void show_take_place_in_top_dlg();
void show_not_allpwed_to_take_reward();

/// Item type id, as text, to quantity.
using item_map = name_map<amount>;

/// The user rewards of the season's steps at those 0-based indexes, in rising order.
void show_season_rewards_dlg(
    std::string_view season_string, std::vector<std::int64_t> rewards_list, double season_rating);
void show_extra_rewards_dlg(const std::vector<reward_entry>& rewards_list, double exp);
void show_complex_competition_rewards_dlg(const item_map& rewards_list, std::int64_t place, double exp);
void show_competition_rewards_dlg(const item_map& rewards_list, std::int64_t place);
/// Puts the congratulation at the front of the message queue; nothing for no entries.
void show_rewards_dlg(std::vector<reward_entry> dlg_rewards_list, reward_window_params params);

/// "" without a league.
std::string get_league_image_name(std::optional<std::int64_t> league_cn);
std::string get_league_name_text(std::optional<std::int64_t> league_cn);

// The top files: their names, their folders in the documents and their download addresses.

std::string get_common_top_file_base_name();
std::string get_season_top_file_base_name();
std::string get_full_file_name(
    std::string_view base, const std::optional<std::string>& state, const std::optional<std::string>& revision);
std::string get_common_top_file_name(
    const std::optional<std::string>& state, const std::optional<std::string>& revision);
std::string get_season_top_file_name(
    const std::optional<std::string>& state, const std::optional<std::string>& revision);
std::string get_base_file_path(std::string_view path);
std::string get_content_file_path(std::string_view path);
std::string get_base_common_top_file_path(std::string_view path);
std::string get_base_seasons_top_file_path(std::string_view path);
std::string get_common_top_file_full_path(
    const std::optional<std::string>& state, const std::optional<std::string>& revision);
std::string get_season_top_file_full_path(
    const std::optional<std::string>& state, const std::optional<std::string>& revision);
/// Nothing while the server names no host of the top files.
std::optional<std::string> get_competition_net_path(
    std::string_view file_name, const std::optional<std::string>& revision);
void clear_common_top_dir();
void clear_seasons_top_dir();
void validate_directory();
void check_and_create_dir(const std::string& path);
/// A revision that may go into a file name and an address: letters, digits, "_" and "-".
bool is_safe_revision(std::string_view revision);

} // namespace city::clans_competitions::clans_competitions_utils
