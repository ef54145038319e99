/*
 * Turns awards into filled cells and sends their pictures flying when the window ends. A derived
 * window either hands the delegate to a list or passes its own cells to the filling method. The
 * award's index ties the steps together: it picks the award, tags the picture and is the position
 * of the name given to the flight.
 */
#include "ui_common/gifts/awards_dialog.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/formats.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city {
namespace {

constexpr std::string_view surrogate_names[] = {"exp", "coins", "auto", "gold", "population"};

std::string title_of(const award& shown, const object_info* info)
{
    // Without a usable description the raw award name becomes the title, and the log records it.
    if (info && !info->description.empty())
        return info->description;
    vrblog("dialogs", "the award {} has no description", shown.name);
    return shown.name;
}

} // namespace

int awards_dialog::award_count() const
{
    return count_of(awards());
}

list_delegate awards_dialog::spinboard_delegate()
{
    return {
        .get_cell_count = [this] { return award_count(); },
        .create_cell =
            [this](const widget& list, int index, const rectangle& rect) {
                const widget cell = list.create_child(rect);
                fill_cell_content(cell, index);
                return cell;
            },
    };
}

void awards_dialog::fill_cell_content(const widget& cell, int index)
{
    const award& shown = awards().at(index);
    const object_info* info = find_reward_info(shown.name);
    ui_utils::build_in_place(cell, m_style.layout);
    cell.child(m_style.title_tag).set_caption(title_of(shown, info));

    const widget image = show_award_kind(cell, shown, info);
    if (info)
        set_texture(image, *info, index);
}

/// Shows the part of the cell that suits the award, and gives that part's picture.
widget awards_dialog::show_award_kind(const widget& cell, const award& shown, const object_info* info)
{
    const std::string quantity = framework().formats().format_digit_grouping(shown.value);
    // Surrogates are recognised by name before the info is looked at, so they show their amount
    // even when no info was found for them.
    if (contains(surrogate_names, shown.name)) {
        cell.child("surrogate_info").show().child("surrogate_label").set_caption("+" + quantity);
        return cell.child("surrogate_image");
    }
    // An unknown award shows none of the three parts. The empty widget is not touched later, as
    // the caller sets a texture only when there is info.
    if (!info)
        return {};
    if (is_counted_reward(*info)) {
        cell.child("material_info").show().child("material_label").set_caption("x" + quantity);
        return cell.child("material_image");
    }
    const widget image = cell.child("object_info").show().child("object_image");
    finish_building_cell(cell, *info);
    return image;
}

void awards_dialog::set_texture(const widget& image, const object_info& info, int index)
{
    if (const std::string texture = generate_texture_name_by_info(info); is_image_name(texture))
        image.set_texture_name(texture);
    else
        errlog("the award {} has no picture", info.type_name);
    // The tag is set even if no texture was found, so the index still leads to this widget.
    image.set_tag(award_widget_tag(index));
}

void awards_dialog::bind_share_button()
{
    // Closes directly only when no flight starts. Other ways of ending the window meet the same
    // check in `on_end_dialog`.
    child("share_button").set_action([this] {
        if (!show_barn_update_animation())
            close();
    });
}

bool awards_dialog::show_barn_update_animation()
{
    std::vector<std::string> names;
    for (const award& each : awards())
        names.push_back(each.name);
    // The virtual check comes first, so a window that merely shows awards never starts a flight.
    return hands_out_awards() && m_flight.fly_tagged(names);
}

} // namespace city
