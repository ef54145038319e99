/*
 * Shows a strip with one cell for each gift name, with a picture and a compact count. The number
 * of cells follows the names alone, and the counts are matched to them by index. The paging and
 * the flight belong to the base class.
 */
#include "ui_common/gifts/city_day.h"

#include "engine/engine.h"
#include "engine/platform/formats.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city {
namespace {

constexpr millis rebuild_period = 100;

// What the layout editor's preview shows.

std::vector<std::string> sample_names()
{
    std::vector<std::string> names(18, "steel_girder");
    names.front() = "coins";
    return names;
}

std::vector<amount> sample_counts()
{
    // One large count, then 99 down to 70, makes 31 counts, more than enough for the 18 sample
    // names.
    std::vector<amount> counts{100'000};
    for (amount count = 99; count >= 70; --count)
        counts.push_back(count);
    return counts;
}

} // namespace

city_day::city_day() : gift_strip_dialog(rebuild_period) {}

void city_day::on_init_dialog()
{
    // Both optionals hold a value from here on. The cell callbacks dereference them unchecked, so
    // this must come before the strip is loaded.
    gift_names = gift_names.value_or(sample_names());
    gift_counts = gift_counts.value_or(sample_counts());
    load_strip("city_day_dialog",
        cells_from(
            "city_day_cell", [this] { return count_of(*gift_names); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));
    spinboard().update_content();
}

void city_day::fill_cell(int index, const widget& cell)
{
    // The counts may be fewer than the names; a cell without one keeps the caption of its layout.
    if (const amount* count = element_at(*gift_counts, index))
        cell.child("count_label").set_caption("x" + framework().formats().format_digit_compact(*count));

    const std::string& type_name = m_created_gifts.emplace_back(gift_names->at(index));
    const widget image = cell.child("cell_image").set_tag(award_widget_tag(index));
    if (const object_info* info = find_reward_info(type_name))
        image.set_texture_name(generate_texture_name_by_info(*info));
    else
        report_unknown_gift(type_name);
}

} // namespace city
