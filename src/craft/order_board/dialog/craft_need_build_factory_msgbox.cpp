/*
 * Fills the box that names the order and the factory it lacks, using the order index, factory info
 * and material that the opener puts into the parameters before the box is initialised.
 */
#include "craft/order_board/dialog/craft_need_build_factory_msgbox.h"

#include "craft/craft_manager.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "engine/platform/strings.h"
#include "ui_common/boxes/need_build_box.h"

namespace city::craft {

void craft_need_build_factory_msgbox::on_init_dialog()
{
    load_content("need_build_factory_msgbox");
    host().center_dialog().set_theme_flags(theme_flag_close);
    const craft_orders_manager* board = find_board_orders_manager();
    // Without a board the box closes at once, whereas without the order it stays open with the
    // layout's own texts.
    if (!board)
        return close();
    const std::optional<board_order> order = board->get_order(order_index);
    if (!order)
        return;

    // An order's name may hold line breaks for its cell; here it has to run on one line.
    child("label_order_name").set_caption(replace_all(board->get_order_name_by_id(order->name), "\n", " "));
    child("label_to_complete_order_need")
        .set_caption(tr("*CityCraftNeedBuildMsgBoxCommonLabel", "To complete this order you need to build:"));
    if (object_info) {
        child("label_factory_name").set_caption(object_info->description);
        child("reward_image").set_texture_name(object_info->shop_image_path);
        show_building_figures(view(), *object_info);
    }
    child("proceed_button_label").set_caption(tr("*CityCraftNeedBuildMsgBoxButtonLabel", "Show"));
    child("proceed_button").set_action([this] {
        craft_utils::get_craft_manager().goto_produce_factory_by_type_id(material_type_id);
    });
    // The fitting comes last, when the factory's name is already in its label.
    fit_factory_name(view());
}

} // namespace city::craft
