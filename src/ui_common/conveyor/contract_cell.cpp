/*
 * Fills one cell of a contract on offer, giving both of its buttons the same `put` action.
 */
#include "ui_common/conveyor/contract_cell.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"

namespace city::conveyor {

widget fill_available_contract(const widget& cell, const contract_product& offer, const callback& put, bool offered)
{
    // This button gets the action whatever `offered` says, so `put` itself has to cope with a
    // contract that cannot be put.
    cell.child("contract_button").set_action(put);
    cell.child("buy_button").show().set_active(offered).set_action(put);

    const widget counter = cell.child("counter_bg").show().child("counter_label");
    const amount stored = game().get_barn_items_count_by_type_name(offer.product.type_name);
    // The number goes into the label's present caption, which must still hold the field: with 12
    // stored, "x{value}" becomes "x12".
    counter.set_caption(replace_field(counter.caption(), "value", stored));

    const std::string time = framework().formats().format_time_as_flash(to_seconds(offer.contract.stage_length));
    cell.child("time_image").show().child("time_label").set_caption(time);
    return counter;
}

} // namespace city::conveyor
