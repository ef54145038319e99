/*
 * Judges offers by their state and times, and puts the player's own slots in order. Most time
 * tests come in pairs: the short form reads the server's clock once and hands it to the form that
 * takes `now`, so one judgement does not mix two readings. Absent offers and missing fields end as
 * -1 or false instead of an error, which lets callers pass a slot's offer on without checking it.
 */
#include "marketplace/city_marketplace_slots.h"

#include "engine/marketplace/marketplace_config.h"
#include "engine/model/game.h"
#include "marketplace/marketplace_scripting_common.h"
#include "support/text.h"

namespace city::marketplace {
namespace {

std::int64_t now()
{
    return game().get_server_time_sec();
}

bool has_state(json_view offer, offer_state state)
{
    // The state is compared as an optional, so an offer without one matches no state. Reading a
    // missing state as 0 would turn it into STATE_LAID_OUT.
    return offer && offer["state"].as_integer() == state;
}

} // namespace

std::int64_t get_time_to_expire(json_view offer)
{
    return get_time_to_expire(offer, now());
}

std::int64_t get_time_to_expire(json_view offer, std::int64_t now)
{
    const auto expire_time = offer ? offer["expire_time"].as_integer() : std::nullopt;
    // With an "expire_time" of 1000 the result is 10 at 990, 0 at 1000 and -1 from 1001 on; it
    // never goes below -1.
    if (!expire_time || *expire_time - now < 0)
        return -1;
    return *expire_time - now;
}

std::int64_t get_time_up_time(json_view offer)
{
    return get_time_up_time(offer, now());
}

std::int64_t get_time_up_time(json_view offer, std::int64_t now)
{
    const auto up_time = offer ? offer["up_time"].as_integer() : std::nullopt;
    // Not clamped, unlike the time to expiry: an "up_time" of 1000 gives -30 at 1030. A result of
    // -1 can therefore mean either no "up_time" or one that passed a second ago.
    return up_time ? *up_time - now : -1;
}

bool check_offer_time_expired(json_view offer)
{
    return check_offer_time_expired(offer, now());
}

bool check_offer_time_expired(json_view offer, std::int64_t now)
{
    // The comparison takes in 0, the very second of expiry, as well as the -1 of an offer without
    // a time.
    return get_time_to_expire(offer, now) <= 0;
}

bool check_offer_is_alive(json_view offer)
{
    return check_offer_is_alive(offer, now());
}

bool check_offer_is_alive(json_view offer, std::int64_t now)
{
    return has_state(offer, STATE_LAID_OUT) && !check_offer_time_expired(offer, now);
}

bool check_offer_is_expired(json_view offer)
{
    return check_offer_is_expired(offer, now());
}

bool check_offer_is_expired(json_view offer, std::int64_t now)
{
    // A laid-out offer counts as expired as soon as its time is over, even while its state still
    // says otherwise. A bought offer is neither alive nor expired.
    return has_state(offer, STATE_EXPIRED) ||
        (has_state(offer, STATE_LAID_OUT) && check_offer_time_expired(offer, now));
}

bool check_offer_is_bought(json_view offer)
{
    return has_state(offer, STATE_BOUGHT);
}

bool is_promoted_slot(json_view offer)
{
    return is_promoted_slot(offer, now());
}

bool is_promoted_slot(json_view offer, std::int64_t now)
{
    // Second 0 still counts as promoted, whereas for expiry second 0 is already too late.
    // "expire_time" is not looked at here.
    return has_state(offer, STATE_LAID_OUT) && offer["up_time"] && get_time_up_time(offer, now) >= 0;
}

bool check_slot_is_opened(std::int64_t slot_idx)
{
    const marketplace_config* config = get_marketplace_config();
    const marketplace_slot_config* slot = config ? config->get_marketplace_slot_config_by_index(slot_idx) : nullptr;
    if (!slot)
        return false;
    // The list is tested before `front`, which must not be called on an empty one. Either
    // condition opens the slot: a slot of level 12 is open to a player of level 10 who owns the
    // unlocker.
    const bool owns_unlocker =
        !slot->unlocks().empty() && !slot->unlocks().front().empty() && game().get_unlocker(slot->unlocks().front());
    return owns_unlocker || slot->level <= game().level;
}

bool find_value_in_table(json_view table, const json_value& finding_value)
{
    const auto equals = [&](json_view value) { return json_value(value) == finding_value; };
    // Covers lists through their elements and objects through their members' values; an object's
    // keys are not compared.
    return std::ranges::any_of(table.elements(), equals) ||
        std::ranges::any_of(table.members(), equals, &std::pair<std::string_view, json_view>::second);
}

std::vector<std::int64_t> sorted_own_slots(json_view own_table)
{
    const marketplace_config* config = get_marketplace_config();
    // Without a configuration the count is 0 and the order is empty, even if the table has
    // entries. Entries beyond the configured count are left out too.
    const std::int64_t count = config ? config->get_marketplace_slot_config_count() : 0;

    std::vector<std::pair<std::int64_t, std::int64_t>> with_entries; // View order and slot index.
    std::vector<std::int64_t> opened;
    std::vector<std::int64_t> locked;
    for (std::int64_t index = 0; index < count; ++index) {
        if (const json_view entry = own_table[to_text(index)]; entry.is_object())
            with_entries.emplace_back(entry["view_order"].integer(), index);
        else
            (check_slot_is_opened(index) ? opened : locked).push_back(index);
    }
    // Pairs compare by view order first and by index second: slots 4, 0 and 2 with view orders 1,
    // 2 and 1 come out as 2, 4, 0. The other two lists were filled by rising index and need no
    // sorting.
    std::ranges::sort(with_entries);

    std::vector<std::int64_t> order;
    for (const auto& [view_order, index] : with_entries)
        order.push_back(index);
    order.insert(order.end(), opened.begin(), opened.end());
    order.insert(order.end(), locked.begin(), locked.end());
    return order;
}

std::vector<std::int64_t> get_sorted_own_slots_table()
{
    const auto* scripting = get_marketplace_scripting_object();
    const std::optional<json_value> own = scripting ? scripting->get_own_marketplace_table_copy() : std::nullopt;
    // `own` keeps the copied table alive while its view is read. Without a table every slot is
    // treated as having no entry.
    return sorted_own_slots(own ? own->view() : json_view());
}

} // namespace city::marketplace
