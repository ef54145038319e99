/*
 * Fills the chest window from the parameters it was opened with, and on a tap of its button runs
 * the callback once and closes.
 */
#include "competitions/event_pages/mine_chest_dlg.h"

#include "core/ui_utils.h"
#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city::competitions {

void mine_chest_dlg::on_init_dialog()
{
    load_content(mine_chest_dlg_name);
    host().center_dialog();
    child("chest_image").set_image_name(ui_utils::get_texture_name(chest_name));
    const object_info* content = find_info(item_name);
    // An item name without object info still gives a usable window: the picture path is empty and
    // the caption shows the raw name.
    ui_utils::set_picture(child("item_image"), content ? content->shop_image_path : "");
    child("item_name_label").set_caption(content ? content->description : item_name);
    child("item_count_label").set_caption(fmt::format("x{}", item_count));
    child("open_button").set_action([this] { open_chest(); });
}

void mine_chest_dlg::open_chest()
{
    // Once: the window ends with the tap.
    if (const callback open = std::exchange(on_open_chest_callback, nullptr))
        open();
    close();
}

} // namespace city::competitions
