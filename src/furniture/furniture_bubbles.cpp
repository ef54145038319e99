/*
 * Fills the bubbles of the furniture workshops, and the dialog that explains why a painting
 * workshop is locked. The painting workshop's bubble loads its layout and adds different sections
 * for standby, working and abandoned. In standby it matches the workshop's contracts against the
 * barn to show the items at hand and the first contract that could be prepared. Handlers that need
 * a workshop look it up again when pressed, by the bubble's object or by id, because it may have
 * changed or gone since the content was built.
 */
#include "furniture/furniture_bubbles.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "furniture/furniture_scripting_common.h"
#include "ui_common/price_labels.h"
#include "ui_common/workshop_bubble.h"

namespace city::furniture {
namespace {

// Cells are numbered from 1, and the layout needs an "item_cell_" widget for each number up to
// this one.
constexpr int cell_count = 2;

bool has_type(const std::vector<const object_info*>& items, object_type_id type_id)
{
    return std::ranges::any_of(items, [type_id](const object_info* item) { return item->type_id == type_id; });
}

} // namespace

// One pass gathers two things: the distinct items in the barn that some contract consumes, and the
// first contract whose item types are all there. If A needs x and y, B needs x and z, and the barn
// has x and z, the items are x and z and the target is B.
bubble_items find_bubble_items(const game_object& painting_workshop)
{
    bubble_items found;
    for (const std::string& contract_name : painting_workshop.info().contracts) {
        const object_info* contract = find_info(contract_name);
        if (!contract)
            continue;
        // Counts types found in the barn, even those already listed for an earlier contract or
        // without info; the length of `found.items` could not tell whether this contract is
        // complete. One piece in the barn is enough for a type to count.
        std::size_t present = 0;
        const auto& consume_items = get_consume_items(*contract);
        for (const std::string& type_name : consume_items) {
            if (game().get_barn_items_count_by_type_name(type_name) <= 0)
                continue;
            ++present;
            const object_info* item = find_info(type_name);
            if (item && !has_type(found.items, item->type_id))
                found.items.push_back(item);
        }
        // The first complete contract stays the target, while later ones still add their items. A
        // contract that consumes nothing is complete at once, as 0 equals 0.
        if (!found.target && present == consume_items.size())
            found.target = contract;
    }
    return found;
}

void furniture_painting_workshop_bubble::set_content()
{
    load_content("furniture_painting_workshop_bubble");
    // Set before the object is looked up, so a tap on the bubble opens the dialog even when the
    // content below is not built.
    view().set_action([this] { open_dialog(); });
    const game_object* object = get_object();
    if (!object) {
        conlog("[furniture_painting_workshop_bubble:set_content] object is nil");
        return;
    }
    build_content(*object, [this] { open_dialog(); });
}

void furniture_painting_workshop_bubble::open_dialog() const
{
    use_action(action_show_furniture_painting_workshop_dlg, create_action_params());
}

void furniture_painting_workshop_bubble::add_standby(const game_object& object)
{
    const widget button = child("prepare_button").set_action([this] { open_dialog(); });
    child("prepare_button_label").set_caption(tr("*CityFurnitureOpen", "Open"));
    add_section(button);

    const bubble_items found = find_bubble_items(object);
    // All image containers are hidden first, and then those with an item are shown again. A cell
    // beyond the items found keeps its container hidden and its `empty_item` as the layout has it.
    for (int cell = 1; cell <= cell_count; ++cell)
        child("item_cell_" + to_text(cell)).child("item_image_contener").hide();
    for (int cell = 1; cell <= cell_count; ++cell) {
        const object_info* item = find_workshop_item(found.items, cell);
        if (!item)
            continue;
        const widget shown = child("item_cell_" + to_text(cell));
        shown.child("item_image_contener").show();
        shown.child("empty_item").hide();
        ui_utils::set_picture(shown.child("item_image"), item->shop_image_path);
    }
    add_section(child("items_widget"));

    // A target changes what the bubble says, not what it does: the caption turns from "Open" to
    // "Prepare", but the button still opens the dialog.
    if (found.target) {
        fill_furniture_widget(found.target);
        child("prepare_button_label").set_caption(tr("*CityFurniturePrepare", "Prepare"));
    }
}

void furniture_painting_workshop_bubble::add_working(const game_object& object)
{
    add_force_countdown(object);
    // The contract may not be found; `fill_furniture_widget` accepts null and then adds no
    // section.
    fill_furniture_widget(find_info(object.scripting_object().get_contract_id()));
}

void furniture_painting_workshop_bubble::add_abandoned(const game_object& object)
{
    add_section(child("pick_button").set_action([this] { on_pick_button_pressed(); }));
    const object_info* contract = find_info(object.scripting_object().get_contract_id());
    // The reward is the "coins" value of the contract's "pick" state. Without a contract the
    // reward section still appears, with 0 coins, while the furniture section is left out.
    const amount coins = contract ? misc_functions::get_object_states_value(*contract, "pick", "coins") : 0;
    const widget reward = child("reward_widget");
    add_section(reward);
    reward.child("reward_label")
        .set_label_data({ui_utils::get_device_texture_name("coins_standard_icon")},
            replace_fields(tr("*CityFurnitureRewardCoinsValue", "{coins_icon} {value}"),
                {{"value", framework().formats().format_digit_grouping(coins)}}));
    fill_furniture_widget(contract);
}

void furniture_painting_workshop_bubble::on_pick_button_pressed() const
{
    // The bubble can outlive the state it was built for, so both the object and its contract are
    // checked again before the pick is sent.
    const game_object* object = get_object();
    if (!object)
        return;
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    // The error is the engine's to report: the button asks for nothing.
    if (!find_info(contract_id))
        return errlog(
            "[furniture_painting_workshop_bubble:on_pick_button_pressed] Cant find contract with id {}", contract_id);
    use_action(action_pick, create_action_params());
}

// The furniture widget becomes a section only at the end, so a missing contract leaves it out of
// the bubble instead of adding it half filled.
void furniture_painting_workshop_bubble::fill_furniture_widget(const object_info* contract)
{
    const widget furniture = child("furniture_widget");
    if (!contract) {
        conlog("[furniture_painting_workshop_bubble:fill_furniture_widget] Cant find contract");
        return;
    }
    ui_utils::set_picture(furniture.child("producing_texture"), contract->shop_image_path);
    furniture.child("furniture_name_label")
        .set_caption(replace_fields(tr("*CityFurnitureComplect", "Furniture complect:\n {furniture_name}"),
            {{"furniture_name", contract->description}}));
    add_section(furniture);
}

void furniture_workshop_bubble::set_content()
{
    const game_object* object =
        fill_workshop_bubble_head(*this, "furniture_workshop_bubble", "furniture_workshop_bubble", m_force_price);
    // The shared head has nothing to show without an object, and the price and countdown below
    // both need one.
    if (!object)
        return;
    m_force_price.show(child("force_label"), *object);
    m_countdown.start(*object, child("time_widget").child("timer"));
    // `item_widget` is optional in the layout, hence `find_child` and the test.
    if (const widget item = find_child("item_widget")) {
        const object_info* contract = find_info(object->scripting_object().get_contract_id());
        item.child("item_name").set_caption(contract ? contract->description : "");
        ui_utils::set_picture(item.child("producing_texture"), contract ? contract->shop_image_path : "");
    }
}

// The object is fetched anew on each tick, so the countdown works from its present state and not
// from that seen by `set_content`.
void furniture_workshop_bubble::on_timer(millis tick)
{
    m_countdown.on_timer(tick, get_object());
}

void furniture_workshop_pick_locked_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("furniture_workshop_pick_locked_dlg");
    const auto painting_workshops = field().get_objects_by_quest_tag(painting_workshop_tag);
    if (painting_workshops.empty()) {
        errlog("[furniture_workshop_pick_locked_dlg] Cant get objects with name:{}", painting_workshop_tag);
        return close();
    }
    // The first workshop with the tag decides the text. Its state is read once, so the caption
    // does not follow a change while the dialog is open.
    const game_object& painting_workshop = *painting_workshops.front();
    const widget caption = child("caption");
    switch (painting_workshop.object_state) {
    case object_state_working:
        caption.set_caption(
            tr("*CityFurniturePaintingWorkshopWorkingLocked", "Furniture painting workshop is locked because working"));
        break;
    case object_state_abandoned:
        caption.set_caption(tr("*CityFurniturePaintingWorkshopAbandonedLocked",
            "Furniture painting workshop is locked because abandoned"));
        break;
    case object_state_standby:
        caption.set_caption(tr("*CityFurniturePaintingWorkshopStandbyLocked", "Furniture painting workshop is locked"));
        break;
    // In other states the caption stays as the layout has it.
    default: break;
    }
    // Keeps the id, not the reference, since the workshop may be gone by the time of the press.
    // The dialog closes whether or not it is found.
    child("action_button").set_action([this, id = painting_workshop.id()] {
        if (const game_object* found = find_object(id))
            framework().scene_view().focus_on_object(*found, true);
        close();
    });
}

} // namespace city::furniture
