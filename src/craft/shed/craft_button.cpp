/*
 * Fills the shed button on the HUD and keeps its progress display in step with the shed's fill.
 */
#include "craft/shed/craft_button.h"

#include "craft/craft_manager.h"
#include "craft/shed/craft_warehouse_page.h"

namespace city::craft {

bool craft_button::fill(const widget& button)
{
    if (!button || m_button)
        return true;
    // The content covers the button, wherever that stands on the HUD.
    button.create_child("ui_craft_warehouse_button", rectangle{0, 0, button.rect().width, button.rect().height});
    // The button must be stored before the update, which does nothing without it.
    m_button = button.set_action(on_pressed);
    update();
    return true;
}

void craft_button::update() const
{
    if (!m_button || !craft_manager::get_warehouse_object())
        return;
    const widget usual = m_button.find_child("progress_usual");
    const widget full = m_button.find_child("progress_full");
    if (!usual || !full)
        return;
    // The layout has one progress variant for a full shed and one for any other fill; exactly one
    // of them is left visible.
    const storage_fill fill = m_hub.get_shed_fill();
    const widget& variant = fill.is_full() ? full : usual;
    (fill.is_full() ? usual : full).hide();
    fill.show(variant.find_child("progress"), variant.find_child("progress_caption"));
    variant.show();
}

void craft_button::set_active(bool is_active) const
{
    const widget holder = m_button.find_child("holder");
    const widget content = m_button.find_child("content");
    const widget grayscaled = m_button.find_child("grayscaled");
    if (!holder || !content || !grayscaled)
        return;
    grayscaled.set_visible(!is_active);
    // The same content moves between two parents, so its progress display is kept when the button
    // turns grey and back.
    content.set_parent(is_active ? holder : grayscaled);
}

void craft_button::on_pressed()
{
    if (game_object* shed = craft_manager::get_warehouse_object())
        craft_warehouse_page::open(*shed);
}

} // namespace city::craft
