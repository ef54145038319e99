#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::neighborhood {

struct neighborhood_info;

/// What a member stands at in the running clan competition.
struct participant_info {
    double rating_exp = 0;
    bool is_participating = false;

    bool operator==(const participant_info&) const = default;
};

/// By member id.
using participants_info = name_map<participant_info>;

/// The clan competitions, as the clan layer reaches them. Plugged in by their manager, which lives in a library of
/// its own above the clan layer.
class clans_competitions_service : public plugged_interface<clans_competitions_service, "clans_competitions_service"> {
public:
    virtual ~clans_competitions_service() = default;

    /// One callback per season whose rewards the own clan has not taken, each taking them when run.
    virtual void append_leave_neighborhood_callbacks() = 0;
    virtual void call_leave_neighborhood_callbacks() = 0;
    virtual void update_clan_rating_exp(amount delta, std::string_view user_id) = 0;

    /// Competitions are allowed by this version and the current one has started.
    virtual bool is_active() const = 0;
    /// Shows, refreshes or hides the competitions button of the main screen, with the chest bank's icon.
    virtual void update_clans_competitions_button() = 0;
    /// The clan chest changed after a take-back, a run again or a change from outside, or a command that changed it
    /// holds: the open competitions window's chest strip shows it. It sends nothing.
    virtual void show_chest_bank_changed() {}

    // The own clan's client flags for unique emblem items.
    /// False while a flag of that item (tags "unique_emblem", its layer and its id) still reads 0.
    virtual bool is_unique_emblem_item_shown(std::string_view id) const = 0;
    /// Some tagged integer flag of the own clan still reads 0.
    virtual bool have_any_inique_emeblem_to_show() const = 0;
    /// Marks every unseen flag of that item as seen; false, with an error, without an id or a clan manager.
    virtual bool set_unique_emblem_shown(std::string_view id) = 0;

    // The running competition as the clan screens show it. A game without a running competition answers these.
    /// The clan's points in the running competition, from its record; 0 without one.
    virtual double get_state_current_competition_rating_exp(const neighborhood_info& /*record*/) const { return 0; }
    /// Every member of the clan (the own one for none) with their points; empty without a running competition.
    virtual participants_info get_participants_for_active_competition_info(
        std::optional<std::string_view> /*neighborhood_id*/) const
    {
        return {};
    }
};

/// Null, with an error log, while the clan competitions are not part of the game.
clans_competitions_service* get_clans_competitions_manager();

/// The world top of clan competitions around one clan, opened by name.
constexpr std::string_view ui_clans_competitions_common_top_dlg = "ui_clans_competitions_common_top_dlg";

struct ui_clans_competitions_common_top_params {
    std::string neighborhood_id = "0";
};

} // namespace city::neighborhood
