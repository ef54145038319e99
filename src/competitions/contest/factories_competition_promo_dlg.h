#pragma once

#include "competitions/event_parts/promo_person.h"
#include "engine/quests/quest.h"
#include "engine/ui/dialog.h"

#include <cstdint>
#include <optional>
#include <string>

namespace city::competitions::contest {

struct contest_promo_params {
    std::optional<std::int64_t> event_id; ///< The competition's quest.
    /// The main building; the event's start quest names it, when it can be found.
    std::optional<std::string> building_type_name;
};

/// Invites the player into a running contest whose main building is not on the field yet, and sells that building for
/// coins.
class factories_competition_promo_dlg final : public dialog, public contest_promo_params {
private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;

    void on_buy();
    std::int64_t remaining_time() const;

    const vorn_quest* m_competition_quest = nullptr;
    event_parts::promo_refresh m_refresh;
};

} // namespace city::competitions::contest
