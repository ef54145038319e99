/*
 * Gives the order windows their "in progress" notice and the names of orders.
 */
#include "military/orders/order_messages.h"

#include "engine/engine.h"
#include "engine/military/military_board.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::military {

void show_order_in_progress_message()
{
    framework().dialogs().show_message_box({.dlg_title = tr("*CityWarning", "Warning!"),
        .dlg_text = tr("*CityMilitaryOrdersInProgress", "Order in progress.")});
}

std::string get_order_title(int order_index)
{
    const military_order* order = find_military_order(order_index);
    // A line break becomes one space, so "Night\nRaid" reads "Night Raid".
    return order ? replace_all(get_order_name(*order), "\n", " ") : "";
}

} // namespace city::military
