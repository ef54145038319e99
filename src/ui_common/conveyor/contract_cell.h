#pragma once

#include "engine/ui/widget.h"
#include "ui_common/conveyor/conveyor_line.h"

namespace city::conveyor {

/// The parts that every production window's cell of a contract that can be put shares: "contract_button" and the
/// shown "buy_button" put it, the button active only where `offered` (as `conveyor_controller::offers_put` answers);
/// "counter_bg" shows how many of its product the storage holds (in place of the "{value}" of its "counter_label") and
/// "time_image" how long it takes (in its "time_label"). The counter label is returned.
widget fill_available_contract(const widget& cell, const contract_product& offer, const callback& put, bool offered);

} // namespace city::conveyor
