/*
 * Turns a window kind into the parameters of a four-cell info dialog. The switch picks a title,
 * two name prefixes and a caption set, and make_steps expands them into one plate per caption.
 */
#include "military/military_info_steps.h"

#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"

namespace city::military {
namespace {

using step_captions = std::array<std::string_view, 4>;

// Shared by the order and factory kinds, whose plates differ in their keys and images.
constexpr step_captions production_steps = {"Build military factory", "Produce technique", "Execute orderes", "Top"};
constexpr step_captions base_steps = {"Get rank and improve database", "Discover new types of technology",
    "Increase the capacity of the base", "Place the technique manufactured on the bases"};

info_dlg_params make_steps(
    std::string title, std::string_view key_prefix, std::string_view image_prefix, const step_captions& captions)
{
    info_dlg_params params;
    params.m_title = std::move(title);
    // The step number is appended to both prefixes and counts from 0: the first order plate gets
    // the key "*CityMilitaryInfoOrderCell0" and the image "military_info_order_cell_0", the last
    // one ends in 3.
    for (std::size_t step = 0; step < captions.size(); ++step)
        params.m_vector_plates.push_back({fmt::format("{}{}", key_prefix, step), std::string(captions[step]),
            fmt::format("{}{}", image_prefix, step)});
    return params;
}

} // namespace

info_dlg_params military_info_steps(military_info_dlg_type type)
{
    switch (type) {
    case military_info_dlg_type::order:
        return make_steps(tr("*CityWarEffectDlgTitleOrders", "Orders"), "*CityMilitaryInfoOrderCell",
            "military_info_order_cell_", production_steps);
    case military_info_dlg_type::factory:
        return make_steps(tr("*CityWarEffectDlgTitleFactory", "Military factory"), "*CityMilitaryInfoFactoryCell",
            "military_info_factory_cell_", production_steps);
    case military_info_dlg_type::base:
        return make_steps(tr("*CityWarEffectDlgTitleBase", "Military base"), "*CityMilitaryInfoBaseCell",
            "military_info_base_cell_", base_steps);
    }
    // Reached by a value outside the enumerators, such as 0, as they start at 1; the result then
    // has no plates.
    return {};
}

void show_military_info_steps(military_info_dlg_type type)
{
    show_dialog(info_dlg_4_cells, military_info_steps(type));
}

} // namespace city::military
