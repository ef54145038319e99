/*
 * Turns the widths of marker widgets into a dialog's frame offsets: a marker 30 wide gives 30, and
 * an absent one leaves its field unset, which differs from 0.
 */
#include "engine/ui/layout_markers.h"

#include "engine/ui/dialog.h"

namespace city {

std::optional<double> marker_width(const widget& root, std::string_view tag)
{
    const widget marker = root.find_child(tag);
    return marker ? std::optional(marker.rect().width) : std::nullopt;
}

dialog_init_arg tab_frame_markers(const widget& root)
{
    return {
        .title_args_bevel_offset = marker_width(root, "title_args_bevel_offset"),
        .custom_offset_right = marker_width(root, "custom_offset_right"),
        .tab_shift = marker_width(root, "tab_shift"),
    };
}

} // namespace city
