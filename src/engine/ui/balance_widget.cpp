#include "engine/ui/balance_widget.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"
#include "engine/ui/layouts.h"
#include "engine/ui/widget_control.h"

namespace city {
namespace {

constexpr double standard_counter_width = 120;
constexpr std::string_view coins_tag = "balance_coins";
constexpr std::string_view gold_tag = "balance_gold";

struct balance_control final : widget_control {
    balance_composition composition = balance_composition::coins_and_gold;
    bool uses_standard_size = false;

    void configure(json_view) override
    {
        for (const std::string_view tag : {coins_tag, gold_tag})
            framework().json_ui_manager().create_widget(owner(), "lumo_label").set_tag(tag);
        balance_widget(owner()).update_coins(game().coins).update_bucks(game().gold).layout_controls();
    }

    void lay_out() const
    {
        const bool has_both = composition == balance_composition::coins_and_gold;
        const rectangle room = owner().rect();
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
    return change_control<balance_control>(*this, [=](balance_control& balance) { balance.composition = composition; });
}

balance_widget::self balance_widget::set_use_standart_size(bool use) const
{
    return change_control<balance_control>(*this, [=](balance_control& balance) { balance.uses_standard_size = use; });
}

balance_widget::self balance_widget::layout_controls() const
{
    return change_control<balance_control>(*this, &balance_control::lay_out);
}

balance_widget::self balance_widget::update_coins(amount coins) const
{
    child(coins_tag).set_caption(framework().formats().format_digit_grouping(coins));
    return *this;
}

balance_widget::self balance_widget::update_bucks(amount gold) const
{
    child(gold_tag).set_caption(framework().formats().format_digit_grouping(gold));
    return *this;
}

void register_balance_widget(layout_manager& layouts)
{
    layouts.add_widget_type<balance_control>("city_balance_widget");
}

} // namespace city
