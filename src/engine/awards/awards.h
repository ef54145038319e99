#pragma once

#include "engine/quests/quest.h"
#include "engine/ui/window.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the engine hands to the windows that show gifts and awards.
namespace city {

class engine;

constexpr std::string_view city_day_name = "city_day";
constexpr std::string_view city_gratz_name = "city_gratz";
constexpr std::string_view city_gift_dlg_name = "city_gift_dlg";
constexpr std::string_view city_awards_dlg_name = "city_awards_dlg";
constexpr std::string_view next_gift_time_dlg_name = "next_gift_time_dlg";

/// A list that is not set takes a sample.
struct city_day_params {
    std::optional<std::vector<std::string>> gift_names;
    std::optional<std::vector<amount>> gift_counts;
};

struct city_gratz_params {
    std::vector<std::string> m_gift_names;
    std::vector<std::string> m_gift_labels; ///< An empty one marks a building.
    amount m_price_bucks = 0;
};

struct award {
    std::string name; ///< A type name.
    amount value = 0;
};

enum city_awards_view_type { city_awards_view_normal, city_awards_view_single, city_awards_view_with_text };

struct awards_controller {
    std::vector<award> awards_to_show_final;
    std::string reward_skin; ///< Of a server gift.

    city_awards_view_type view_type = city_awards_view_normal;
    const vorn_quest* quest = nullptr;
    bool is_accept_quest = false; ///< The window completes the quest; otherwise it only shows what that would give.

    std::string title;
    std::string award_title;
    std::string alter_title;
    std::string text;
    std::string quest_descriprion;
    std::string person_process_image;
};

/// For `city_gift_dlg` and `city_awards_dlg`.
struct awards_window_params {
    awards_controller m_control;
};

class next_gift_controller {
public:
    next_gift_controller() = default;
    /// The time is the server's.
    next_gift_controller(std::string person_name, millis next_gift_time)
        : m_person_name(std::move(person_name)), m_next_gift_time(next_gift_time)
    {
    }

    const std::string& get_person_name() const { return m_person_name; }
    std::string get_remaining_time() const;

private:
    std::string m_person_name;
    millis m_next_gift_time = 0;
};

struct next_gift_time_dlg_params {
    next_gift_controller controller;
    callback update_callback; ///< When the window is left by one of its buttons.
};

window show_awards_dialog(const vorn_quest& quest, city_awards_view_type view_type, std::string text,
    bool is_accept_quest, std::string award_title);
/// Lists what the quest will give.
window show_awards_dialog_without_filtration(const vorn_quest& quest);

/// A quest whose "reward_window" is `city_awards_dlg` shows there what it has paid. Scenarios have these openers, where
/// each `award` is "TYPE:NUMBER", or "TYPE:LABEL" in a congratulation:
/// "show_city_day" (award), "show_gratz" (award, price), "show_server_gift" (award, skin), "show_next_gift_time"
/// (person, seconds) and "show_awards" (award or quest, view, accept, award_title, alter_title, text).
void register_awards(engine& host);

} // namespace city
