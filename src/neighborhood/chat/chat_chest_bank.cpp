// Another member's chest bank progress, as the chat brings it.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/notifications.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {

void chat_manager::update_chest_bank_points(const chat_message& message, neighborhood_manager& manager) const
{
    // Without a chest bank manager the message is dropped and no event is fired.
    chest_bank::chest_bank_manager* chest_bank = chest_bank_utils::get_chest_bank_manager();
    if (!chest_bank)
        return;
    // The values are copied out of the message, so the command can run after the message is gone.
    // A missing number becomes "0", missing points 0 and a missing clan id an empty text.
    framework().cmd_processor().land_outside("the clan chest's progress",
        [chest_bank, id = manager.get_own_neighborhood_id().value_or(""),
            number = std::to_string(message.chest_bank_number.value_or(0)),
            points = message.chest_bank_points.value_or(0)] {
            chest_bank->update_total_points_by_number(id, number, static_cast<double>(points));
        });
    // Fired outside the command, so that it is not repeated if the command plays again.
    framework().notify_center().fire_event(chest_bank::on_chest_bank_state_changed, call_async, 0);
}

} // namespace city::neighborhood
