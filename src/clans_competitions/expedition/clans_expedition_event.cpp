/*
 * Turns an event quest id into the competition data that the expedition pages need, and a currency
 * into the path of its picture. The caller's prefix opens each error line, so the log shows which
 * page asked.
 */
#include "clans_competitions/expedition/clans_expedition_event.h"

#include "competitions/event_pages/event_quest_fields.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"

namespace city::clans_competitions {

// Goes from the quest to the competition id in its facts, then to that event and its expedition
// settings, and stops at the first link that is absent. A returned value therefore has a non-null
// exchange, which points to settings the result does not own.
std::optional<clans_expedition_event> find_clans_expedition_event(std::int64_t event_id, std::string_view log_prefix)
{
    const quest_service& quests = framework().quests_processor();
    const vorn_quest* quest = quests.get_quest_by(event_id);
    if (!quest) {
        errlog("{} error: can't get quest by id {}", log_prefix, event_id);
        return std::nullopt;
    }
    const vorn_quest_id competition_id = competitions::facts_of(*quest).competition_id;
    const vorn_quest_event* competition = quests.get_event_by_id(competition_id);
    if (!competition) {
        errlog("{} error: can't get event by id {}", log_prefix, competition_id);
        return std::nullopt;
    }
    const auto& info = competition->facet<clans_expedition_event_info>();
    if (!info.get_exchange_points()) {
        errlog("{} error: invalid exchange_points ", log_prefix);
        return std::nullopt;
    }
    return clans_expedition_event{
        .competition_id = competition_id,
        .exchange = info.get_exchange_points(),
        .new_members_queue_min_remaining_time = info.new_members_queue_min_remaining_time,
    };
}

std::string get_currency_icon(const exchange_points_settings* exchange, std::string_view log_prefix)
{
    // Null settings do not return early: they take the same lookup with an empty name.
    const std::string name = exchange ? exchange->exchange_item : "";
    const object_info* info = framework().object_factory().get_object_info_by_type_name(name);
    if (!info) {
        errlog("{} object_info does not exist for type_name {}", log_prefix, name);
        return "";
    }
    return info->shop_image_path;
}

} // namespace city::clans_competitions
