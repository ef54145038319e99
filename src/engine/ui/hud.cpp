/*
 * Keeps the counters, the features' buttons and a room's custom top panel widgets up to date, one
 * pass per update call. build has to run first, since it makes the view and finds the top panel
 * that the rest works on. Each update refreshes the captions, then the custom widgets, then the
 * buttons, and places everything last. Features join in through callbacks, so the button list is
 * changed before a removal callback runs.
 */
#include "engine/ui/hud.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/platform/effects.h"
#include "engine/platform/formats.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

constexpr double button_side = 90;
constexpr double gap = 10;

} // namespace

void hud_service::build()
{
    m_view = desktop().create_child("hud");
    m_top_panel = m_view.child("hud_top_panel");
    framework().notify_center().subscribe(m_life, [this](const notification& event) {
        // Only a flag is set here; the next update does the work, so several changes between two
        // updates cost one refresh.
        if (event.is(events::country_state_changed))
            m_custom_refresh = true;
    });
    arrange();
}

void hud_service::update_custom_top_gui()
{
    custom_top_gui* custom = framework().find_component<custom_top_gui>();
    if (!custom || !m_top_panel)
        return;
    const std::pair<int, std::string> place{game().room_id, game().owner_id};
    const widget own_bar = m_top_panel.find_child(hud_tags::experience);
    // The stored place is empty at first and so differs from any real one, which makes the first
    // pass create the widgets. Later passes get here only when the room or its owner changes.
    if (place != m_custom_place) {
        m_custom_place = place;
        m_custom_refresh = false;
        // The hook's answer is inverted: true means that a custom bar exists, so the engine's own
        // is hidden.
        own_bar.set_visible(!custom->create_custom_progress_bar(m_top_panel));
        custom->init_custom_avalble_resource(m_top_panel);
        if (!game().is_own_field())
            custom->destroy_not_friend_custom_resources(m_top_panel);
        return;
    }
    if (!std::exchange(m_custom_refresh, false))
        return;
    own_bar.set_visible(!custom->update_custom_progress_bar(m_top_panel));
    custom->update_custom_resources();
}

void hud_service::add_button(hud_button button)
{
    // Replacing a button runs the old one's on_removed first, and the new one goes to the end of
    // the list, which is also the placing order.
    remove_button(button.tag);
    m_buttons.push_back(std::make_shared<placed_button>(placed_button{std::move(button)}));
}

void hud_service::remove_button(std::string_view tag)
{
    const auto found = std::ranges::find_if(m_buttons, [tag](const auto& each) { return each->source.tag == tag; });
    if (found == m_buttons.end())
        return;
    // This shared pointer keeps the button alive after the erase. The entry is gone before
    // on_removed runs, so that callback may add or remove buttons; is_removed makes an update that
    // is walking its copy of the list skip it.
    const auto removed = *found;
    m_buttons.erase(found);
    removed->is_removed = true;
    removed->view.destroy();
    call_if_set(removed->source.on_removed);
}

void hud_service::shut_down()
{
    // The list is emptied before the callbacks run, so one that calls remove_button finds nothing
    // and on_removed is not called twice.
    for (const auto& button : std::exchange(m_buttons, {}))
        call_if_set(button->source.on_removed);
}

void hud_service::update()
{
    update_counters();
    run_hook("the top panel's custom widgets", [this] { update_custom_top_gui(); });
    // A button's functions may add and remove buttons.
    for (const auto& button : std::vector(m_buttons))
        if (!button->is_removed)
            run_hook(button->source.tag, [&] { update_button(*button); });
    // Placed last, so that buttons created, hidden or resized in this pass are laid out by their
    // present state.
    arrange();
}

void hud_service::update_counters()
{
    const format_service& formats = framework().formats();
    m_top_panel.find_child(hud_tags::coins).set_caption(formats.format_digit_grouping(game().coins));
    m_top_panel.find_child(hud_tags::gold).set_caption(formats.format_digit_grouping(game().gold));
    m_top_panel.find_child(hud_tags::experience).set_caption(to_text(game().level));
    m_top_panel.find_child(hud_tags::population)
        .set_caption(formats.format_digit_grouping(game().get_resource("population")));
}

