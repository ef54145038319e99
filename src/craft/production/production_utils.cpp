/*
 * Small helpers that turn object and roll data into what the dialog's widgets show: stage numbers,
 * picture names, prices and row widths. They keep no state.
 */
#include "craft/production/production_utils.h"

#include "core/string_extensions.h"
#include "craft/craft_utils.h"
#include "craft/production/craft_dlg_config.h"
#include "engine/engine.h"
#include "engine/platform/strings.h"
#include "support/containers.h"

namespace city::craft {
namespace {

std::string get_produce_material_image(const object_info& contract, std::string_view size)
{
    const object_info* product = find_info(contract.produce_material);
    return product ? craft_utils::shop_image(*product, size) : "";
}

} // namespace

build_stage::build_stage(const object_info& type)
{
    const auto line = framework().object_factory().get_build_line_object_info(type.type_name);
    stage_count = count_of(line);
    // The number is the index plus one, so it is also the index of the following stage. A type at
    // index 1 gets number 2, and element 2 of the line is its next stage. For the last type there
    // is no such element and next stays null.
    if (const auto own = std::ranges::find(line, type.type_name, &object_info::type_name); own != line.end())
        number = static_cast<int>(own - line.begin()) + 1;
    if (const auto* following = element_at(line, number))
        next = *following;
}

std::vector<widget> upgrade_stars(const widget& parent, int last_stage)
{
    std::vector<widget> stars;
    // Stars are numbered by stage, so the count begins at 2: a last stage of 3 gives stars 2 and
    // 3, and a last stage of 1 gives none.
    for (int stage = 2; stage <= last_stage; ++stage)
        stars.push_back(parent.find_child(fmt::format("star_upgrade_{}", stage)));
    return stars;
}

std::string get_produce_material_image_medium(const object_info& contract)
{
    return get_produce_material_image(contract, "_medium");
}

std::string get_produce_material_image_small(const object_info& contract)
{
    return get_produce_material_image(contract, "_small");
}

std::optional<amount> find_gold_price(const drop_rolls& rolls)
{
    for (const vorn_reward_item& item : items_of(rolls)) {
        // Rolls hold a cost as a negative quantity, so the sign is turned: -5 becomes a price of
        // 5. No gold item gives nullopt, which differs from a price of 0.
        if (item.type_name == "gold")
            return -item.min_quantity;
    }
    return std::nullopt;
}

std::string gold_price_text(amount price)
{
    return replace_field(tr("*CraftFactoryContractFast", "{tb_icon}{tb_value}"), "tb_value", price);
}

double extra_row_width(const widget& row, int cell_count)
{
    constexpr int laid_out = craft_dialog_cfg::init_active_contract_spinboard_cell_quantity;
    // One cell takes the row's width divided by the cells laid out. If 3 cells filled 300, then 5
    // would need 200 more; fewer cells than laid out give a negative result.
    return (cell_count - laid_out) * row.rect().width / laid_out;
}

void hide_children(const widget& parent, std::initializer_list<std::string_view> tags)
{
    for (const std::string_view tag : tags)
        parent.child(tag).hide();
}

void show_children(const widget& parent, std::initializer_list<std::string_view> tags)
{
    for (const std::string_view tag : tags)
        parent.child(tag).show();
}

} // namespace city::craft
