/*
 * Shows a collection's materials in a list and handles selling them or handing them to a building.
 * Every drawing goes through draw, which stores what the cells are to show in m_drawn and then has
 * the list create its cells from it. m_unanswered counts the sales each cell has sent without an
 * answer, which keeps its sell button off and keeps its own changes from causing a redraw. Storage
 * changes come in through follow_storage and answers to sales through on_sale_answered.
 */
#include "unique_buildings/collection/collection_materials_page.h"

#include "core/sell_barn.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "support/error.h"

namespace city {
namespace {

constexpr std::size_t grid_size = 6;
constexpr int grid_columns = 3;
constexpr int grid_rows = 2;
constexpr double missing_alpha = 0.5;

/// Six materials fill a grid of three columns and two rows column by column: 1, 4, 2, 5, 3, 6.
std::vector<std::string> cell_order(const std::vector<std::string>& materials)
{
    // The fixed grid fits six materials only; any other number keeps its given order, which also
    // keeps the indexing below in range.
    if (materials.size() != grid_size)
        return materials;
    std::vector<std::string> ordered(grid_size);
    for (int index = 0; index < static_cast<int>(grid_size); ++index) {
        const int row = index / grid_columns;
        const int column = index % grid_columns;
        // Index 3, the fourth material, has row 1 and column 0 and goes to slot 0 * 2 + 1 = 1.
        // Index 1 has row 0 and column 1 and goes to slot 2.
        ordered[static_cast<std::size_t>(column * grid_rows + row)] = materials[static_cast<std::size_t>(index)];
    }
    return ordered;
}

/// A cell sells its material while the storage holds some.
bool is_in_stock(amount stored)
{
    return stored > 0;
}

} // namespace

bool collection_materials_page::lists_for_sale(const object_info& material)
{
    const auto* collections = get_unique_collections();
    // Looks through all collections, not one page's, and answers false when the collections are
    // not loaded or nothing is in stock.
    return collections && is_in_stock(framework().game().get_barn_items_count_by_type_id(material.type_id)) &&
        std::ranges::any_of(*collections,
            [&material](const auto& collection) { return collection.second.holds_material(material.type_name); });
}

// m_drawn and m_unanswered take their size from m_materials, so the header must keep declaring
// m_materials before them. All three share one index, that of the cell.
collection_materials_page::collection_materials_page(
    const unique_collection_info& collection, const hosted_module& owner)
    : m_owner(owner), m_materials(cell_order(collection.materials)), m_drawn(m_materials.size()),
      m_unanswered(m_materials.size())
{
}

widget collection_materials_page::init_materials_page(const widget& dialog, std::string_view tag)
{
    const rectangle whole{0, 0, dialog.rect().width, dialog.rect().height};
    const widget page = dialog.create_child("collection_materials_page", whole).set_tag(tag);
    m_spinboard = dialog.child("spinboard");
    // The list calls back through this, so the page object must stay at its address while the list
    // is in use.
    list_widget(m_spinboard)
        .set_delegate({.get_cell_count = [this] { return static_cast<int>(m_materials.size()); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, index, rect); }});
    // The delegate must be set by now, since this first drawing creates the cells through it.
    update_board();
    return page;
}

// Reads the present state without touching m_drawn, so callers can compare the two. A material
// unknown to the factory keeps the defaults: none stored, not needed, not offered.
std::vector<collection_materials_page::shown_cell> collection_materials_page::shown_now() const
{
    std::vector<shown_cell> shown(m_materials.size());
    const auto& factory = framework().object_factory();
    for (std::size_t index = 0; index < m_materials.size(); ++index)
        if (const object_info* material = factory.get_object_info_by_type_name(m_materials[index]))
            shown[index] = {.stored = framework().game().get_barn_items_count_by_type_id(material->type_id),
                .is_needed = misc_functions::is_necessary_material(material->type_name),
                .is_offered = offers_sale(*material)};
    return shown;
}

widget collection_materials_page::create_cell(const widget& list, int index, const rectangle& rect) const
{
    const auto position = static_cast<std::size_t>(index);
    const std::string& type_name = m_materials.at(position);
    const object_info* material = framework().object_factory().get_object_info_by_type_name(type_name);
    if (!material)
        fail("[collection_materials_page:spinboard_delegate:create_cell] not found object info {}", type_name);
    const widget cell = list.create_child("collection_materials_page_cell", rect).set_tag(fmt::format("cell{}", index));
    fill_cell(cell, position, *material);
    return cell;
}

