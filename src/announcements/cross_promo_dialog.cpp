/*
 * Lists the game's own open offers and keeps each cell in step with its offer's state.
 * update_dialog fetches the offers and has the list build its cells anew, while update_cells only
 * switches existing cells after an acceptance. About once a second refresh renews the countdowns
 * and compares the number of open offers with the list, then rebuilds it or closes the window if
 * that number has changed. The window holds plain pointers to the offers, so they must outlive its
 * use of them.
 */
#include "announcements/cross_promo_dialog.h"

#include "core/gender_utils.h"
#include "core/string_extensions.h"
#include "engine/announcements/cross_promo.h"
#include "engine/engine.h"
#include "engine/platform/browser.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "ui_common/title_fit.h"

namespace city::announcements {
namespace {

constexpr title_fit cross_promo_title_fit{
    .tablet = {.title_x = 47, .title_width = 611},
    .phone = {.title_x = 21, .title_width = 407},
};
constexpr std::string_view loading_image = "quest0";

// The background is included because it carries the same action as the button; leaving it active
// would keep a second way to press.
void set_cell_enabled(const widget& cell, bool enabled)
{
    for (const auto tag : {"cell_button_created", "cell_button_accepted", "cell_bg"})
        cell.child(tag).set_active(enabled);
}

// An empty caption from the manager leaves the text that the layout already has.
void set_caption_unless_empty(const widget& label, std::string_view caption)
{
    if (!caption.empty())
        label.set_caption(caption);
}

} // namespace

std::string offer_text(std::string_view description)
{
    const vorn_gender gender = get_user_gender(framework().networks().get_user_profile());
    return process_description_string(format_string_by_values(description, {{"sex", gender}}));
}

void cross_promo_dialog::on_init_dialog()
{
    // Both functions read m_offers when called, so the list follows whatever update_dialog last
    // put there.
    bind_delegate("offers_table_delegate",
        {
            .get_cell_count = [this] { return static_cast<int>(m_offers.size()); },
            .create_cell = [this](const widget& table, int index,
                               const rectangle& rect) { return create_cell(table, index, rect); },
        });
    load_content(module_name());
    update_dialog();
}

void cross_promo_dialog::on_post_init_dialog()
{
    fit_dialog_title(view(), cross_promo_title_fit);
    if (const cross_promo_manager* manager = get_cross_promo_manager())
        set_caption_unless_empty(find_child("dialog_title_caption"), manager->title_caption);
}

void cross_promo_dialog::end_dialog()
{
    // On every way out, so that the manager never calls into a window that has gone.
    if (cross_promo_manager* manager = get_cross_promo_manager())
        manager->set_update_dialog_callabck({});
}

void cross_promo_dialog::update_dialog()
{
    // Both are emptied before the list is rebuilt: m_timers goes by position, and an old entry
    // would stand for a label of a former cell. Without a manager the list is simply empty.
    m_offers.clear();
    m_timers.clear();
    if (const cross_promo_manager* manager = get_cross_promo_manager())
        m_offers = manager->get_own_not_completed_offers();
    list_widget(child("offers_table")).update_content().scroll_to_top();
}

widget cross_promo_dialog::create_cell(const widget& table, int index, const rectangle& rect)
{
    const cross_promo_manager* manager = get_cross_promo_manager();
    if (!manager || index < 0 || index >= static_cast<int>(m_offers.size()))
        return {};
    const cross_promo_offer& offer = *m_offers[static_cast<std::size_t>(index)];
    const widget cell = table.create_child("cross_promo_cell", rect);

    cell.child("cell_image").set_seady_progress_as_image(loading_image).set_remote_texture(offer.icon_name);
    cell.child("cell_title").set_caption(offer.title);
    cell.child("cell_description").set_caption(offer_text(offer.description));

    const widget timer_image = cell.find_child("cell_timer_image");
    const widget timer_label = cell.find_child("cell_timer_label");
    if (timer_image && timer_label) {
        const double time_left = manager->get_calculated_time_left_for_offer(offer.offer_id);
        if (time_left > 0) {
            timer_image.show();
            timer_label.set_time(time_left);
        }
        // Stored even when no time is shown, because refresh does nothing until there are as many
        // timers as offers.
        m_timers[index] = timer_label;
    }
    set_caption_unless_empty(cell.child("cell_button_created_caption"), manager->button_accept_caption);
    set_caption_unless_empty(cell.child("cell_button_accepted_caption"), manager->button_go_link_caption);
    update_cell(cell, offer);
    return cell;
}

void cross_promo_dialog::update_cell(const widget& cell, const cross_promo_offer& offer)
{
    // Undoes the disabling by on_button_created_action, since this also runs for existing cells
    // once an offer was accepted.
    set_cell_enabled(cell, true);
    const widget background = cell.child("cell_bg");
    if (offer.offer_state == vorn_offer_state_created) {
        const widget button = cell.child("cell_button_created").show();
        cell.child("cell_border_created").show();
        // The reference is to the offer itself, not to a slot of m_offers, so clearing the vector
        // does not invalidate it.
        const auto accept = [this, &offer, cell] { on_button_created_action(offer, cell); };
        button.set_action(accept);
        background.set_action(accept);
    } else if (offer.offer_state == vorn_offer_state_accepted) {
        const widget button = cell.child("cell_button_accepted").show();
        // update_cells can bring an accepted cell here again after its border was destroyed, hence
        // the lookup with find_child.
        cell.find_child("cell_border_created").destroy();
        cell.child("cell_border_accepted").show();
        const auto follow = [this, &offer] { on_button_accepted_action(offer); };
        button.set_action(follow);
        background.set_action(follow);
    }
}

void cross_promo_dialog::update_cells()
{
    const list_widget table(child("offers_table"));
    // Bounded by both counts, which may differ: with 3 cells and 2 offers, only cells 0 and 1 are
    // updated.
    for (int index = 0; index < table.cell_count() && index < static_cast<int>(m_offers.size()); ++index)
        update_cell(table.cell(index), *m_offers[static_cast<std::size_t>(index)]);
}

void cross_promo_dialog::on_button_created_action(const cross_promo_offer& offer, const widget& cell)
{
    cross_promo_manager* manager = get_cross_promo_manager();
    if (!manager)
        return;
    // Disabled before the request, so that a second press does not accept the offer again while
    // the answer is pending.
    set_cell_enabled(cell, false);
    // Set before accept_offer, so that an answer arriving within that call already finds the
    // callback.
    manager->set_update_dialog_callabck(guard([this] { update_cells(); }));
    manager->accept_offer(offer.offer_id);
}

void cross_promo_dialog::on_button_accepted_action(const cross_promo_offer& offer) const
{
    // The state is tested again at the press, because it may have changed since the action was
    // set.
    if (offer.offer_state == vorn_offer_state_accepted)
        open_url(offer.start_link);
}

void cross_promo_dialog::on_timer(millis tick)
{
    // The first tick refreshes at once, as no time is set yet. A refresh at 5000 sets 6000: a tick
    // at 5990 is skipped, one at 6010 refreshes and sets 7010.
    if (m_next_refresh && tick < *m_next_refresh)
        return;
    m_next_refresh = tick + refresh_interval;
    refresh();
}

void cross_promo_dialog::refresh()
{
    const cross_promo_manager* manager = get_cross_promo_manager();
    // With fewer timers than offers, the lookup by index below would insert empty widgets into the
    // map.
    if (!manager || m_offers.empty() || m_timers.size() < m_offers.size())
        return;
    for (std::size_t index = 0; index < m_offers.size(); ++index) {
        const double time_left = manager->get_calculated_time_left_for_offer(m_offers[index]->offer_id);
        // Zero is let through, unlike in create_cell, so that a running countdown ends on 0
        // instead of its last positive value.
        if (time_left >= 0)
            m_timers[static_cast<int>(index)].set_time(time_left);
    }
    // Only the counts are compared. With 3 offers shown, 2 left rebuild the list and 0 left close
    // the window.
    const std::size_t count = manager->get_own_not_completed_offers().size();
    if (count == m_offers.size())
        return;
    if (count == 0)
        return close();
    update_dialog();
}

} // namespace city::announcements
