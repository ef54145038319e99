#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_parts/promo_person.h"
#include "engine/quests/quest.h"
#include "engine/ui/dialog.h"

#include <cstdint>
#include <string_view>

namespace city {
class engine;
}

namespace city::lost_island {

constexpr std::string_view promo_dlg_name = "lost_island_promo_dlg";

/// Invites the player into the island event: its texts, character and countdown, and a button into its room. The
/// event window opens it in its own place, with the event.
class lost_island_promo_dlg final : public dialog, public competitions::event_id_param {
private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;

    std::int64_t remaining_time() const;
    static void goto_room(int room_id);

    const vorn_quest* m_quest = nullptr;
    competitions::event_parts::promo_refresh m_refresh;
};

void register_lost_island_promo(engine& host);

} // namespace city::lost_island
