#pragma once

#include "engine/ui/barn_animation.h"
#include "engine/ui/list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct competition_info;
struct object_info;
struct vorn_quest;
struct vorn_reward_item;
} // namespace city

namespace city::competitions {

/// One rank of a ladder of rewards: reached at its points, paid by completing its quest.
struct ladder_rank {
    double achieve_points_value = 0;
    bool taken = false;
    std::string type_name; ///< Of the first item of the quest's first "complete" roll.
    amount min_quantity = 0;
    std::string description;
    std::string image_name;
    const object_info* info = nullptr;
    const vorn_quest* quest = nullptr;
};

/// The rank reached at `points` that pays `item`, an object of the type `info`, through `quest`.
ladder_rank reward_rank(
    double points, bool taken, const vorn_reward_item& item, const object_info& info, const vorn_quest* quest);

/// In ascending order of points.
using rank_ladder = std::vector<ladder_rank>;

/// The points that stand after the last rank.
constexpr double max_limit_points_for_rank = 99999;

// Positions count from 1.

/// 0 outside the ladder.
double rank_threshold(const rank_ladder& ladder, int position);
/// The next rank's threshold; `max_limit_points_for_rank` after the last one.
double rank_threshold_max(const rank_ladder& ladder, int position);
/// The highest rank that the points reach; 0 when they reach none.
int rank_position(const rank_ladder& ladder, double points);
/// Ranks from `first` up to the position whose reward is not taken.
int count_not_taken(const rank_ladder& ladder, int position, int first = 1);

/// Appends the competition's rank rewards by points, ascending: each rank pays the first item of its quest's first
/// "complete" roll. The ladder ends before a reward whose quest, roll, item or object type is missing, with a line
/// such as "fill_rank_vector() rolls is empty" to `log`.
void append_rank_rewards(
    rank_ladder& ladder, const competition_info& record, const std::function<void(std::string_view)>& log);

/// How a ladder's takes read in the log.
struct rank_take_log {
    std::string click_channel = "general";
    /// A take that is refused, here or by the server, is an error; otherwise a plain line.
    bool refusals_are_errors = true;
    std::string no_quest = "quest not found";
    /// The quests make no completion for the rank's quest, as its rules would refuse it.
    std::string no_command = "command empty";
    std::string not_completed = "the quest was not completed";
};

/// Where two ladders differ in how they draw their cells and take their rewards.
struct rank_ladder_look {
    std::string page_name; ///< Begins the log lines.
    std::string cell_layout;
    std::string points_label = "rank_points_label"; ///< Its look follows the label with "_selected" or "_next".
    std::string progress_icon = "rank_progress";
    std::string chevron_prefix; ///< Before "shewron_grey", "shewron_green" and "shewron_blue".
    /// The take button; its label is the same tag with "_label".
    std::string take_button = "button_reward";
    /// The rank's description stands in the points label, and the cell has no name label of its own.
    bool names_in_points_label = false;
    /// The points beside the next rank, in "progress_label".
    bool shows_progress_label = true;
    /// The cell's info button and quantity, for a reward that has an information box.
    bool shows_reward_details = true;
    /// The reward types that need no information box, as materials need none.
    std::vector<std::string> plain_rewards = {"exp", "coins", "act_of_expanding", "gold"};
    /// A rank ahead takes the whole look of the "_next" sample, not its colour alone.
    bool next_takes_look = false;
    /// The look taken is the sample's colour and text shadow; the label keeps its own inner shadow and alpha.
    bool takes_colour_and_shadow_only = false;
    /// The first cell begins the bar under its top, and fills its left half toward the second rank's midpoint.
    bool first_cell_opens_bar = false;
    /// A rank ahead whose quest is completed shows the reached icon.
    bool ahead_shows_completed = false;
    /// A reward is offered while its quest is ready, whatever the points; otherwise on every reached rank.
    bool offers_ready_quests = false;
    /// Also scrolls with no rank reached (to 2.5 cells before the first).
    bool scrolls_unreached = true;
    /// The scroll to the current rank is animated, and goes only forward from the start.
    bool animates_forward_scroll = false;
    /// Reached ranks offer their take; a ladder whose ranks are no quests' rewards offers none.
    bool offers_takes = true;
    /// A ladder reached to its last rank shows that rank passed, not current.
    bool last_reached_is_passed = false;
    /// The first rank is where the ladder starts, with a picture and no reward: it offers no take, shows no reward
    /// details and is never counted as waiting.
    bool first_rank_pays_nothing = false;
    /// The points beside the next rank with digit grouping, and only above 0.
    bool groups_points_label = false;
    /// With `groups_points_label`, the points show at 0 as well.
    bool shows_zero_points = false;
    bool disables_dialog_in_flight = false;
    /// The info button also runs the taken callback.
    bool info_updates_counter = true;
    /// Logs, after the page's name, points that reach no rank and a threshold looked up past either end.
    bool logs_lookups = false;
    rank_take_log take_log;
    /// A desktop widget for a reward to fly to; empty for the storage.
    std::function<std::string(const ladder_rank&)> fly_target;
    /// Dresses a cell further once it is filled.
    std::function<void(const widget& cell, int position)> decorate_cell;
};

/// The ladder of rank rewards as a horizontal strip of cells joined by a progress line: passed, current and ahead
/// ranks, the line filled in part around the player's points, and a take button on each reward that waits. Taking
/// completes the rank's quest, flies the reward and marks the rank taken; a take that is refused changes nothing.
class rank_ladder_strip {
public:
    rank_ladder_strip(rank_ladder_look look, callback on_taken);

    /// The ladder is shared with whoever built it: a take marks it there.
    /// The current rank is the one that the points reach, unless `position` names it (0: none).
    void set_ladder(std::shared_ptr<rank_ladder> ladder, double points, std::optional<int> position = std::nullopt);
    /// A ladder of stops along one way: the player stands at `position`, and of the stretch that follows it `done` of
    /// `length` is covered. The current cell's right half and the next cell's left half share the stretch.
    void set_stretch(std::shared_ptr<rank_ladder> ladder, int position, double done, double length);
    const rank_ladder& ladder() const { return *m_ladder; }
    double points() const { return m_points; }
    int position() const { return m_position; }
    int not_taken() const { return count_not_taken(*m_ladder, m_position, m_look.first_rank_pays_nothing ? 2 : 1); }

    /// Gives the list its cells; `scroll` brings the current rank in view. `page` holds the sample labels.
    void fill(const list_widget& list, const widget& page, bool scroll);
    /// Redraws the cells in place.
    void redraw() const;
    /// The take button's action; false, with a log line, when it is refused.
    bool take(int position);

private:
    widget create_cell(const widget& list, int index, const rectangle& rect);
    void open_bar(const widget& cell) const;
    double threshold(int position) const;
    double threshold_max(int position) const;
    void fill_progress(const widget& cell, int position) const;
    void fill_part(const widget& fill, double begin, double end, bool is_later_half, bool left_image = false) const;
    void take_look(const widget& label, std::string_view sample) const;
    void show_received(const widget& cell) const;
    void fly(const ladder_rank& rank, const widget& image);

    rank_ladder_look m_look;
    callback m_on_taken;
    std::shared_ptr<rank_ladder> m_ladder = std::make_shared<rank_ladder>();
    double m_points = 0;
    int m_position = 0;
    std::optional<double> m_stretch; ///< The length of the stretch after the position, for a ladder of stops.
    list_widget m_list;
    widget m_page;
    city_barn_animation_impl m_animator;
};

} // namespace city::competitions
