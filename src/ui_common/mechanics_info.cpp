/*
 * Opens the step windows from the list of strings that the object factory keeps for a tag. One
 * function reads pictures, title key and caption keys from that list; the other takes only
 * pictures from it and the texts from its options. Both check the length before they index, and
 * return an empty window if the list does not fit.
 */
#include "ui_common/mechanics_info.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "ui_common/info_dlg_params.h"

namespace city {
namespace {

constexpr std::size_t entries_for(std::size_t step_count)
{
    // One picture and one caption for each step, and a single title: 7 entries for three steps, 9
    // for four.
    return 2 * step_count + 1;
}

std::optional<std::size_t> count_steps(info_steps wanted, std::size_t entries)
{
    // By length, only exactly 7 or 9 entries are accepted. A fixed count also accepts a longer
    // list, so 8 entries serve for three steps but not for four or by length.
    const bool by_length = wanted == info_steps::by_length;
    const std::size_t count = wanted == info_steps::four || (by_length && entries == entries_for(4)) ? 4 : 3;
    const bool fits = by_length ? entries == entries_for(count) : entries >= entries_for(count);
    return fits ? std::optional(count) : std::nullopt;
}

} // namespace

window show_mechanics_info(std::string_view tag, const mechanics_info_options& options)
{
    const auto entries = framework().object_factory().get_mechanics_info_images(tag);
    const auto count = count_steps(options.steps, entries.size());
    if (!count)
        return {};

    // With three steps, entries 0 to 2 are the pictures, entry 3 is the title and entries 4 to 6
    // are the captions.
    info_dlg_params params{
        .m_title = tr(entries[*count], options.default_title), .m_indicator_type = indicator_type_orange};
    for (std::size_t step = 0; step < *count; ++step)
        params.m_vector_plates.push_back(
            {entries[*count + 1 + step], std::string(options.default_captions[step]), entries[step]});

    const window info = create_dialog(*count == 4 ? info_dlg_4_cells : info_dlg_3_cells, std::move(params));
    // The theme must be set between creating the window and running it.
    if (options.theme)
        info.set_theme_type(*options.theme);
    return info.do_modal();
}

window show_mechanics_info_plates(std::string_view tag, const mechanics_info_plates& options)
{
    const auto images = framework().object_factory().get_mechanics_info_images(tag);
    std::size_t required = 0;
    for (const mechanics_info_plate& plate : options.plates)
        required = std::max(required, plate.image_index + 1);
    // The caller's minimum can raise the requirement but not lower it, because the second test
    // protects the indexing below. If the highest index is 2, at least 3 images are needed
    // whatever the option says.
    if (images.size() < options.required_images.value_or(required) || images.size() < required)
        return {};
    info_dlg_params params{
        .m_title = tr(options.title_key, options.default_title), .m_indicator_type = indicator_type_orange};
    for (const mechanics_info_plate& plate : options.plates)
        params.m_vector_plates.push_back(
            {std::string(plate.caption_key), std::string(plate.default_caption), images[plate.image_index]});
    // Only exactly four plates select the window of four cells.
    const bool is_four = options.plates.size() == 4;
    return create_dialog(is_four ? info_dlg_4_cells : info_dlg_3_cells, std::move(params)).do_modal();
}

} // namespace city
