/*
 * Lists a chest's rewards as a row of cells and, on the way out, sends those whose info has
 * show_in_barn set flying from where they stand. The reward amounts become row entries once, each
 * cell built from an entry is written back into it, and the flight reads its starting places from
 * there. The OK button and the window's own closing meet in one method, which either starts the
 * flight or closes the window itself.
 */
#include "neighborhood/chest_bank/dialogs/chest_bank_success_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "ui_common/reward_info.h"

namespace city::chest_bank {
void chest_bank_success_dlg::on_init_dialog()
{
    // Without rewards the row is not built, so m_spinboard stays empty and on_end_dialog finds
    // nothing to fly and lets the window go.
    if (rewards.empty()) {
        errlog("[chest_bank_success_dlg] error: rewards is nil!");
        return close();
    }
    load_content("chest_bank_success_dlg");
    host().set_theme_flags(theme_flag_close);
    child("chest_image")
        .show()
        .set_ready_progress_as_indicator()
        .set_texture_name(ui_utils::get_device_texture_name(fmt::format("chest_bank_success_icon_{}", chest_level)));
    child("ok_button").set_action([this] { on_button_ok_action(); });
    update();
}

void chest_bank_success_dlg::on_post_init_dialog()
{
    if (!m_flight)
        m_flight = std::make_unique<reward_flight>(*this);
}

void chest_bank_success_dlg::update()
{
    // Money and experience are surrogates, which the plain look-up does not find.
    for (const item_amounts& reward : rewards)
        for (const auto& [type_name, quantity] : reward)
            if (const object_info* info = find_reward_info(type_name))
                m_reward_list.push_back({.type_name = type_name,
                    .text = info->description,
                    .texture_name = info->shop_image_path,
                    .info = info,
                    .min_quantity = quantity});

    m_spinboard = list_widget(child("spinboard"));
    m_spinboard.set_delegate({.get_cell_count = [this] { return static_cast<int>(m_reward_list.size()); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); }});
    // Five rewards show four at a time and keep the arrows; with four or fewer there is nothing to
    // scroll to, so the arrows go.
    if (m_reward_list.size() > most_visible_rewards) {
        m_spinboard.set_visible_count(most_visible_rewards);
    } else {
        const widget container = child("container_for_spinboard");
        container.child("arrow_button_left").hide();
        container.child("arrow_button_right").hide();
    }
    m_spinboard.update_content();
}

widget chest_bank_success_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    if (index < 0 || index >= static_cast<int>(m_reward_list.size()))
        return {};
    reward_entry& entry = m_reward_list[static_cast<std::size_t>(index)];
    const widget cell = list.create_child("chest_bank_success_cell", rect);
    cell.set_rect(rect);
    cell.child("widget_image").set_texture_name(entry.texture_name);
    cell.child("widget_label").set_caption(entry.text);
    cell.child("info_button").set_visible(!is_plain_reward(*entry.info)).set_action([type = entry.type_name] {
        framework().dialogs().show_object_info_msgbox(type);
    });
    if (entry.min_quantity > 0 && !is_built_house(*entry.info))
        cell.child("label_count").set_caption(fmt::format("x{}", entry.min_quantity));
    // The flight takes off from this cell, so a cell built again for the same entry must replace
    // the older one here.
    entry.cell = cell;
    return cell;
}

void chest_bank_success_dlg::on_button_ok_action()
{
    show_barn_update_animation(true, true);
}

bool chest_bank_success_dlg::on_end_dialog()
{
    return !show_barn_update_animation(true, true);
}

// The cell's place on the screen, pushed back inside the row where scrolling has left it over an
// edge. With a row from 100 to 500 and cells 100 wide, a cell at 60 takes off from 100 and one at
// 450 from 400. Either this entry or the first one must have a cell, which the caller checks.
rectangle chest_bank_success_dlg::take_off_place(const reward_entry& entry, const rectangle& list_rect) const
{
    // A cell that was never built, scrolled out of view, takes off from the first one.
    const widget& cell = entry.cell ? entry.cell : m_reward_list.front().cell;
    rectangle place = cell.screen_rect();
    if (place.x < list_rect.x)
        place.x = list_rect.x;
    else if (place.x + place.width >= list_rect.x + list_rect.width)
        place.x = list_rect.x + list_rect.width - place.width;
    return place;
}

bool chest_bank_success_dlg::show_barn_update_animation(bool close_window, bool lock_dialog)
{
    // A second press or close during the flight starts nothing new; the true answer makes
    // on_end_dialog go on holding the window.
    if (m_flight && m_flight->is_running())
        return true;
    if (!m_spinboard)
        return false;
    flying_rewards flying;
    const rectangle list_rect = m_spinboard.screen_rect();
    for (const reward_entry& entry : m_reward_list)
        if (entry.info->show_in_barn) {
            const bool has_cell = entry.cell || m_reward_list.front().cell;
            flying.push_back(has_cell ? flying_reward(entry.type_name, take_off_place(entry, list_rect))
                                      : flying_reward(entry.type_name, widget()));
        }
    // The parameters are set before the start, as the flight is told there to close the window.
    // With no flight object, or when fly returns false, the closing falls to the code below.
    if (m_flight) {
        m_flight->params.close_window = close_window;
        m_flight->params.disable_dialog = lock_dialog;
        if (m_flight->fly(flying))
            return true;
    }
    if (close_window)
        close();
    return false;
}

} // namespace city::chest_bank
