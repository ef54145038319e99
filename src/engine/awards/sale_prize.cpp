/*
 * Opens the window that congratulates the player on a sale's prize, either from code that already
 * has the prize's type record or from a scenario that names the type. The scenario route resolves
 * the name first and then takes the same path.
 */
#include "engine/awards/sale_prize.h"

#include "engine/commands/command.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "support/error.h"

namespace city {

window show_sale_prize(const object_info& prize, std::string sale_name)
{
    // The window gets a pointer to the prize, not a copy, so the record must outlive it; the
    // sale's name is moved in.
    return show_dialog(prize_object_info_msgbox_name, prize_object_info_msgbox_params{&prize, std::move(sale_name)});
}

void add_sale_prize_opener(dialog_service& dialogs)
{
    dialogs.add_opener("show_sale_prize", {text_key("type", "TYPE").required(), text_key("sale", "NAME").required()},
        [](const command_params& arguments) {
            const object_info* prize = find_info(arguments.text("type"));
            // An unknown type has to stop here, because the record is dereferenced just below.
            if (!prize)
                fail("there is no type {}", arguments.text("type"));
            show_sale_prize(*prize, arguments.text("sale"));
        });
}

} // namespace city
