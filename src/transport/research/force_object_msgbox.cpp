/*
 * Asks the player to confirm a speed-up at a shown price and leaves the work to the opener's
 * callback. show_research_force_box fills in the parameters, on_init_dialog shows them, and the
 * force button asks for the price again before it runs the callback. force_cost holds the price
 * last shown, so a rise costs the player another press.
 */
#include "transport/research/force_object_msgbox.h"

#include "engine/model/object_info.h"
#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/info_plate.h"
#include "support/text.h"
#include "transport/research/research_texts.h"

namespace city::transport {
namespace {

/// The frame without its buttons.
constexpr int plain_frame = 1;

} // namespace

void force_object_msgbox::on_init_dialog()
{
    host().set_theme_flags(plain_frame).set_bevel_type(lumo_bevel_type_none);
    bind_action("on_force_btn_action", [this] { on_force_btn_action(); });
    bind_action("on_close_button_action", [this] { close(); });
    load_content(force_object_msgbox_name);
    if (!m_object_info)
        return;

    info_plate_widget(child("info_plate")).set_object_name(m_object_info->type_name).layout_controls();
    child("object_name_label").set_caption(object_name ? *object_name : m_object_info->description);
    // The label's loaded caption is the pattern for the price. It is saved before show_price
    // overwrites it, because a later price is formatted from it again.
    m_price_template = child("force_label").caption();
    show_price();
}

void force_object_msgbox::show_price() const
{
    child("force_label").set_caption(format_checked(m_price_template, {force_cost}));
}

void force_object_msgbox::on_force_btn_action()
{
    // With 10 shown and 12 asked now, the label changes to 12 and nothing is forced; the next
    // press goes through if the price is still 12 or less. Without price_now the shown price
    // counts as current.
    if (const amount now = price_now ? price_now() : force_cost; now > force_cost) {
        force_cost = now;
        return show_price();
    }
    // The callback first: it may look at the box's opener, which the box does not outlive.
    const callback on_force = force_callback;
    call_if_set(on_force);
    close();
}

void show_research_force_box(const object_info& contract, std::string_view research_name, int need_level,
    std::function<amount()> price_now, callback on_force)
{
    // Asked before the function is moved into the parameters below, after which it could no longer
    // be relied on here.
    const amount price = price_now();
    const int next_level = contract.facet<vehicle_contract_info>().next_contract_level;
    show_dialog(force_object_msgbox_name,
        force_object_msgbox_params{.m_object_info = &contract,
            .object_name = fmt::format("{} {}", research_name, level_text(next_level, need_level)),
            .force_cost = price,
            .price_now = std::move(price_now),
            .force_callback = std::move(on_force)});
}

} // namespace city::transport
