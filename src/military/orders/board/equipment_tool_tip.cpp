/*
 * Turns the first obstacle found for a short equipment item into a text, a button label and a
 * destination, and writes them into the tooltip's widgets. Tapping a cell and restoring an open
 * tooltip both end in the same filling step. That step works the advice out once and gives the
 * button a copy, so a press acts on what the player was shown. The press leads either to a
 * military rank or to the field, and only the second way asks the window to close.
 */
#include "military/orders/board/equipment_tool_tip.h"

#include "core/string_extensions.h"
#include "core/upgrade_caption.h"
#include "engine/engine.h"
#include "engine/military/military_ranks.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "military/military_requirements.h"
#include "military/orders/board/equipment_obstacles.h"

namespace city::military {
namespace {

// A set rank decides where the button leads; the type id counts only without one.
struct advice {
    std::string text;
    std::string button_text;
    object_type_id goto_type_id = 0;
    const vorn_quest* rank = nullptr;
};

advice advise_building(const object_info& building)
{
    const std::string& name = building.stage_name();
    return {name.empty() ? tr("*CityNeedingImprovement", "Need : {required}")
                         : replace_field(tr("*CityMilitaryNeed", "Need : {required}"), "required", name),
        tr("*CityBuildButtonText", "Build"), building.type_id};
}

// The first check that applies wins: an item that lacks both a rank and a line building shows only
// the rank. With no obstacle left the text names the factory, and without a factory the name is
// empty and the type id 0.
advice advise(const equipment_obstacles& obstacles)
{
    if (obstacles.rank) {
        const std::string text = tr("*CityMilitaryNeedRank", "Need rank: {required_rang}");
        return {replace_field(text, "required_rang", obstacles.rank->name), tr("*CityShowButtonText", "Show"), 0,
            obstacles.rank};
    }
    if (obstacles.line_building)
        return advise_building(*obstacles.line_building);
    // The field building decides whether this case applies, but a required stage, when there is
    // one, is what gets named and shown.
    if (obstacles.field_building)
        return advise_building(obstacles.required_stage ? *obstacles.required_stage : *obstacles.field_building);
    if (need_prototype(obstacles.contract))
        return {tr("*MilitaryNeedPrototype", "Need prototype"), tr("*CityBuildButtonText", "Build"),
            get_prototype_type_id(obstacles.contract)};

    const object_info* factory = obstacles.factory;
    const std::string text = tr("*MilitaryWhereProducted", "Where producted: {where_producted}");
    return {replace_field(text, "where_producted", factory ? factory->description : ""),
        tr("*CommonProduceButtonText", "Produce"), factory ? factory->type_id : 0};
}

// While a tutorial runs the view stays where it is, and a military tutorial that can start takes
// the place of the focus on an object.
void lead_to_field(object_type_id type_id)
{
    if (tutorial().is_active())
        return;
    if (tutorial().check_can_start_military_tutorial())
        tutorial().start_military_tutorial();
    else if (const game_object* object = requirements::get_object_to_show_on_field(find_info(type_id)))
        framework().scene_view().focus_on_object(*object);
}

void follow(const advice& given, const window& dialog)
{
    tutorial().fire_event("tool_tip_button:touch");
    if (given.rank)
        return goto_military_rank(*given.rank);
    lead_to_field(given.goto_type_id);
    dialog.delay_destroy_dialog();
}

void fill_tool_tip(const window& dialog, const widget& tool_tip, const military_order_slot& slot)
{
    const equipment_obstacles obstacles(slot.item_id);
    const advice given = advise(obstacles);
    tool_tip.child("tool_tip_caption").set_caption(obstacles.item ? obstacles.item->description : "");
    tool_tip.child("tool_tip_text").set_caption(given.text);
    tool_tip.child("tool_tip_button_label").set_caption(given.button_text);
    tool_tip.child("tool_tip_button").set_action([given, dialog] { follow(given, dialog); });
}

} // namespace

void toggle_tool_tip(const window& dialog, const widget& cell, const military_order_slot& slot)
{
    tutorial().fire_event(cell.tag() + ":touch");

    const widget tool_tip = toggle_tool_tip_at(dialog, cell);
    // A tap on a cell with nothing short also ends here, so it closes a tooltip that stood beside
    // another cell.
    if (!tool_tip || slot.missing() == 0)
        return hide_tool_tip(dialog);
    fill_tool_tip(dialog, tool_tip, slot);
}

void reopen_tool_tip(const window& dialog, const widget& cell, const military_order_slot& slot)
{
    if (cell && slot.missing() > 0)
        fill_tool_tip(dialog, show_tool_tip_at(dialog, cell), slot);
}

} // namespace city::military
