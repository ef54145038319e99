/*
 * Reads the settings of a main building stage from its JSON source and builds the command that
 * applies one unit of material.
 */
#include "engine/lost_island/main_building.h"

namespace city {
namespace {

// A missing value stays apart from an empty text: it becomes nullopt.
std::optional<std::string> optional_text(json_view value)
{
    return value ? value.as_text() : std::nullopt;
}

} // namespace

// A negative material total is raised to 0.
lost_island_main_building_info::lost_island_main_building_info(json_view source)
    : materials_for_build_quantity(std::max<amount>(source["materials_for_build_quantity"].integer(), 0)),
      reward_item(source["reward_item"].text()), event_name(source["event_name"].text()),
      progress_text(source["progress_text"].text())
{
    const json_view panel = source["progress_panel"];
    m_progress_panel = {panel["icon_name"].text(), panel["info_text_key"].text(), panel["material_name"].text()};
    // Unless the source holds an object here, the window stays unset and its getter returns null;
    // an empty object still gives a window, with its three texts unset.
    if (const json_view window = source["apply_material_window"]; window.is_object())
        m_apply_window = apply_material_window_config{optional_text(window["title_key"]),
            optional_text(window["info_text_key"]), optional_text(window["button_text_key"])};
}

vorn_command apply_item_from_barn_command(
    std::string_view, object_id object, object_type_id /*material_id*/, std::string_view material, int room_id)
{
    vorn_command command = vorn_command::native(
        "apply_item_from_barn", {{"item_id", object}, {"klass", material}, {"quantity", 1}}, room_id);
    command.item_id = object;
    return command;
}

} // namespace city
