/*
 * Finds the first unmet requirement of a production line or a contract, writes it into the given
 * widgets and gives the buttons an action that leads to it. Requirements are tried in a fixed
 * order and only the first match is shown. An object on the field is reached by turning the camera
 * and closing the production window, a rank by going to that rank.
 */
#include "military/production/production_hints.h"

#include "core/string_extensions.h"
#include "core/upgrade_caption.h"
#include "engine/engine.h"
#include "engine/military/military_ranks.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "military/military_requirements.h"
#include "ui_common/conveyor/conveyor_line.h"
#include "ui_common/conveyor/small_image.h"

namespace city::military {
namespace {

using namespace requirements;

// Captures the quest by reference, so the quest must outlive the button that gets this action.
callback leads_to_rank(const vorn_quest& rank)
{
    return [&rank] { goto_military_rank(rank); };
}

void show_required_rank(const widget& cell, const vorn_quest& rank)
{
    cell.child("required_top_label").show();
    cell.child("chevron_image").show().set_texture_name(rank.image);
    cell.child("contract_button").set_action(leads_to_rank(rank));
    cell.child("show_button").show().set_action(leads_to_rank(rank));
}

} // namespace

void production_hints::show_on_field(const game_object* object) const
{
    if (!object)
        return;
    // This runs from a button's action inside the same window, hence the delayed destruction
    // instead of an immediate one.
    framework().scene_view().focus_on_object(*object);
    m_window.delay_destroy_dialog();
}

callback production_hints::leads_to(const game_object& object) const
{
    // Keeps the id and looks the object up at the click, so an object that has gone by then ends
    // in the null check of show_on_field. The helper is copied into the action because the
    // caller's one may be a temporary.
    return [hints = *this, id = object.id()] { hints.show_on_field(find_object(id)); };
}

void production_hints::fill_unbuilt_line(std::string_view line_type, const widget& label, const widget& button) const
{
    const object_info* line = find_info(line_type);
    const object_info* required = get_required_object_info_for_curret_line(line_type);

    // An object on the field comes before a rank. With neither, the label and the button stay as
    // they were. The required info is dereferenced only after an object was found for it.
    if (const game_object* to_build = get_object_to_show_on_field(required)) {
        const std::string text =
            tr("*CityMilitaryProductionDlgRequireToProduce", "To produce this line require\n{require_name}");
        label.set_caption(replace_field(text, "require_name", required->stage_name()));
        button.set_action(leads_to(*to_build)).child("build_label").set_caption(tr("*CityBuildButtonText", "Build"));
    } else if (const vorn_quest* rank = line ? get_rank_quest_for_place(*line) : nullptr) {
        const std::string text =
            tr("*CityMilitaryProductionDlgRequireRank", "To produce this line require rank\n{rank_name}");
        label.set_caption(replace_field(text, "rank_name", rank->name));
        button.set_action(leads_to_rank(*rank)).child("build_label").set_caption(tr("*CityShowButtonText", "Show"));
    }
}

// Greys the cell out first, then shows one reason at most: prototype, then rank, then building. A
// contract that lacks both a prototype and a rank shows the prototype alone. If no reason matches,
// the cell is just grey.
void production_hints::fill_locked_contract(
    const widget& cell, const conveyor::contract_product& locked, bool is_line_built) const
{
    const object_info& contract = locked.contract;
    cell.child("grayscaled").show();
    conveyor::set_small_image(
        cell.child("contract_texture_grayscaled").set_ready_progress_as_indicator(), locked.product);

    if (const game_object* prototype = get_object_to_show_on_field(get_required_prototype(contract))) {
        cell.child("required_prototype_label").show();
        offer_to_build(cell, *prototype, is_line_built);
    } else if (const vorn_quest* rank = get_rank_quest_to_complete(contract)) {
        show_required_rank(cell, *rank);
    } else if (const game_object* building = get_object_to_build_on_field(contract)) {
        // The stage that is needed, which the one on the field has not reached.
        const object_info& needed = *find_info(get_object_to_build_on_field_type(contract));
        const widget label = cell.child("required_object_label").show();
        // The label's own caption is the template, so the cell must still hold the text with its
        // object_name field; once replaced, the field is gone.
        label.set_caption(replace_field(label.caption(), "object_name", needed.stage_name()));
        offer_to_build(cell, *building, is_line_built);
    }
}

void production_hints::offer_to_build(const widget& cell, const game_object& object, bool is_line_built) const
{
    cell.child("contract_lock").show();
    // On a line that is not built the lock is still shown, but the build button is hidden and the
    // contract button keeps the action it had.
    cell.child("build_button").set_visible(is_line_built).set_action(leads_to(object));
    if (is_line_built)
        cell.child("contract_button").set_action(leads_to(object));
}

} // namespace city::military
