/*
 * Shows the player's coins and gold, or an event's own currency, in one widget. The control
 * creates the labels, picture and button for both uses, then hides or places them by composition.
 * A notice of changed state rewrites the coins and gold labels from the game. The handle class
 * reaches the children by tag and changes the control's settings, which are applied when the
 * layout is run again.
 */
#include "engine/ui/balance_widget.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

constexpr double standard_counter_width = 120;
constexpr std::string_view coins_tag = "balance_coins";
constexpr std::string_view gold_tag = "balance_gold";
constexpr std::string_view currency_image_tag = "ancient_coins_image";
constexpr std::string_view currency_tag = "ancient_coins_label";
constexpr std::string_view add_button_tag = "add_button";
constexpr double add_button_size = 40;

struct balance_control final : widget_control {
    balance_composition composition = balance_composition::coins_and_gold;
    bool uses_standard_size = false;
    // Bounds the notice subscription, whose handler captures this control.
    lifetime life;

    void configure(json_view) override
    {
        // The children have to exist before show_money and lay_out, which look them up by tag.
        auto& layouts = framework().json_ui_manager();
        for (const std::string_view tag : {coins_tag, gold_tag, currency_tag})
            layouts.create_widget(owner(), "lumo_label").set_tag(tag);
        layouts.create_widget(owner(), "lumo_image").set_tag(currency_image_tag);
        layouts.create_widget(owner(), "lumo_button").set_tag(add_button_tag);
        show_money();
        lay_out();
        // Whatever changes the money (a take-back, a command run again, an outside change) ends in this notice.
        framework().notify_center().subscribe(life, [this](const notification& event) {
            if (event.is(events::country_state_changed))
                show_money();
        });
    }

    // Writes both labels whatever the composition, so a hidden counter is already up to date when
    // it is shown. The event currency is left alone.
    void show_money() const { balance_widget(owner()).update_coins(game().coins).update_bucks(game().gold); }

    void lay_out() const
    {
        const bool is_currency = composition == balance_composition::ancient_coins;
        // The size is read at this moment and nothing here follows later changes, so a resized
        // widget needs layout_controls again.
        const rectangle room = owner().rect();
        owner().child(currency_image_tag).set_visible(is_currency).set_rect({0, 0, room.height, room.height});
        owner()
            .child(currency_tag)
            .set_visible(is_currency)
            .set_rect({room.height, 0, room.width - room.height - add_button_size, room.height});
        owner()
            .child(add_button_tag)
            .set_visible(is_currency)
            .set_rect({room.width - add_button_size, 0, add_button_size, room.height});
        if (is_currency) {
            // The counters are hidden explicitly, because an earlier layout may have shown them;
            // the calls below this block make them visible again after a change back.
            owner().child(coins_tag).hide();
            owner().child(gold_tag).hide();
            return;
        }
        const bool has_both = composition == balance_composition::coins_and_gold;
        // With a width of 300, two counters get 150 each and a single one gets 300. The standard
        // size gives 120 in either case.
        const double width = uses_standard_size ? standard_counter_width : room.width / (has_both ? 2 : 1);
        owner()
            .child(coins_tag)
            .set_visible(composition != balance_composition::gold)
            .set_rect({0, 0, width, room.height});
        owner()
            .child(gold_tag)
            .set_visible(composition != balance_composition::coins)
            .set_rect({has_both ? width : 0, 0, width, room.height});
    }
};

} // namespace

balance_widget::balance_widget(const widget& candidate)
    : widget(expect_control<balance_control>(candidate, "balance widget"))
{
}

balance_widget::self balance_widget::set_composition(balance_composition composition) const
{
    // Stored without any visible effect, so several settings can be changed before one layout.
    return change_control<balance_control>(*this, [=](balance_control& balance) { balance.composition = composition; });
}

balance_widget::self balance_widget::set_use_standart_size(bool use) const
{
    // The event currency's layout ignores this setting.
    return change_control<balance_control>(*this, [=](balance_control& balance) { balance.uses_standard_size = use; });
}

balance_widget::self balance_widget::layout_controls() const
{
    return change_control<balance_control>(*this, &balance_control::lay_out);
}

balance_widget::self balance_widget::update_coins(amount coins) const
{
    // A value set from outside lasts until the next change of state, when show_money writes the
    // game's own coins over it.
    child(coins_tag).set_caption(framework().formats().format_digit_grouping(coins));
    return *this;
}

balance_widget::self balance_widget::update_bucks(amount gold) const
{
    child(gold_tag).set_caption(framework().formats().format_digit_grouping(gold));
    return *this;
}

balance_widget::self balance_widget::set_ancient_coins_image(std::string_view texture_name) const
{
    child(currency_image_tag).set_image_name(texture_name);
    return *this;
}

balance_widget::self balance_widget::set_ancient_coins_label(amount count) const
{
    // No notice rewrites this label, so the window has to call this again whenever the count
    // changes.
    child(currency_tag).set_caption(framework().formats().format_digit_grouping(count));
    return *this;
}

balance_widget::self balance_widget::set_add_button_callback(callback action) const
{
    child(add_button_tag).set_action(std::move(action));
    return *this;
}

void register_balance_widget(layout_manager& layouts)
{
    layouts.add_widget_type<balance_control>("city_balance_widget");
}

} // namespace city
