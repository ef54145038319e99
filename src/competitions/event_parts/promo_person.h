#pragma once

#include "engine/quests/quest.h"
#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>

/// What the promo windows of events share.
namespace city::competitions::event_parts {

/// The full-length picture of a quest's character: "complete_" in front and "_legs" behind, unless the name holds
/// them already.
std::string promo_person_texture(std::string_view person);

/// Shows the character in the layout's widget tagged with the picture's name, or else in `person_texture`.
void show_promo_person(const widget& root, std::string_view person);

/// The event of a promo window and the room that its promo leads to.
struct promo_event {
    const vorn_quest* quest = nullptr;
    const vorn_quest_event* event = nullptr;
    int room_id = 0;
};

/// Looks them up from the event's quest: the quest, its event and the promo parameters' "room_id", which must be a
/// number other than 0. Each miss logs "[<window>] error: ..." and gives none.
std::optional<promo_event> find_promo_event(std::optional<vorn_quest_id> event_id, std::string_view window);

/// A countdown that refreshes when the tick has passed its mark, the first tick at once, then every period.
class promo_refresh {
public:
    explicit promo_refresh(millis period = 300) : m_period(period) {}

    /// True when this tick refreshes.
    bool is_due(millis tick);

private:
    millis m_period;
    millis m_next = 0;
};

} // namespace city::competitions::event_parts
