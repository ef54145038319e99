/*
 * Shows the unique collections in numbered slots and leads the player to the hub building, in this
 * location or another. The dialog gathers and sorts the collections once, binds each to a slot,
 * and draws the cell according to its look: locked, away or ordinary. A later change of the
 * country's state refreshes the counts or, if the look differs from the drawn one, rebuilds the
 * cell. Opening a collection puts its window over this one, and the way back updates the stored
 * amount. The entries point into the engine's collections, which therefore have to outlive the
 * dialog.
 */
#include "unique_buildings/hub/center_of_unique_structures.h"

#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/error.h"

namespace city {
namespace {

constexpr std::string_view hub_tag = "center_of_unique_structures";
constexpr std::string_view mining_prefix = "mining_";

amount stored_materials(const unique_collection_info& collection)
{
    amount stored = 0;
    for (const std::string& material : collection.materials)
        stored += framework().game().get_barn_items_count_by_type_name(material);
    return stored;
}

int built_count(const unique_collection_info& collection)
{
    // Counts type names, not objects: two objects of one type on the field add 1. With three types
    // listed and two of them found, buildings_value gives "2/3".
    return static_cast<int>(std::ranges::count_if(collection.buildings,
        [](const std::string& type_name) { return misc_functions::find_object_on_field(type_name) != nullptr; }));
}

std::string buildings_value(const unique_collection_info& collection)
{
    return fmt::format("{}/{}", built_count(collection), collection.buildings.size());
}

/// A cell of another location counts neither its buildings nor its materials.
void show_counts(const widget& slot, const unique_collection_info& collection)
{
    if (const widget value = slot.find_child("buildings_value"))
        value.set_caption(buildings_value(collection));
    if (const widget value = slot.find_child("materials_value"))
        value.set_caption(to_text(stored_materials(collection)));
}

void focus_hub(const std::string& tag)
{
    // One tag serves as both arguments and complete_stage is not consulted, so the hub is focused
    // at whatever stage it is found. If it is not found, the view stays where it is.
    if (const auto hub = city_utils::fast_move_logic(tag, tag))
        framework().scene_view().focus_on_object(hub->game_object, true);
}

/// Takes the player to the hub of that room, travelling there first when need be.
void on_goto_button_action(int room_id, const std::string& tag)
{
    framework().windows().close_all_modals();
    if (framework().game().room_id == room_id)
        return focus_hub(tag);
    // The other room's hub is not on the current field, so the lookup is handed over as a
    // callback, which keeps its own copy of the tag.
    framework().rooms_api().goto_room(
        room_id, 0, {}, [tag] { focus_hub(tag); }, [] { framework().rooms_api().show_need_connect_message(false); },
        false);
}

} // namespace

void center_of_unique_structures_bubble::set_content()
{
    load_content("center_of_unique_structures_bubble");
    child("open_button").set_action([this] { use_action(action_show_center_of_unique_structures_dlg); });
}

void center_of_unique_structures_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("center_of_unique_structures_dlg");
    host().center_dialog();

    const auto* collections = get_unique_collections();
    if (!collections)
        fail("[center_of_unique_structures_dlg] Failed to get collections");
    // The slot stays empty for now, because its number depends on the position after sorting.
    for (const auto& [collection_name, collection] : *collections)
        m_collections_order.push_back({collection_name, &collection, {}});
    // Of equal orders, the names decide: the map is sorted by them.
    std::ranges::stable_sort(m_collections_order, {}, [](const entry& each) { return each.data->order; });

    // The lowest order gets slot_0. The layout needs a slot for each collection: six collections
    // take slot_0 to slot_5, and a missing one ends in fail.
    for (std::size_t position = 0; position < m_collections_order.size(); ++position) {
        entry& collection = m_collections_order[position];
        collection.slot = find_child(fmt::format("slot_{}", position));
        if (!collection.slot)
            fail("[center_of_unique_structures_dlg] Can't find slot {}", position);
        fill_cell(collection);
    }
}

void center_of_unique_structures_dlg::notify_callback(const notification& event)
{
    // A refusal, a command run again or an outside change may move the field or the storage that the cells count,
    // or the level or room that locks a cell or makes it lead elsewhere: such a cell is built anew.
    if (!event.is(events::country_state_changed))
        return;
    for (entry& collection : m_collections_order) {
        // Example: a collection of level 10 was drawn locked at level 9. At level 10 look_of gives
        // locked = false, the looks differ, and the cell is rebuilt; a mere change in storage
        // keeps the cell and renews its numbers.
        if (look_of(*collection.data) == collection.drawn) {
            show_counts(collection.slot, *collection.data);
            continue;
        }
        // The old children go first, since the new look may call for the other layout.
        collection.slot.remove_childs();
        fill_cell(collection);
    }
}

center_of_unique_structures_dlg::cell_look center_of_unique_structures_dlg::look_of(
    const unique_collection_info& collection)
{
    const city_game& game = framework().game();
    // The level comparison is strict, so a player exactly at the collection's level has it open.
    return {.locked = game.level < collection.level, .away = game.room_id != collection.accessible_room};
}

