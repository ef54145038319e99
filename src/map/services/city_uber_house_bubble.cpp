/*
 * Fills the bubble of a collection house and sends the commands behind its buttons. set_content
 * reads the house once, settles whether it gathers population or coins, and passes that on through
 * m_kind and m_level to the panel methods. The rule's verdict is kept in m_verdict, which
 * notify_callback later compares with a fresh one to decide on a rebuild. The placed widgets
 * gather in m_placed for the case that the popup has to be shortened.
 */
#include "map/services/city_uber_house_bubble.h"

#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/map/uber_buildings.h"
#include "engine/platform/formats.h"
#include "map/services/popup_shortening.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::array<double, city_uber_house_bubble::max_bonus_level> standard_percents = {70, 80, 90, 100, 110};

std::string bucks_coins(amount value)
{
    return framework().formats().format_digit_bucks_coins(value);
}

/// Fills the label's own laid-out text.
void fill_template(const widget& label, std::initializer_list<template_field> fields)
{
    // The caption serves as the template and is overwritten by the result, so the placeholders are
    // gone after one filling and new values need freshly loaded content.
    label.set_caption(replace_fields(label.caption(), fields));
}

} // namespace

std::array<double, city_uber_house_bubble::max_bonus_level> city_uber_house_bubble::level_percents(
    const std::vector<double>& effects)
{
    // Anything but exactly five values, an empty list included, falls back to the standard row, so
    // callers can index by level - 1.
    if (effects.size() != max_bonus_level)
        return standard_percents;
    std::array<double, max_bonus_level> own{};
    std::ranges::copy(effects, own.begin());
    return own;
}

void city_uber_house_bubble::set_content()
{
    load_content(name);
    const game_object* house = get_object();
    if (!house)
        return;
    const uber_house_info& info = house_info(*house);
    m_level = info.bonus_level;

    const widget caption = child("caption");
    fill_template(caption, {{"name", house->info().description}, {"value1", m_level}, {"value2", max_bonus_level}});
    m_placed.push_back(caption);

    // A house without pick parameters gathers coins, as one whose first parameter is not "house".
    const bool is_population = is_population_house(info);
    // Also forms part of widget names below, such as "description_population" or "coins_icon", so
    // the layout has to use the same two words.
    m_kind = is_population ? "population" : "coins";
    fill_upper_panel(level_percents(is_population ? info.pick_effects : info.clean_effects));
    fill_lower_panel();
    // Comes after both panels because it may shorten the popup, which needs m_placed complete.
    fill_upgrade_button(*house);

    const vorn_action_params info_params = create_action_params();
    child("info_button").set_action([this, info_params] { use_action(action_show_uber_house_info, info_params); });
}

void city_uber_house_bubble::fill_upper_panel(const std::array<double, max_bonus_level>& percents)
{
    const widget panel = child("background_top");
    // A level outside one to five marks no level.
    const bool has_level = m_level >= 1 && m_level <= max_bonus_level;
    const widget description = panel.find_child("description_" + m_kind);
    // Level 3 with the standard row reads percents[2] and shows 90. A level of 0 or 6 shows 0, and
    // the check keeps the index inside the array.
    fill_template(description, {{"value", has_level ? percents[m_level - 1] : 0}});
    description.show();
    for (int i = 1; i <= max_bonus_level; ++i) {
        const widget item = panel.find_child(fmt::format("nds_item_{}", i));
        item.find_child(fmt::format("nds_item_select_{}", i)).set_visible(i == m_level);
        fill_template(item.find_child(fmt::format("nds_item_caption_{}", i)), {{"value", i}});
        fill_template(item.find_child(fmt::format("nds_item_percent_{}", i)), {{"value", percents[i - 1]}});
    }
    m_placed.push_back(panel);
}

void city_uber_house_bubble::fill_lower_panel()
{
    const widget panel = child("background_bottom");
    // The collection is offered where its command would take it; a population house that the city has no room for
    // shows the limit.
    const uber_house_resources waiting = resources(*get_object());
    // Asked before the branches, so that m_verdict is current for notify_callback even when
    // nothing is waiting. The house is dereferenced unchecked here; set_content has already made
    // sure that it exists.
    m_verdict = ask_gathering(*get_object());
    if (waiting.main_resource > 0) {
        if (m_verdict.is_at_limit) {
            panel.find_child("description_limit_population").show();
        } else {
            const widget active = panel.find_child("active_bottom").show();
            active.find_child(m_kind + "_icon").show();
            const widget background = active.find_child("progress_bg");
            background.find_child("progress_bar")
                .set_range(0, static_cast<double>(waiting.main_resource_limit))
                .set_pos(static_cast<double>(waiting.main_resource));
            fill_template(background.find_child("progress_label"),
                {{"value1", bucks_coins(waiting.main_resource)}, {"value2", bucks_coins(waiting.main_resource_limit)}});
            const widget collect_button = active.find_child("collect_button");
            // A refusal for a reason other than the limit still shows the amount, but with a
            // disabled button that has no action.
            collect_button.set_disabled(!m_verdict.passes);
            if (m_verdict.passes)
                collect_button.set_action([this] { collect(); });
        }
    } else if (waiting.main_resource_limit == 0) {
        panel.find_child("description_no_buildings_" + m_kind).show();
    } else {
        panel.find_child("description_no_" + m_kind).show();
    }
    m_placed.push_back(panel);
}

city_uber_house_bubble::gathering_verdict city_uber_house_bubble::ask_gathering(const game_object& house)
{
    const rule_verdict gathering = ask_gather(house);
    return {gathering.passes, gathering.is_refused_as(refusal_kind::limit_reached)};
}

void city_uber_house_bubble::notify_callback(const notification& event)
{
    const game_object* house = get_object();
    // Country changes that leave the verdict alone cause no rebuild. If it turns from passing to
    // refused at the limit, the bubble is shown anew with the limit text.
    if (event.is(events::country_state_changed) && house && ask_gathering(*house) != m_verdict)
        show_anew();
}

void city_uber_house_bubble::fill_upgrade_button(const game_object& house)
{
    const widget button = child("upgrade_button");
    button.set_action([this] {
        // Built at the tap, unlike the info button's parameters, which are fixed when the bubble
        // is filled.
        vorn_action_params params = create_action_params();
        params.str_value = "apply";
        use_action(action_show_metro_style, params);
    });
    if (!buildsite_produce(house)) {
        button.hide();
        shorten_popup(view(), button, m_placed);
    }
}

void city_uber_house_bubble::collect() const
{
    // Looked up again because the house may be gone by the time of the tap.
    const game_object* house = get_object();
    if (!house)
        return;
    vorn_action_params params = create_action_params();
    params.do_not_reset_selected_object = true;
    // The two commands take the buildings differently: the population one as a joined string of
    // ids, the coin one as a list.
    if (m_kind == "population") {
        params.str_value = joined_ids(objects_list(*house));
        use_action(action_multi_pick, params);
    } else {
        params.affect_items = objects_list(*house);
        use_action(action_multi_clean, params);
    }
}

} // namespace city