void collection_materials_page::fill_cell(const widget& cell, std::size_t index, const object_info& material) const
{
    // The cell is filled from the stored record, not from a fresh query, so later comparisons with
    // m_drawn match what is on the screen.
    const shown_cell& shown = m_drawn.at(index);
    const amount stored = shown.stored;
    const widget count =
        cell.child("material_count")
            .set_caption(replace_field(tr("*CityCollectionsMaterialCount", "x{value}"), "value", stored));
    cell.child("material_caption").set_caption(material.description);
    cell.child("colored_frame")
        .set_image_name(ui_utils::get_device_texture_name(material.facet<unique_material_info>().border_image));

    const bool in_stock = is_in_stock(stored);
    cell.child("not_available_material").set_visible(!in_stock);
    cell.child("available_material").set_visible(in_stock);
    count.set_alpha(in_stock ? 1 : missing_alpha);
    // An empty stock ends here: the price and both buttons belong to the available form, which is
    // hidden.
    if (!in_stock) {
        cell.child("not_available_material_image").set_texture_name(material.shop_image_path);
        return;
    }
    cell.child("cost_sell_label").set_caption(to_text(material.cost_sell_game));
    cell.child("sale_description_label")
        .set_caption(replace_field(tr("*CityCollectionsSaleMaterialDescription", "Sale {value} item"), "value", 1));
    cell.child("material_image").set_texture_name(material.shop_image_path);
    // The button offers what the sale's rules would take; a cell drawn again while its own sale is unanswered keeps
    // the button waiting for the answer.
    cell.child("sell_button")
        .set_active(shown.is_offered && m_unanswered.at(index) == 0)
        .set_action([this, index, &material] {
            // The sale waits for the player's confirmation, and the guard drops that callback if
            // the window has ended by then.
            framework().dialogs().show_confirm_sell_barn_item_dlg(
                material.type_name, m_owner.guard([this, index, &material] { sell_barn_item(index, material); }));
        });
    set_apply_button(cell.child("apply_button"), material, shown.is_needed);
}

widget collection_materials_page::sell_button(std::size_t index) const
{
    // The board may have been drawn again since the tap: the button is the one shown now.
    return list_widget(m_spinboard).cell(static_cast<int>(index)).child("sell_button");
}

void collection_materials_page::sell_barn_item(std::size_t index, const object_info& material) const
{
    // The button goes off at once, before any redraw, so a second tap cannot start another sale
    // while this one is pending.
    sell_button(index).set_active(false);
    // Counted before the command is sent, so that an answer finds its sale already in the count: 0
    // becomes 1 here and 0 again in on_sale_answered.
    ++m_unanswered.at(index);
    send_sell_barn_command(
        material.type_id, framework().game().room_id, 1,
        [answered = m_owner.guard([this, index] { on_sale_answered(index, true); })] {
            // The log line stands outside the guard and is written even after the window has
            // ended; only the page's own reaction is silenced.
            conlog("[collection_materials_page:sell_barn_item] command sell_barn complete sucess");
            answered();
        },
        [answered = m_owner.guard([this, index] { on_sale_answered(index, false); })] {
            conlog("[collection_materials_page:sell_barn_item] command sell_barn complete error");
            answered();
        });
}

void collection_materials_page::set_apply_button(
    const widget& button, const object_info& material, bool is_needed) const
{
    if (is_needed) {
        // The hand-over's own change to the storage is drawn as it is made; its answer refills the board.
        button.set_action([this, &material] {
            misc_functions::find_and_apply_barn_item_by_type_name(
                material.type_name, m_owner.guard([this] { update_board(); }));
        });
        return;
    }
    // The gray button still takes taps and explains why the material cannot be handed over.
    button.set_button_type(city_theme_button_type::gray);
    button.set_action([] {
        framework().dialogs().show_message_box({.dlg_title = tr("*CityWarning", "Warning!"),
            .dlg_text = tr("*CityNoBuildsiteToApplyToErr", "The selected asset is currently not required")});
    });
}

void collection_materials_page::on_sale_answered(std::size_t index, bool is_sold) const
{
    // The count goes down first, because both the redraw and follow read it to decide whether this
    // cell is still waiting.
    --m_unanswered.at(index);
    // All cells are drawn anew; one whose own sale is still pending keeps its button off through
    // its count.
    if (is_sold)
        return update_board();
    // A refused sale frees its button as the rules now have it; what the refusal moved is drawn as any other change
    // is.
    std::vector<shown_cell> now = shown_now();
    // Read before the vector is moved into follow, after which its contents can no longer be
    // relied on.
    const bool is_offered = now.at(index).is_offered;
    // If follow drew the board, the button is already right. If not, it is still off from
    // sell_barn_item and is set here, unless another sale of this cell is pending.
    if (!follow(std::move(now)) && m_unanswered[index] == 0)
        sell_button(index).set_active(is_offered);
}

void collection_materials_page::follow_storage() const
{
    follow(shown_now());
}

// One changed cell that is not waiting is enough to draw the whole board. If cell 0 awaits an
// answer and its count drops from 5 to 4, nothing is drawn; if cell 2 changes as well, all are
// drawn and cell 0 shows 4.
bool collection_materials_page::follow(std::vector<shown_cell> now) const
{
    for (std::size_t index = 0; index < m_materials.size(); ++index)
        if (m_unanswered[index] == 0 && now[index] != m_drawn[index]) {
            draw(std::move(now));
            return true;
        }
    return false;
}

void collection_materials_page::update_board() const
{
    draw(shown_now());
}

void collection_materials_page::draw(std::vector<shown_cell> shown) const
{
    // The record must be replaced before the list is updated, since fill_cell reads from it.
    m_drawn = std::move(shown);
    list_widget(m_spinboard).update_content();
}

} // namespace city
