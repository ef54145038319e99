/*
 * Works out what the plates of a transport information page show and what their buttons do. A
 * chain_cell_controller keeps a list of type names and searches the field for the building at each
 * question, so title, picture, button and lock follow the game instead of being stored.
 * chain_info_controller hands out the plates: from the page's configured cells when init has found
 * a "cells" array, otherwise made on demand by index and position. A page creates its controller
 * under its module name before its own init hook runs.
 */
#include "engine/transport/chain_info_controller.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/research_items.h"
#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view buildsite_kind = "vorn_buildsite_base";
// A counting plate that leads to this tab counts drawings; with another tab it counts specialists.
constexpr std::string_view drawings_tab = "crafts";

/// The engine's own cells of the information pages, by page module.
struct chain_info_pages {
    // Read by init: under each page's module name, "cells" maps positions to plates and "arrows"
    // holds one list of texts per cell.
    static constexpr std::string_view section = "chain_info_pages";

    explicit chain_info_pages(json_view source) : pages(source) {}

    json_value pages;
};

// A type without info is shown by its bare type name, so the text is not blank.
std::string description_of(std::string_view type_name)
{
    const object_info* info = find_info(type_name);
    return info ? info->description : std::string(type_name);
}

} // namespace

// The order of the names is the priority: the first type with a building on the field wins, even
// if later ones are built too. Empty names are skipped, and null means that none is built.
game_object* chain_cell_controller::find_building() const
{
    for (const std::string& type_name : m_type_names)
        if (game_object* found = type_name.empty() ? nullptr : misc_functions::find_object_on_field(type_name))
            return found;
    return nullptr;
}

// Stands in for the building while none is built. Only the first name counts, and the result is
// null when the list is empty or the type is not known.
const object_info* chain_cell_controller::first_info() const
{
    return m_type_names.empty() ? nullptr : find_info(m_type_names.front());
}

std::string chain_cell_controller::get_title() const
{
    // A set text wins, then the stage name of the standing building, then the description of the
    // first type.
    if (!title_text.empty())
        return title_text;
    if (const game_object* building = find_building())
        return building->info().stage_name();
    const object_info* info = first_info();
    return info ? info->description : "";
}

std::string chain_cell_controller::get_object_image_path() const
{
    if (!image_path.empty())
        return image_path;
    const game_object* building = find_building();
    const object_info* info = building ? &building->info() : first_info();
    return info ? info->shop_image_path : "";
}

// 0 also stands for no building at all.
int chain_cell_controller::get_object_current_stage_num() const
{
    const game_object* building = find_building();
    return building ? building->info().progress : 0;
}

int chain_cell_controller::get_button_type() const
{
    const game_object* building = find_building();
    // A secondary plate only leads to its building, so requirements and upgrades are not looked
    // at.
    if (is_secondary())
        return building ? chain_button_goto : chain_button_none;
    if (!building) {
        const object_info* info = first_info();
        // An unknown type gets the gray button as well.
        return info && misc_functions::check_requires(*info) ? chain_button_buy : chain_button_buy_gray;
    }
    // The next stage is the type that the building produces. This test comes before the build
    // site's, so a site that produces no known type has no button.
    const object_info* next = find_info(building->info().produce);
    if (!next)
        return chain_button_none;
    // A build site gets its button whether or not the next stage's requirements are met; only an
    // upgrade can turn gray.
    if (building->is_object_type(buildsite_kind))
        return chain_button_build;
    return misc_functions::check_requires(*next) ? chain_button_upgrade : chain_button_upgrade_gray;
}

amount chain_cell_controller::count_cur() const
{
    if (!is_counting())
        return 0;
    if (goto_tab_name == drawings_tab) {
        const auto* config = framework().object_factory().config<transport_research_config>();
        amount held = 0;
        // Each configured drawing counts once, however many are held: with 3 of 8 unlocked this
        // gives 3, and count_max gives 8. The conditional yields a temporary copy, which the loop
        // keeps alive, and without a configuration it is empty.
        for (const auto& [ref, drawing] : config ? config->drawings : decltype(config->drawings){})
            held += game().get_unlocker(ref) ? 1 : 0;
        return held;
    }
    return game().get_resource(specialists_resource);
}

amount chain_cell_controller::count_max() const
{
    // -1 marks a plate that does not count, as against 0 for a missing configuration or maximum.
    if (!is_counting())
        return -1;
    if (goto_tab_name == drawings_tab) {
        const auto* config = framework().object_factory().config<transport_research_config>();
        return config ? static_cast<amount>(config->drawings.size()) : 0;
    }
    return game().get_resource_maximum(specialists_resource).value_or(0);
}

bool chain_cell_controller::is_plate_locked() const
{
    // A standing building is not locked, even when its next stage's requirements are unmet.
    // Without one, a secondary plate is locked regardless of requirements, while a main plate of
    // unknown type is not.
    if (find_building())
        return false;
    const object_info* info = first_info();
    return is_secondary() || (info && !misc_functions::check_requires(*info));
}

