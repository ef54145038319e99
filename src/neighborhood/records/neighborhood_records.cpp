/*
 * Converts a clan's full record to a patch, whose fields may be absent, and back, and redraws the
 * headquarters bubble on request. A field added to the record has to be added to both conversions,
 * or it is lost on the way.
 */
#include "neighborhood/records/neighborhood_records.h"

#include "engine/engine.h"
#include "engine/ui/windows.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood {

neighborhood_patch neighborhood_patch::of(const neighborhood_info& record)
{
    // A false has_friends is left absent, so the patch alone cannot tell "no friends" from "not
    // known"; to_record() reads both as false.
    return {
        .id = record.id,
        .name = record.name,
        .description = record.description,
        .level = record.level,
        .access_type = record.access_type,
        .users_count = record.users_count,
        .mr_stat = record.mr_stat,
        .exp = record.exp,
        .exp_stat = record.exp_stat,
        .country = record.country,
        .cn_rating_score = record.cn_rating_score,
        .unique_emblems = record.unique_emblems,
        .cn_info = record.cn_info,
        .cn_season_info = record.cn_season_info,
        .emblem = record.emblem,
        .has_friends = record.has_friends ? std::optional(true) : std::nullopt,
    };
}

neighborhood_info neighborhood_patch::to_record() const
{
    // Absent fields get defaults: a patch with just an id and a level of 5 gives an empty name,
    // level 5, zero users and public_ access. The country, rating score and unique emblems are
    // passed on without a default.
    neighborhood_info record;
    record.id = id;
    record.name = name.value_or("");
    record.description = description.value_or("");
    record.level = level.value_or(0);
    record.access_type = access_type.value_or(public_);
    record.users_count = users_count.value_or(0);
    record.mr_stat = mr_stat.value_or(0);
    record.exp = exp.value_or(0);
    record.exp_stat = exp_stat.value_or(0);
    record.country = country;
    record.cn_rating_score = cn_rating_score;
    record.unique_emblems = unique_emblems;
    record.cn_info = cn_info.value_or(points_by_number{});
    record.cn_season_info = cn_season_info.value_or(points_by_number{});
    record.emblem = emblem.value_or(emblem_info{});
    record.has_friends = has_friends.value_or(false);
    return record;
}

void follow_headquarters_bubble()
{
    // The bubble is found by its window name, and nothing happens when none is found.
    if (auto* bubble = framework().windows().find_module<headquarters_help_bubble>(ui_neighborhood_bubble))
        bubble->follow_records();
}

} // namespace city::neighborhood