void hud_service::update_button(placed_button& button) const
{
    const hud_button& source = button.source;
    const bool is_shown = (!source.is_shown || source.is_shown()) && !button.is_removed;
    button.view.set_visible(is_shown);
    if (!is_shown)
        return;

    if (!button.view) {
        button.view = m_view.create_child(rectangle{0, 0, button_side, button_side}).set_tag(source.tag);
        // An empty value equals neither true nor false, so the check below calls set_active once
        // for a new widget. After that it is called only when the value changes, for example from
        // true to false.
        button.is_active.reset();
        if (source.fill)
            source.fill(button.view);
        // A layout that is built straight into the button brings its root's tag.
        button.view.set_tag(source.tag);
    }
    const bool is_active = game().is_own_field();
    if (std::exchange(button.is_active, is_active) != is_active && source.set_active)
        source.set_active(is_active);
    if (source.update)
        source.update(button.view);
}

/// Every turn, as buttons come and go and a test may change the screen.
void hud_service::arrange() const
{
    const vector2 screen = size_of(desktop().rect());
    m_view.set_rect(desktop().client_rect());
    const double panel_bottom = screen.y - m_top_panel.rect().height;
    m_top_panel.set_position({0, panel_bottom});
    const widget storage = m_view.find_child(hud_tags::storage);
    storage.set_position({screen.x - storage.rect().width - gap, gap});

    // These three run on from button to button, and y grows upward. On a screen 1000 wide, a
    // storage 90 wide stands at 900, and toolbar buttons of the same width follow at 800 and 700.
    // A hidden button takes no room.
    double toolbar_x = storage.rect().x;
    double quest_y = panel_bottom;
    double event_y = panel_bottom;
    for (const auto& button : m_buttons) {
        if (!button->view.visible())
            continue;
        const vector2 room = size_of(button->view.rect()) + gap;
        switch (button->source.place) {
        case hud_place::toolbar: button->view.set_position({toolbar_x -= room.x, gap}); break;
        case hud_place::quest_panel: button->view.set_position({gap, quest_y -= room.y}); break;
        case hud_place::event_panel: button->view.set_position({screen.x - room.x, event_y -= room.y}); break;
        }
    }
    // Comes after the loop because it overrides the column positions that the event buttons have
    // just been given.
    arrange_event_row();
}

void hud_service::arrange_event_row() const
{
    std::vector<widget> row;
    std::function<void(const std::vector<widget>&, double)> arrange_row;
    for (const auto& button : m_buttons) {
        if (button->source.place != hud_place::event_panel || !button->view)
            continue;
        row.push_back(button->view);
        // The last button in the list that has a hook decides for the whole row; with none, the
        // column stays as it is.
        if (button->source.arrange_row)
            arrange_row = button->source.arrange_row;
    }
    if (!arrange_row)
        return;
    // The row starts at the left of the upper edge, and the hook moves the buttons along it.
    for (const widget& button : row)
        button.set_position({gap, gap});
    arrange_row(row, gap);
}

void hud_service::update_chat_counter_label() const
{
    game().journal().redraw("the HUD's chat counter",
        [this] { effects().update_chat_counter_label(chat_unread_count ? chat_unread_count() : 0); });
}

void hud_service::update_add_coins_button() const
{
    effects().update_add_coins_button();
}

void hud_service::set_chat_button_online()
{
    m_is_chat_button_online = true;
    // The lambda reads the member when it runs, so it draws the state of that moment.
    game().journal().redraw(
        "the HUD's chat button", [this] { effects().set_chat_button_online(m_is_chat_button_online); });
}

void hud_service::set_chat_button_offline()
{
    m_is_chat_button_online = false;
    game().journal().redraw(
        "the HUD's chat button", [this] { effects().set_chat_button_online(m_is_chat_button_online); });
}

} // namespace city