std::string chain_cell_controller::require_message() const
{
    if (!is_plate_locked())
        return "";
    const object_info* info = first_info();
    // A locked plate that is not secondary has info, so the empty text can come only from a
    // secondary plate of unknown type.
    if (is_secondary() || !info)
        return info ? info->description : "";
    // A missing requirement is named first. When none is named the level is given instead, so a
    // type of level 12 reads "Available at level 12" in the default text.
    const std::string missing = misc_functions::check_requires_and_return_required(*info);
    if (!missing.empty())
        return description_of(missing);
    return format_checked(tr("*CityAvailableAtLevel", "Available at level %d"), {info->level});
}

void chain_cell_controller::on_press_btn_buy() const
{
    if (const object_info* info = first_info()) {
        // Closed before the shop opens, since closing afterwards would take the new dialog along
        // if it is modal.
        framework().windows().close_all_modals();
        framework().dialogs().show_object_in_shop_dialog(info->type_name);
    }
}

void chain_cell_controller::on_press_btn_show() const
{
    const game_object* building = find_building();
    // The field is searched again at the press, so a building that has gone since the button was
    // drawn leaves the windows as they are.
    if (!building)
        return;
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(*building);
    show_metro_style_dialog(*building, goto_tab_name);
}

void chain_cell_controller::on_press_btn_upgrade() const
{
    if (const game_object* building = find_building()) {
        framework().windows().close_all_modals();
        show_metro_style_dialog(*building, metro_style_upgrade_page);
    }
}

void chain_info_controller::init()
{
    // Frees the earlier custom plates, so pointers from get_cell_controller do not survive another
    // init. Plates made on demand are kept.
    m_custom_cells.clear();
    const auto* config = framework().object_factory().config<chain_info_pages>();
    const json_view cells = config ? config->pages[m_page_name]["cells"] : json_view();
    // Tells a missing list from an empty one: an empty array is custom content with 0 cells, while
    // a missing one gives custom_cell_count_none.
    m_has_custom_content = cells.is_array();
    for (const json_view cell : cells.elements()) {
        custom_cell& custom = m_custom_cells.emplace_back();
        for (const auto& [position, plate] : cell.members()) {
            // A position that occurs twice in a cell would reuse the first plate and overwrite the
            // settings below.
            chain_cell_controller& made =
                custom.plates.try_emplace(std::string(position), plate["type"].text()).first->second;
            made.set_object_type(plate["object_types"].texts());
            made.plate_type = plate["plate_type"].text();
            made.level_min = plate["level_min"].small();
            made.level_max = plate["level_max"].small();
            made.level_shift = plate["level_shift"].small();
            made.description_text = plate["description_text"].text();
        }
    }
    // The place in the list is the cell's index: the first list goes to cell 0, the second to cell
    // 1. Entries beyond the list stay as they were.
    for (int index = 0;
         const json_view arrows : config ? config->pages[m_page_name]["arrows"].elements() : std::vector<json_view>{})
        m_arrows[index++] = arrows.texts();
}

int chain_info_controller::get_custom_cell_count() const
{
    return m_has_custom_content ? static_cast<int>(m_custom_cells.size()) : custom_cell_count_none;
}

chain_cell_controller* chain_info_controller::get_cell_controller(int index, std::string_view position)
{
    if (m_has_custom_content) {
        // Custom cells are fixed by the configuration, so an index or position outside it gives
        // null and adds nothing.
        if (index < 0 || index >= static_cast<int>(m_custom_cells.size()))
            return nullptr;
        auto& plates = m_custom_cells[static_cast<std::size_t>(index)].plates;
        const auto found = plates.find(position);
        return found == plates.end() ? nullptr : &found->second;
    }
    if (index < 0 || std::ranges::find(m_positions, position) == m_positions.end())
        return nullptr;
    // Made at the first request and found again later, so what a page sets on a plate lasts. The
    // index has no upper bound here.
    return &m_own_plates.try_emplace({index, std::string(position)}, "").first->second;
}

chain_cell_controller* chain_info_controller::get_cell_controller_by_type(std::string_view type)
{
    constexpr std::array known = {"", "base", "bus_secondary", "bus_secondary_count"};
    if (std::ranges::find(known, type) == known.end())
        return nullptr;
    // A new plate at each call, even for the same type, so two requests for "base" do not share
    // settings. Callers hold the pointer, so the container must not move its elements as it grows.
    return &m_by_type.emplace_back(std::string(type));
}

void chain_info_controller::set_cell_arrows(int index, std::vector<std::string> arrows)
{
    m_arrows[index] = std::move(arrows);
}

const std::vector<std::string>* chain_info_controller::get_cell_arrows(int index) const
{
    // Uses find, as the subscript would add an entry. Null means that no arrows were set, which
    // differs from an empty list.
    const auto found = m_arrows.find(index);
    return found == m_arrows.end() ? nullptr : &found->second;
}

bool chain_info_controller::is_tablet() const
{
    return framework().device().is_tablet;
}

void chain_info_page::on_init_page()
{
    // Must come before init_info_page, so that the page's own set-up finds a controller.
    m_controller = std::make_unique<chain_info_controller>(module_name());
    init_info_page();
}

} // namespace city
