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
    m_button = button.set_action(on_pressed);
    update();
    return true;
}

void craft_button::update() const
{
    if (!m_button || !craft_manager::get_warehouse_object())
        return;
    const shed_fill fill = m_hub.get_shed_fill();
    const widget usual = m_button.child("progress_usual").set_visible(!fill.is_full());
    const widget full = m_button.child("progress_full").set_visible(fill.is_full());
    const widget& variant = fill.is_full() ? full : usual;
    fill.show(variant.child("progress"), variant.child("progress_caption"));
}

void craft_button::set_active(bool is_active) const
{
    if (!m_button)
        return;
    const widget grayscaled = m_button.child("grayscaled").set_visible(!is_active);
    m_button.child("content").set_parent(is_active ? m_button.child("holder") : grayscaled);
}

void craft_button::on_pressed()
{
    if (game_object* shed = craft_manager::get_warehouse_object())
        craft_warehouse_page::open(*shed);
}

} // namespace city::craft
