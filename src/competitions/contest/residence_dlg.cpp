/*
 * Runs the residence window, which loads its orders page and its rewards page once and afterwards
 * only shows or hides them. on_init_dialog builds the content, on_post_init_dialog sets the
 * counter and opens the wished tab, and end_dialog lets the pages go. In between, on_timer drives
 * the orders page, the multiplier badge and the check that closes the window. The orders page
 * reports back through a callback, by which on_orders_done brings the stage progress, the rewards
 * page and the tab counter up to date.
 */
#include "competitions/contest/residence_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/contest/orders_info.h"
#include "competitions/contest/residence_progress.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layout_markers.h"
#include "support/text.h"

namespace city::competitions::contest {
namespace {

constexpr millis timer_period = 1000;
constexpr std::string_view orders_page_module = "factories_competition_residence_orders_page";
constexpr std::string_view rewards_page_module = "factories_competition_residence_rewards_page";
constexpr double action_timer_rotation = -7.5;
/// The extra tab argument of the rewards tab.
constexpr int rewards_tab_style = 2;

} // namespace

dialog_init_arg factories_competition_residence_dlg::get_dialog_init_arg()
{
    return tab_frame_markers(view());
}

void factories_competition_residence_dlg::on_init_dialog()
{
    framework().scene_view().on_tools_toolbar_button("cancel_button");
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    load_content(residence_dlg_name);
    host().center_dialog();
    const double tab_width = find_child("tab_width").rect().width;

    const competition_slot slot = competition_scripting().get_factories_competition_data();
    // Without a contest slot the id is 0, and the pages are still loaded with it.
    m_contest_id = slot ? slot->owner.id : 0;
    const object_id residence = residence_object.value_or(0);

    // A page counts as loaded only if both its creation and its init succeed. Otherwise the result
    // is null, which is why the other methods test the two page members before they use them.
    const auto load = [this, residence](std::string_view module, std::string_view tag, callback on_update) {
        std::unique_ptr<event_page> loaded = create_event_page(module);
        event_page_context context{host(), m_contest_id, 0, "", std::move(on_update)};
        if (loaded &&
            !loaded->init(std::move(context),
                {.tag = std::string(tag), .competition_quest_id = m_contest_id, .building = residence}))
            loaded.reset();
        return loaded;
    };
    // The orders page is made first, so its callback may come while m_rewards_page is still null;
    // on_orders_done allows for that.
    m_orders_page = load(orders_page_module, "orders", [this] { on_orders_done(); });
    m_rewards_page = load(rewards_page_module, "rewards", [this] { update_rewards_tab_counter(); });

    // The tab_index values rely on the order of these two calls: the orders are added first and
    // are 0, the rewards second and are 1.
    host().add_tab(tr("*CityFactoriesCompetitionOrders", "Orders"), "orders");
    host().add_tab(tr("*CityFactoriesCompetitionRewards", "Rewards"), "rewards", rewards_tab_style);
    host().set_tab_tag(orders_tab, "orders_tab");
    host().set_tab_tag(rewards_tab, "rewards_tab");
    if (tab_width > 0) {
        host().set_tab_width(orders_tab, tab_width);
        host().set_tab_width(rewards_tab, tab_width);
    }

    if (const game_object* object = framework().game().get_field().get_object_by_id(residence))
        initialize_progress_widget(find_child("progress_widget"), *object);
    find_child("action_timer_label").set_rotation(action_timer_rotation);
}

void factories_competition_residence_dlg::on_post_init_dialog()
{
    update_rewards_tab_counter();
    host().activate_tab(openging_tab_name == "rewards" ? rewards_tab : orders_tab);
    find_child("info_button").set_action([] { info_button_action_callback(); });
}

void factories_competition_residence_dlg::on_orders_done()
{
    // The residence is looked up by its id each time; one that has left the field leaves the
    // progress as it was.
    if (const game_object* object = framework().game().get_field().get_object_by_id(residence_object.value_or(0)))
        initialize_progress_widget(find_child("progress_widget"), *object);
    if (m_rewards_page)
        m_rewards_page->refresh();
    update_rewards_tab_counter();
}

void factories_competition_residence_dlg::update_rewards_tab_counter()
{
    // A page that failed to load and a page without a counter both count as 0, and 0 is handed to
    // the tab as -1. A counter of 3 is passed on unchanged.
    const int count = m_rewards_page ? m_rewards_page->tab_counter().value_or(0) : 0;
    host().set_tab_notification(rewards_tab, count == 0 ? -1 : count);
}

void factories_competition_residence_dlg::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    // Both pages already exist here, so a change of tab shows one and hides the other. A tab name
    // that is neither of the two leaves both as they are.
    const auto set_shown = [](const std::unique_ptr<event_page>& shown, bool is_shown) {
        if (shown && is_shown)
            shown->show();
        else if (shown)
            shown->hide();
    };
    if (page_name == "orders" || page_name == "rewards") {
        set_shown(m_orders_page, page_name == "orders");
        set_shown(m_rewards_page, page_name == "rewards");
    }
}

void factories_competition_residence_dlg::on_timer(millis tick)
{
    // The first tick passes at once because m_next_check is still empty. After a tick handled at
    // 5000, the next one handled is the first at 6000 or later.
    if (m_next_check && tick < *m_next_check)
        return;
    m_next_check = tick + timer_period;
    if (m_orders_page)
        m_orders_page->on_page_timer(tick);
    update_action_badge();

    const game_object* residence = framework().game().get_field().get_object_by_id(residence_object.value_or(0));
    // A missing residence, a contest that is no longer active and a residence that is not working
    // each close the window. The null test stands first because the other two read the object.
    if (!residence || !is_competition_active(facts_of(residence->info()).competition_name) ||
        residence->object_state != object_state_working) {
        conlog("[factories_competition_residence_dlg:on_timer] close dialog");
        close();
    }
}

void factories_competition_residence_dlg::update_action_badge()
{
    // The pointers are compared, not what they point to: another action object refreshes the badge
    // even with the same multiplier. When the action ends the pointer becomes null, which hides
    // the image and stops the countdown below.
    const competition_actions::action_ptr action = competition_scripting().get_active_action(m_contest_id);
    // Until the first change the badge keeps the layout's state.
    if (action != m_last_action) {
        m_last_action = action;
        find_child("action_image").set_visible(action != nullptr);
        if (action)
            find_child("multiply_label")
                .set_caption(replace_fields(
                    tr("*CityCompetitionMultiply", "x{value}"), {{"value", to_text(action->multiply_points)}}));
    }
    // The time left is counted against the server's clock, in seconds: an end_date of 1000 at a
    // server time of 940 shows 60.
    if (m_last_action)
        find_child("action_timer_label")
            .set_time(static_cast<double>(m_last_action->end_date - game().get_server_time_sec()));
}

void factories_competition_residence_dlg::end_dialog()
{
    // Both pages are cleared while their objects still exist, before either is destroyed.
    if (m_orders_page)
        m_orders_page->clear();
    if (m_rewards_page)
        m_rewards_page->clear();
    m_orders_page.reset();
    m_rewards_page.reset();
}

} // namespace city::competitions::contest
