/*
 * Gives the craft windows and objects their shared helpers: access to the manager component, a
 * modal box about a factory that has yet to be built, a search of the field by quest tag, red
 * refusal lines, and small layout and picture aids. Nothing is kept between calls; each answer is
 * worked out afresh from the engine.
 */
#include "craft/craft_utils.h"

#include "core/floating_tooltip.h"
#include "core/ui_utils.h"
#include "craft/craft_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game_object.h"
#include "engine/model/object_info.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"

namespace city::craft::craft_utils {

craft_manager& get_craft_manager()
{
    return framework().component<craft_manager>();
}

void show_need_build_factory_msgbox(
    int order_index, const object_info* needed_factory_object_info, object_type_id material_type_id)
{
    const window box = create_dialog(craft_need_build_factory_msgbox_name,
        craft_need_build_factory_msgbox_params{order_index, needed_factory_object_info, material_type_id});
    // A box that could not be created is only logged, and the caller carries on as if it had been
    // closed.
    if (!box)
        return conlog("[craft] [craft_utils] failed to create show_need_build_factory_msgbox dialog");
    box.do_modal();
}

bool has_object_with_quest_tag(std::string_view quest_tag)
{
    if (quest_tag.empty())
        return false;
    bool found = false;
    // The filter on the type does the whole test, so the callback needs no look at the object:
    // being called at all is the answer.
    field().read_objects_of_types([quest_tag](const object_info& info) { return info.has_quest_tag(quest_tag); },
        [&found](const game_object&) { found = true; });
    return found;
}

void show_refusal_tooltip(std::string_view text)
{
    constexpr neighborhood_utils::tooltip_colors red_on_white{.font = rgba::from_bytes(211, 3, 9), .border = {}};
    const vector2 screen = size_of(desktop().rect());
    neighborhood_utils::show_tooltip(text, screen / 2, red_on_white,
        {.text_box = {screen.x * 2 / 3, screen.y / 10}, .outline_type = surf_font_outline_type::double_});
}

void show_storage_full_tooltip()
{
    show_refusal_tooltip(tr("*CraftStorageFull", "The storage is full"));
}

void center_in(const widget& target, double width)
{
    const rectangle rect = target.rect();
    // Half of the spare width goes to the left: a widget 60 wide in a width of 100 lands at x =
    // 20, and one wider than the width gets a negative x.
    target.set_position({(width - rect.width) / 2, rect.y});
}

std::string shop_image(const object_info& info, std::string_view size)
{
    return ui_utils::get_texture_name(info.shop_image_path + std::string(size));
}

} // namespace city::craft::craft_utils
