/*
 * Finds what a promo window of an event needs: the character's picture, the quest with its event
 * and room, and the moments to refresh. The parts are independent of each other; only
 * promo_refresh keeps state between calls.
 */
#include "competitions/event_parts/promo_person.h"

#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/quests/promo_params.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions::event_parts {

// "baker", "complete_baker" and "baker_legs" all become "complete_baker_legs". Either part counts
// as present wherever it stands in the name.
std::string promo_person_texture(std::string_view person)
{
    std::string name(person);
    if (name.find("complete_") == std::string::npos)
        name = "complete_" + name;
    if (name.find("_legs") == std::string::npos)
        name += "_legs";
    return name;
}

void show_promo_person(const widget& root, std::string_view person)
{
    const std::string name = promo_person_texture(person);
    // The texture is set in both cases, so a layout's own widget for the character needs no
    // picture beforehand.
    const widget own = root.find_child(name);
    (own ? own : root.find_child("person_texture")).set_texture_name(ui_utils::get_device_texture_name(name));
}

std::optional<promo_event> find_promo_event(std::optional<vorn_quest_id> event_id, std::string_view window)
{
    if (!event_id) {
        errlog("[{}] error: empty event_id", window);
        return std::nullopt;
    }
    const vorn_quest* quest = quests_processor().get_quest_by(*event_id);
    if (!quest) {
        errlog("[{}] error: can't get quest by {}", window, *event_id);
        return std::nullopt;
    }
    const vorn_quest_event* event = quests_processor().get_event_by_name(quest->event);
    if (!event) {
        errlog("[{}] error: can't get event by name {}", window, quest->event);
        return std::nullopt;
    }
    const std::string* room = find_in(get_promo_params(*event), "room_id");
    const std::optional<std::int64_t> room_id = room ? to_integer(*room) : std::nullopt;
    // The number is parsed as 64 bits and checked against the range of int before the cast below:
    // 3000000000 is refused here, not narrowed to another room. A missing, unreadable, zero or too
    // large value ends with the same message.
    if (!room_id || *room_id == 0 || *room_id < std::numeric_limits<int>::min() ||
        *room_id > std::numeric_limits<int>::max()) {
        errlog("[{}] error: invalid room id ", window);
        return std::nullopt;
    }
    // Both pointers are set at this point, and the quests processor's objects stay where they are:
    // the result does not own them.
    return promo_event{quest, event, static_cast<int>(*room_id)};
}

bool promo_refresh::is_due(millis tick)
{
    // With a period of 300, tick 1000 refreshes and moves the mark to 1300; tick 1300 does not
    // refresh yet, 1301 does. The mark counts from the tick that came, so a long gap gives one
    // refresh and not a series.
    if (tick <= m_next)
        return false;
    m_next = tick + m_period;
    return true;
}

} // namespace city::competitions::event_parts
