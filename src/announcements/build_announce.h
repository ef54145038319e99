#pragma once

#include "engine/quests/quest.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace city::ui_utils {
class lifted_widgets;
}

namespace city::announcements {

constexpr std::string_view build_announce_name = "build_announce";
constexpr std::string_view build_announce_complete_dlg_name = "build_announce_complete_dlg";

/// The announcement that pays tarvbucks, and a second id that counts as it and takes its reward from it.
constexpr vorn_quest_id announce_with_reward_id = 10061408;
constexpr vorn_quest_id announce_with_reward_id_fake = 10061407;

/// What the engine gives: the event, or else the quest.
struct build_announce_params {
    const vorn_quest_event* event = nullptr;
    std::optional<vorn_quest_id> quest_id;
};

/// The tarvbucks that the quest pays: the first "gold" item of its rolls, or the last. 0 without the quest or one.
enum class which_gold { first, last };
amount reward_gold_quantity(vorn_quest_id quest_id, which_gold which);

/// A new version of the game is out: the way to the store, and for the announcement quest its reward and the time
/// left to earn it.
class build_announce final : public dialog, public build_announce_params {
private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void store_shown_mark() const;
    void fill_content();
    void fill_page(int index, const widget& cell) const;
    void update();

    const vorn_quest* m_quest = nullptr;
    std::int64_t m_remaining_time = 0; ///< Seconds.
    amount m_reward_gold_quantity = 0;
    tick_counter m_updates;
};

struct build_announce_complete_params {
    const vorn_quest_event* event = nullptr; ///< Its main quest is the one completed.
};

/// The announcement quest is done: its tarvbucks fly into the top panel.
class build_announce_complete_dlg final : public dialog, public build_announce_complete_params {
private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void start_flight();

    bool m_start_anim = false;
    /// The top panel's widgets that stand above the windows during the flight. The flight's end puts them back,
    /// also when this window has gone before.
    std::shared_ptr<ui_utils::lifted_widgets> m_lifts;
    millis m_last_tick = 0;
};

} // namespace city::announcements
