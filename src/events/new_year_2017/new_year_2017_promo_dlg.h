#pragma once

#include "competitions/event_parts/promo_person.h"
#include "engine/quests/quest.h"
#include "engine/ui/dialog.h"

#include <cstdint>
#include <optional>

namespace city {
class engine;
} // namespace city

namespace city::new_year_2017 {

struct new_year_2017_promo_params {
    std::optional<vorn_quest_id> event_id; ///< The event's quest.
    /// The window takes the room of the event's promo in its place.
    std::optional<int> room_id;
};

/// Announces a winter event: its picture, texts and countdown, and a button into its room. An event window opens it in
/// its own place once, as the event's promo preference asks.
class new_year_2017_promo_dlg final : public dialog, public new_year_2017_promo_params {
private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override { return true; }

    std::int64_t remaining_time() const;
    void on_goto_room_action() const;

    const vorn_quest* m_quest = nullptr;
    competitions::event_parts::promo_refresh m_refresh;
};

/// What the arrival in an event's room shows: the Christmas tree when the country is another's and the room is the
/// winter village, else the room's focus object.
void on_complete_goto_room_action(int room_id);

void register_new_year_2017_promo(engine& host);

} // namespace city::new_year_2017
