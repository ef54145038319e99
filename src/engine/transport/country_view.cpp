/*
 * Shows two windows by their tags and passes every input as the caption of a named child. Numbers
 * and flags are therefore turned into text, and the highlighted names become one caption joined by
 * commas, such as "a,b".
 */
#include "engine/transport/country_view.h"

#include "engine/ui/dialog.h"
#include "support/text.h"

namespace city::country_view {

void show_contracts_shop(object_id object, bool from_bubble, const std::vector<std::string>& highlight)
{
    const window shown = show_dialog(contracts_shop_tag);
    shown.child("object_id").set_caption(to_text(object));
    shown.child("from_bubble").set_caption(to_text(from_bubble));
    shown.child("highlight").set_caption(join(highlight, ","));
}

void action_requied_scriptable_dlg(std::string_view building_type_name, std::string_view contract_name)
{
    const window shown = show_dialog(required_action_tag);
    shown.child("building").set_caption(building_type_name);
    shown.child("contract").set_caption(contract_name);
}

} // namespace city::country_view
