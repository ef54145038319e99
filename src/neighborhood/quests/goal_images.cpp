/*
 * Turns image descriptions into texture widgets, one per parent, and can nest a list of them so
 * that each image becomes the parent of the next. A fixed tag marks the created child, so filling
 * the same parent again updates that child instead of adding another.
 */
#include "neighborhood/quests/goal_images.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/ui/layouts.h"
#include "engine/ui/widget.h"

namespace city::neighborhood::goal_images {
namespace {

constexpr std::string_view image_tag = "defult";

// Both optional fields are dereferenced unchecked, so create_goal_image tests them first. An
// unknown kind or item gives an empty name.
std::string texture_of(const goal_image& image, texture_rule rule, bool ignore_resolution_postfix)
{
    if (*image.t == "standart") {
        if (ignore_resolution_postfix)
            return *image.n;
        return rule == texture_rule::gui_suffix ? *image.n + "_gui" : ui_utils::get_texture_name(*image.n);
    }
    if (*image.t == "item") {
        const object_info* info = find_info(*image.n);
        return info ? info->shop_image_path : "";
    }
    return "";
}

} // namespace

widget create_goal_image(const goal_image& image, widget& parent, texture_rule rule, bool ignore_resolution_postfix)
{
    // Returning the parent lets fill_nested carry on: the next image then goes into the last
    // usable container.
    if (!image.t || !image.n)
        return parent;
    const std::string texture = texture_of(image, rule, ignore_resolution_postfix);
    if (const widget existing = parent.find_child(image_tag)) {
        existing.set_texture_name(texture).show();
        return existing;
    }
    const rectangle size = parent.rect();
    widget created = framework().json_ui_manager().create_widget(
        parent, "vorn_proxy_texture_widget", {0, 0, size.width, size.height});
    if (!created)
        return parent;
    created.set_tag(image_tag).set_texture_name(texture).show();
    return created;
}

void fill_nested(widget& parent, const std::vector<goal_image>& images, texture_rule rule)
{
    if (!parent || images.empty())
        return;
    widget container = parent;
    // Only the first image follows the texture rule; deeper ones use their plain names.
    for (std::size_t index = 0; index < images.size(); ++index)
        container = create_goal_image(images[index], container, rule, index > 0);
}

} // namespace city::neighborhood::goal_images