void center_of_unique_structures_dlg::fill_cell(entry& collection) const
{
    const unique_collection_info& data = *collection.data;
    // Stores the look in the entry and unpacks the same value. notify_callback compares against
    // drawn, so a cell must not be built without recording its look here.
    const auto [locked, away] = collection.drawn = look_of(data);

    // The level is decided before the location: a collection both locked and away gets the
    // ordinary cell with its lock, and no button to travel.
    const bool goes_elsewhere = away && !locked;
    ui_utils::build_in_place(collection.slot,
        goes_elsewhere ? "unique_structures_category_goto_location_cell" : "unique_structures_category_cell");
    collection.slot.child("back").hide();
    if (data.icon)
        collection.slot.child("icon").set_texture_name(ui_utils::get_texture_name(*data.icon));
    if (goes_elsewhere)
        fill_goto_cell(collection.slot, data);
    else
        fill_ordinary_cell(collection.slot, data, locked);
}

void center_of_unique_structures_dlg::fill_ordinary_cell(
    const widget& slot, const unique_collection_info& collection, bool locked) const
{
    const std::string& name = collection.get_collection_name();
    const std::string title = tr("*CityCollectionName_" + name, name);
    // Two labels carry the same title, and is_new picks the one that is visible.
    slot.child("name").set_caption(title).set_visible(!collection.is_new);
    slot.child("name_new").set_caption(title).set_visible(collection.is_new);
    slot.child("new_icon").set_visible(collection.is_new);
    slot.child("buildings_value").set_caption(buildings_value(collection));
    slot.child("materials_value").set_caption(to_text(stored_materials(collection)));

    // The locked widgets and the two opening buttons are switched in opposition, so a press meets
    // either the level message or the collection.
    for (const std::string_view tag : {"locked_back", "locked_icon", "locked_caption", "locked_back_btn"})
        slot.child(tag).set_visible(locked);
    const widget open_button = slot.child("open_button").set_visible(!locked);
    const widget back_button = slot.child("back_btn").set_visible(!locked);
    slot.child("locked_caption")
        .set_caption(replace_field(tr("*CityCollectionAvailableFromLevel", "Collection available from {level} level"),
            "level", collection.level));

    // The action keeps a copy of the number, not a reference to the collection.
    const int level = collection.level;
    slot.child("locked_back_btn").set_action([level] {
        framework().dialogs().show_message_box({.type = message_box_plain,
            .dlg_title = tr("*CityWarning", "Warning!"),
            .dlg_text = replace_field(
                tr("*CityCollectionAvailableFromLevel2", "Collection available from {level} level"), "level", level),
            .button_text = tr("*CityOKButton", "OK")});
    });
    // Both buttons open the same collection. The name is captured by value because this function's
    // references are gone by the time of the press.
    for (const widget& button : {open_button, back_button})
        button.set_action([this, name] { open_collection(name); });
}

void center_of_unique_structures_dlg::fill_goto_cell(const widget& slot, const unique_collection_info& collection) const
{
    // The location has its own label, so the placeholder is filled with nothing and one trailing
    // blank is cut: a text such as "Go to {location_name}" becomes "Go to ", then "Go to". The
    // cast is needed because std::isspace is undefined for negative char values, and back()
    // requires a non-empty string.
    std::string header = replace_field(tr("*CityTrunRequiredLocation", ""), "location_name", "");
    if (!header.empty() && std::isspace(static_cast<unsigned char>(header.back())))
        header.pop_back();
    slot.child("header").set_caption(header);
    const widget location = slot.child("location_name");
    // The caption from the layout is the beginning of a text key, and the room id completes it:
    // "*Place_" and room 3 would give "*Place_3". This works once per built cell, since the
    // caption is then replaced by the translation; a second pass needs a freshly built cell.
    location.set_caption(tr(location.caption() + to_text(collection.accessible_room), "location_name"));

    slot.child("locked_back").show();
    slot.child("locked_icon").show();
    const int room_id = collection.accessible_room;
    // The mining room's hub bears the tag "mining_center_of_unique_structures"; in other rooms the
    // prefix is empty.
    const std::string tag =
        (room_id == vorn_city_mining_industry_room_id ? std::string(mining_prefix) : std::string()) +
        std::string(hub_tag);
    slot.child("goto_button").show().set_action([room_id, tag] { on_goto_button_action(room_id, tag); });
}

void center_of_unique_structures_dlg::open_collection(const std::string& collection_name) const
{
    conlog("[center_of_unique_structures_dlg] Open category:{}", collection_name);
    const window collection = create_dialog(collection_dlg_name,
        collection_dlg_params{.collection_type = collection_name,
            .back_btn_callback = guard([this](std::string_view name) { collection_back_btn_callback(name); })});
    if (!collection)
        return;
    // Done only after the collection window has been created, so a failed creation leaves the
    // animation as it was. collection_back_btn_callback turns it on again.
    host().set_close_animation_disabled(true);
    collection.do_modal();
}

void center_of_unique_structures_dlg::collection_back_btn_callback(std::string_view collection_name) const
{
    host().set_close_animation_disabled(false);
    const auto found = std::ranges::find(m_collections_order, collection_name, &entry::name);
    // Only the stored amount is renewed on the way back; the count of buildings is left to
    // notify_callback. An unknown name changes no cell.
    if (found != m_collections_order.end())
        found->slot.find_child("materials_value").set_caption(to_text(stored_materials(*found->data)));
}

} // namespace city
