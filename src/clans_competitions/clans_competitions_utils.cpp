/*
 * Opens the competition windows and alerts, and builds the names, folders and addresses of the
 * files with the tops. The reward functions turn their input into entries of item name and
 * quantity, and all end in show_rewards_dlg, which puts one window into the message queue. File
 * names are put together from a base name, a state and a revision, and then placed in a folder
 * below the documents path. validate_directory creates those folders, and the clear functions
 * empty the two that hold the tops.
 */
#include "clans_competitions/clans_competitions_utils.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "core/city_misc_help_functions.h"
#include "core/ui_utils.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/platform/http.h"
#include "engine/platform/strings.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "support/text.h"

namespace city::clans_competitions::clans_competitions_utils {
namespace {

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_utils] "};

// A dialog that could not be created is logged with the caller's text, and nothing is opened.
void open_modal(window created, std::string_view failure)
{
    if (!created)
        return log_error("{}", failure);
    created.do_modal();
}

// The notices below share this box with its single OK button; an empty title is accepted, and
// several of them pass one.
void show_alert(std::string title, std::string text)
{
    framework().dialogs().show_message_box({
        .type = message_box_server_error,
        .dlg_title = std::move(title),
        .dlg_text = std::move(text),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

// The keys are type ids written as text, while the window wants type names. Ids that are not
// numbers or have no object info are dropped, so the result can be empty even for a filled map;
// show_rewards_dlg then logs that and shows nothing.
std::vector<reward_entry> entries_of(const item_map& rewards_list)
{
    std::vector<reward_entry> entries;
    for (const auto& [type_id, quantity] : rewards_list) {
        const auto id = to_integer(type_id);
        const object_info* info = id ? framework().object_factory().get_object_info_by_type_id(*id) : nullptr;
        if (info)
            entries.push_back({.item_name = info->type_name, .quantity = quantity});
    }
    return entries;
}

std::string top_folder(std::string_view folder, std::string_view path)
{
    return get_base_file_path(fmt::format("{}/{}", folder, path));
}

// Empties the folder but keeps the folder itself. The entries "." and ".." stand for the folder
// and its parent and must not be removed.
void clear_dir(const std::string& folder)
{
    for (const std::string& name : documents().get_dir_files_list(folder))
        if (name != "." && name != "..")
            documents().remove_file(folder + "/" + name);
}

} // namespace

// Can return null, so the reward windows below test the result and simply do not open without the
// component.
clans_competitions_manager* get_clans_competitions_manager()
{
    // A game without the component simply has no competitions: no log line for it.
    return framework().find_component<clans_competitions_manager>();
}

void show_clans_competitions()
{
    open_modal(create_dialog(ui_clans_competitions_dlg), "failed to create ui_clans_competitions dialog");
}

void show_clans_competitions_common_top_dlg(std::string_view neighborhood_id)
{
    const window created = create_dialog(neighborhood::ui_clans_competitions_common_top_dlg,
        neighborhood::ui_clans_competitions_common_top_params{.neighborhood_id = std::string(neighborhood_id)});
    open_modal(created, "failed to create ui_clans_competitions dialog");
}

void show_state_competitions_faq_dlg()
{
    open_modal(create_dialog(ui_clans_competitions_faq_dlg), "failed to create ui_clans_competitions_faq_dlg");
}

void close_scriptable_dlg(std::string_view dialog_name)
{
    neighborhood_utils::close_scriptable_dlg(dialog_name);
}

void show_no_own_neighborhood_alert()
{
    show_alert("",
        tr("*CityClansCompetitionsNoOwnNeighborhood",
            "Do you want to be on top of the TOP? Then join the state or create your own, participate in "
            "competitions and achieve success."));
}

void show_no_active_competition_alert()
{
    show_alert("", tr("*CityClansCompetitionsNoActiveCompetitions", "Wait for the next competition."));
}

void show_take_place_in_top_dlg()
{
    show_alert(tr("*NeighborhoodCompetitionTookePlaceInCommonTopTitle", "Competition"),
        tr("*NeighborhoodCompetitionTookePlaceInCommonTopDesc", "Your clan took a place in common top"));
}

void show_not_allpwed_to_take_reward()
{
    show_alert("",
        tr("*CityClansCompetitionsRewardNotAllowedToTake",
            "This award was received before you joined the state. Participate in competitions and win new "
            "awards!"));
}

// The list holds step indexes counted from 0. It is taken by value because it is sorted here,
// which leaves the caller's copy in its order.
void show_season_rewards_dlg(
    std::string_view season_string, std::vector<std::int64_t> rewards_list, double season_rating)
{
    const auto* manager = get_clans_competitions_manager();
    if (!manager)
        return;
    const std::optional<std::string> season{std::string(season_string)};
    std::vector<reward_entry> entries;
    if (const auto* steps = manager->get_season_rewards(season)) {
        // Sorting shows the rewards in the order of the season's steps: {3, 1} lists step 1 before
        // step 3. An index outside the steps is skipped, and an item given by two steps appears
        // twice.
        std::ranges::sort(rewards_list);
        for (const std::int64_t index : rewards_list)
            if (index >= 0 && index < static_cast<std::int64_t>(steps->size()))
                for (const auto& [item, reward] : (*steps)[static_cast<std::size_t>(index)].get_user_rewards())
                    entries.push_back({.item_name = item, .quantity = reward.quantity});
    }
    // An unknown season still gets its window, only with an empty person and no prize image.
    show_rewards_dlg(std::move(entries),
        {
            .rating = season_rating,
            .person = manager->get_person_for_season(season).value_or(""),
            .image_prize = manager->get_icon_for_season(season),
        });
}

// The entries already carry item names, so they need no conversion by entries_of, unlike the two
// place windows below.
void show_extra_rewards_dlg(const std::vector<reward_entry>& rewards_list, double exp)
{
    if (const auto* manager = get_clans_competitions_manager())
        show_rewards_dlg(rewards_list, {.exp = exp, .person = manager->get_person_for_competitions_of_neighborhoods()});
}

// For a grant that holds both place and threshold rewards: the items arrive already merged, and
// exp is the threshold that was reached.
void show_complex_competition_rewards_dlg(const item_map& rewards_list, std::int64_t place, double exp)
{
    if (const auto* manager = get_clans_competitions_manager())
        show_rewards_dlg(entries_of(rewards_list),
            {.place = place, .exp = exp, .person = manager->get_person_for_competitions_of_neighborhoods()});
}

void show_competition_rewards_dlg(const item_map& rewards_list, std::int64_t place)
{
    if (const auto* manager = get_clans_competitions_manager())
        show_rewards_dlg(entries_of(rewards_list),
            {.place = place, .person = manager->get_person_for_competitions_of_neighborhoods()});
}

void show_rewards_dlg(std::vector<reward_entry> dlg_rewards_list, reward_window_params params)
{
    // An empty list would open a window without content, so it is logged instead.
    if (dlg_rewards_list.empty())
        return log_error("[show_rewards_dlg] no rewards to show");
    const window created = create_dialog(ui_clans_competition_place_reward_dlg,
        ui_clans_competition_place_reward_params{
            .m_rewards_list = std::move(dlg_rewards_list), .m_params = std::move(params)});
    if (!created)
        return log_error("[show_rewards_dlg] failed to create {}", ui_clans_competition_place_reward_dlg);
    // The window goes to the front of the message queue instead of being run with do_modal like
    // the other dialogs here.
    framework().message_queue().add_messsage_front({
        .tag = "clans_competitions_reward_dlg",
        .dialog = created,
        .priority = get_straight_message_priority("mc_neighborhood_competition_reward"),
    });
}

// League 3 asks for the texture "clans_competitions_league_icon_3"; without a league the name is
// empty.
std::string get_league_image_name(std::optional<std::int64_t> league_cn)
{
    if (!league_cn)
        return "";
    return ui_utils::get_texture_name(fmt::format("clans_competitions_league_icon_{}", *league_cn));
}

std::string get_league_name_text(std::optional<std::int64_t> league_cn)
{
    if (!league_cn)
        return "";
    // The key begins with a Cyrillic capital Es.
    return tr(fmt::format("*СityClansCompetitionsLeagueName{}", *league_cn), fmt::format("League{} name", *league_cn));
}

// The mirdo build has a prefix of its own, so its files are named apart from those of other
// builds.
std::string get_common_top_file_base_name()
{
    return is_mirdo_build() ? "cn_common_top_mirdo_" : "cn_common_top_";
}

std::string get_season_top_file_base_name()
{
    return is_mirdo_build() ? "cn_season_top_mirdo_" : "cn_season_top_";
}

// Gives three forms. For the base "cn_common_top_", state "7" with revision "12" gives
// "cn_common_top_7.rev_12.xml", state "7" alone gives "cn_common_top_7.xml", and no state gives
// "cn_common_top.xml", even if a revision was passed. The base must not be empty and should end in
// "_", because its last character is cut off in the third form.
std::string get_full_file_name(
    std::string_view base, const std::optional<std::string>& state, const std::optional<std::string>& revision)
{
    if (!state) {
        std::string bare(base);
        bare.pop_back(); // the "_" that a state would follow
        return bare + ".xml";
    }
    if (!revision)
        return fmt::format("{}{}.xml", base, *state);
    return fmt::format("{}{}.rev_{}.xml", base, *state, *revision);
}

std::string get_common_top_file_name(
    const std::optional<std::string>& state, const std::optional<std::string>& revision)
{
    // Without a state the plain prefix is used in every build, so the file has the same name in
    // the mirdo build too.
    return get_full_file_name(state ? get_common_top_file_base_name() : "cn_common_top_", state, revision);
}

std::string get_season_top_file_name(
    const std::optional<std::string>& state, const std::optional<std::string>& revision)
{
    return get_full_file_name(state ? get_season_top_file_base_name() : "cn_season_top_", state, revision);
}

// An empty path gives the folder itself with a slash at the end, which is how the directory
// functions below name their folders.
std::string get_base_file_path(std::string_view path)
{
    return fmt::format("{}/{}", documents().get_documents_path("help", ""), path);
}

std::string get_content_file_path(std::string_view path)
{
    return get_base_file_path(fmt::format("content/{}", path));
}

std::string get_base_common_top_file_path(std::string_view path)
{
    return top_folder("common_top", path);
}

std::string get_base_seasons_top_file_path(std::string_view path)
{
    return top_folder("seasons_top", path);
}

std::string get_common_top_file_full_path(
    const std::optional<std::string>& state, const std::optional<std::string>& revision)
{
    return get_base_common_top_file_path(get_common_top_file_name(state, revision));
}

std::string get_season_top_file_full_path(
    const std::optional<std::string>& state, const std::optional<std::string>& revision)
{
    return get_base_seasons_top_file_path(get_season_top_file_name(state, revision));
}

// Nullopt means that the server feature names no host. Otherwise the file name follows the assets
// folder, with "rev/12/" in between when the revision is "12". The host is joined directly to
// "/assets", so it should not end in a slash.
std::optional<std::string> get_competition_net_path(
    std::string_view file_name, const std::optional<std::string>& revision)
{
    const std::string host = framework().backend_connection().get_server_feature("competition_top_server");
    if (host.empty())
        return std::nullopt;
    std::string address = host + "/assets/competitions_of_neighborhoods/";
    if (revision)
        address += fmt::format("rev/{}/", *revision);
    return address + std::string(file_name);
}

void clear_common_top_dir()
{
    clear_dir(get_base_common_top_file_path(""));
}

void clear_seasons_top_dir()
{
    clear_dir(get_base_seasons_top_file_path(""));
}

// The base folder comes first because the other three lie inside it.
void validate_directory()
{
    check_and_create_dir(get_base_file_path(""));
    check_and_create_dir(get_content_file_path(""));
    check_and_create_dir(get_base_common_top_file_path(""));
    check_and_create_dir(get_base_seasons_top_file_path(""));
}

// Creates the folder only when it is missing, so the call can be repeated.
void check_and_create_dir(const std::string& path)
{
    if (!documents().directory_exist(path))
        documents().create_directory(path);
}

// Accepts letters, digits, "_" and "-", and refuses an empty text: "12_a" passes, "1.2" and "a/b"
// do not. A revision becomes part of file names and addresses, where a slash or a dot would change
// the path.
bool is_safe_revision(std::string_view revision)
{
    return !revision.empty() && std::ranges::all_of(revision, [](char c) {
        // The cast is needed because std::isalnum has undefined behaviour for a negative char,
        // which a byte above 127 can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

} // namespace city::clans_competitions::clans_competitions_utils
