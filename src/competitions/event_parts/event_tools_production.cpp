/*
 * Adds a panel of tool counts to the production page and flies each picked product to its icon
 * there. The product ids are gathered once at the opening, and the panel is rebuilt from them
 * whenever the counts should change. An icon's tag is made from its product's id, which is how a
 * pick finds its target. During a flight the panel is left alone and the window refuses to close;
 * the end of the flight lifts both.
 */
#include "competitions/event_parts/event_tools_production.h"

#include "competitions/competition_scripting_manager.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"

namespace city::event_parts {
namespace {

// Bounds the panel's loop and the slot check, and sizes the table below, so the three always
// agree.
constexpr int tool_slots = 3;

struct tool_slot {
    std::string_view count_label;
    std::string_view icon;
    std::string_view winter_texture;
    std::string_view underwater_tool;
};

// The position in the table is the tool's position in the panel. `is_underwater_skin()` counts the
// same slots from 1.
constexpr std::array<tool_slot, tool_slots> slots{{
    {"petard_count_label", "petard_icon", "new_year_resource_icon_petard", "underwater_shovel"},
    {"rocket_count_label", "rocket_icon", "new_year_resource_icon_rocket", "underwater_jackhammer"},
    {"salute_count_label", "salute_icon", "new_year_resource_icon_salute", "underwater_dynamite"},
}};

} // namespace

event_tools_production_page::event_tools_production_page(event_production_style style, std::string_view tools_layout)
    : event_factory_production_page(style), m_tools_layout(tools_layout)
{
}

bool event_tools_production_page::on_end_dialog()
{
    // A tool on its way to the panel keeps the window open, and the page working.
    if (m_animation_progress)
        return false;
    return event_factory_production_page::on_end_dialog();
}

std::string event_tools_production_page::make_icon_name_for_item(std::optional<object_type_id> type_id)
{
    // An id of 42 gives "tool_icon_tag_42". The panel sets this tag and `get_tool_info_icon()`
    // searches for it, so both must build it here.
    return "tool_icon_tag_" + (type_id ? std::to_string(*type_id) : std::string("none"));
}

bool event_tools_production_page::is_new_snowville_event()
{
    // Each lookup depends on the one before; if the main event, its quest or the quest's event is
    // missing, the answer is false.
    const std::optional<std::int64_t> main_id =
        competitions::competition_scripting().get_competition_link_quest_data().active_main_event_id;
    const vorn_quest* quest = main_id ? quests_processor().get_quest_by(*main_id) : nullptr;
    const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr;
    return event && (event->quests_list.size() == 2 || event->name == "santa_countryside_event");
}

void event_tools_production_page::finish_init()
{
    // The ids must be gathered first, because the panel drawn by `update_content(true)` has one
    // entry for each of them.
    update_tools_info();
    update_content(true);
}

void event_tools_production_page::update_content(bool with_tools)
{
    // The panel follows only a refresh that really took place. The base page's own hooks call its
    // `update_content()` without arguments, so a refresh by the conveyor or a state change leaves
    // the panel as it is.
    if (event_factory_production_page::update_content() && with_tools)
        update_tools_info_widget();
}

void event_tools_production_page::update_tools_info()
{
    m_tools_ids.clear();
    const game_object* object = get_object();
    if (!object || is_tutorial_mode())
        return;
    for (const std::string& name : object->info().contracts) {
        const object_info* contract = find_info(name);
        const object_info* product =
            contract && !contract->produce_model.empty() ? find_info(contract->produce_model) : nullptr;
        // Contracts without a known product are skipped, so the later ids move up and the panel
        // has no gaps.
        if (product)
            m_tools_ids.push_back(product->type_id);
    }
}

void event_tools_production_page::update_tools_info_widget()
{
    if (!parent_widget() || !view())
        return;
    const widget place = parent_widget().find_child("tools_info_place");
    if (!place)
        return;
    // The old panel is removed before a new one is loaded; otherwise each update would stack
    // another on top, with icons under the same tags.
    place.remove_childs();
    const widget panel = place.create_child({0, 0, 0, 0});
    panel.load_content(m_tools_layout);
    const bool winter = is_new_snowville_event();
    // The smaller number wins: five ids still fill three slots, and two ids fill two and leave the
    // third as the layout has it.
    for (int i = 0; i < std::min<int>(tool_slots, std::ssize(m_tools_ids)); ++i) {
        const object_type_id id = m_tools_ids[i];
        panel.child(slots[i].count_label).set_caption(to_text(game().get_barn_items_count_by_type_id(id)));
        const widget icon = panel.child(slots[i].icon).set_tag(make_icon_name_for_item(id));
        if (winter)
            icon.set_texture_name(ui_utils::get_texture_name(slots[i].winter_texture));
        // Comes after the winter texture, so an underwater tool's icon replaces it when both
        // apply. The loop counts from 0 and the method from 1, hence the added 1.
        if (const std::optional<std::string> tool = is_underwater_skin(i + 1))
            icon.set_texture_name(ui_utils::get_texture_name(*tool + "_icon"));
    }
}

std::optional<std::string> event_tools_production_page::is_underwater_skin(int slot) const
{
    const game_object* object = get_object();
    if (!object || slot < 1 || slot > tool_slots)
        return std::nullopt;
    const std::vector<std::string> shown = listed_contracts(object->info());
    if (slot > std::ssize(shown))
        return std::nullopt;
    const object_info* contract = find_info(shown[slot - 1]);
    // The product must be the one set for this very slot: slot 2 matches only
    // "underwater_jackhammer", and the same product listed in another place gives nothing.
    if (!contract || contract->produce_model != slots[slot - 1].underwater_tool)
        return std::nullopt;
    return contract->produce_model;
}

widget event_tools_production_page::get_tool_info_icon(const object_info& product) const
{
    return view().find_child(make_icon_name_for_item(product.type_id));
}

void event_tools_production_page::pick_tool_animation(
    const conveyor::contract_product& picked, const std::optional<conveyor::contract_picture>& source)
{
    const object_info& product = picked.product;
    const object_id factory = get_object() ? get_object()->id() : 0;
    // The icon is sought only when there is a picture to fly. If either is missing, the page and
    // the counts are refreshed at once.
    const widget icon = source ? get_tool_info_icon(product) : widget();
    if (!source || !icon) {
        update_content(true);
    } else {
        const rectangle from = source->screen_rect;
        const rectangle to = icon.screen_rect();
        const rectangle page_area = view().screen_rect();
        // The proxy is a child of the page, so screen positions are made relative to it: a slot at
        // x 300 on a page at x 100 puts the proxy at 200. The movement below is a difference of
        // two screen positions and needs no such correction.
        const widget proxy = framework().json_ui_manager().create_widget(
            view(), "vorn_proxy_texture_widget", {from.x - page_area.x, from.y - page_area.y, from.width, from.height});
        proxy.set_texture_name(source->texture_name);
        // The queue is redrawn at once but the counts are not, so the number goes up only when the
        // picture arrives.
        update_content(false);
        // Must be cleared by the event at the end of the sequence, since `on_end_dialog()` refuses
        // to close the window while it is set.
        m_animation_progress = true;
        proxy.add_animator(animation::sequence({
            animation::group(
                {animation::scale(1.0, 0.5, 0.3), animation::translate({0, 0}, {to.x - from.x, to.y - from.y}, 0.4)}),
            animation::event(guard([this, proxy] {
                // The group shrinks and moves the proxy together, and the sequence runs this step
                // after both: the proxy goes, the window may close again, and the panel is rebuilt
                // with the new count.
                proxy.destroy();
                m_animation_progress = false;
                update_tools_info_widget();
            })),
        }));
    }
    // Fired on both paths and without waiting for the flight to end. The sender is the factory's
    // id, or 0 when the object is gone.
    framework().notify_center().fire_event(complete_tool_creation_event, call_async, factory);
}

} // namespace city::event_parts
