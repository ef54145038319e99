/*
 * Builds and runs the rewards tab of an expedition: a strip of reward steps, a score area or a
 * locker text in its place, and a button that invests the event currency. init_rewards_page()
 * resolves the event once into members such as m_exchange, m_reward_quests and m_user_state, and
 * the later methods work from these. update() reads the clan's points and rebuilds the ladder, so
 * it has to run before the score area and the button are refreshed, as both use its results. An
 * investment goes out as a command whose callbacks repeat that refresh, and the timer switches the
 * score area to its expired form.
 */
#include "clans_competitions/expedition/clans_expedition_rewards_page.h"

#include "clans_competitions/expedition/clans_expedition_event.h"
#include "competitions/commands/exchange_points_cmd.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/clans_competitions/clans_expedition.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/drop.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/emblem_service.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view page_name = "clans_expedition_rewards_page";

constexpr prefixed_error log_error{"[clans_expedition_rewards_page] "};

// The message is formatted first and then handed over as an argument, so braces inside a type name
// cannot be taken for placeholders.
template <class... Args>
void log_info(fmt::format_string<Args...> format, Args&&... args)
{
    conlog("[clans_expedition_rewards_page] {}", fmt::format(format, std::forward<Args>(args)...));
}

// The result is null when there is no manager, so callers test it before they read from it.
competitions::competition_slot expedition_data(vorn_quest_id competition_id)
{
    const auto* manager = framework().find_component<competitions::competition_scripting_manager>();
    return manager ? manager->get_clans_expedition_data(competition_id) : nullptr;
}

std::string digits(double value)
{
    return framework().formats().format_digit_grouping(static_cast<amount>(value));
}

/// Points needed: the limit of the last goal that has one.
double points_needed(const vorn_quest& quest)
{
    // A later limit overwrites an earlier one: goals with the limits 10, none and 30 give 30. A
    // quest without limits gives 0.
    double needed = 0;
    for (const vorn_quest_goal& goal : quest.goals)
        if (goal.limit)
            needed = static_cast<double>(*goal.limit);
    return needed;
}

} // namespace

// The strip gets its settings here and its ladder later, in update(). Both lambdas capture this,
// so the page has to stay at its address while the strip can call them. They read the members at
// the time of the call, which is why m_update_callback may still be unset here.
clans_expedition_rewards_page::clans_expedition_rewards_page(clans_expedition_page_host& host)
    : m_host(host), m_strip({.page_name = std::string(page_name),
                                .cell_layout = "clans_expedition_rewards_page_cell",
                                .points_label = "reward_points_label",
                                .progress_icon = "reward_progress",
                                .ahead_shows_completed = true,
                                .offers_ready_quests = true,
                                .scrolls_unreached = false,
                                .groups_points_label = true,
                                .shows_zero_points = true,
                                .disables_dialog_in_flight = true,
                                .info_updates_counter = false,
                                .take_log = {.click_channel = "neighborhood",
                                    .refusals_are_errors = false,
                                    .no_quest = "no quest",
                                    .not_completed = "the quest could not be completed"},
                                .decorate_cell =
                                    [this](const widget& cell, int /*position*/) {
                                        // Without a neighborhood the reward buttons are inactive.
                                        // This needs m_user_state and m_exchange to be set before
                                        // update() fills the strip.
                                        cell.child("button_reward").set_active(m_user_state != not_neighborhood);
                                        cell.child("old_coin").set_texture_name(get_currency_icon());
                                    }},
                        [this] { call_if_set(m_update_callback); })
{
}

widget clans_expedition_rewards_page::init_rewards_page(
    std::string_view tag, vorn_quest_id event_id, callback update_callback)
{
    m_update_callback = std::move(update_callback);
    m_event_id = event_id;
    const widget parent = m_host.page_parent();
    m_page = parent.create_child(rectangle{0, 0, parent.rect().width, parent.rect().height});
    m_page.load_content("clans_expedition_rewards_page");
    m_page.set_tag(tag);

    // When either check below ends the method on a first call, m_exchange stays null and the quest
    // list empty, so get_not_taken_rewards() then gives 0.
    auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!neighborhoods) {
        log_error("error: invalid neighborhood_manager ");
        return m_page;
    }
    const auto event = find_clans_expedition_event(event_id, "[clans_expedition_rewards_page]");
    if (!event)
        return m_page;
    m_exchange = event->exchange;
    m_new_members_queue_min_remaining_time = event->new_members_queue_min_remaining_time;
    // Set before the lookups below, since has_expedition_data(), shows_owner_in_top() and
    // current_points() find their data by this id.
    m_competition_id = event->competition_id;
    // The competition's own data comes first. Without it the steps come from the first league item
    // of the group's config, so the ladder can still be shown. With neither, the list keeps what
    // it had.
    if (const auto data = expedition_data(m_competition_id))
        m_reward_quests = data->progress_quests;
    else if (const auto* config = get_group_competition_config();
             config && !config->competition_league_item_list.empty())
        m_reward_quests = config->competition_league_item_list.front().find_progress_quests();

    // Both flags are taken at this moment. The timer can still set the expired one, but the join
    // flag is not worked out again, nor is the user state below.
    m_expired_state = get_quest_remaining_time() <= 0;
    m_allow_join_state = get_join_remaining_time() > 0;
    if (!neighborhoods->has_own_neighborhood())
        m_user_state = not_neighborhood;
    else
        m_user_state = has_expedition_data() && shows_owner_in_top() ? active_neighborhood : inactive_neighborhood;

    // The order matters: update() sets m_congratulations_state, which init_score_container()
    // reads, and m_user_points, which init_button() needs to decide whether investing is allowed.
    update();
    init_score_container();
    init_button();
    clans_expedition_rewards_update();
    return m_page;
}

bool clans_expedition_rewards_page::has_expedition_data() const
{
    return expedition_data(m_competition_id) != nullptr;
}

bool clans_expedition_rewards_page::shows_owner_in_top() const
{
    const auto data = expedition_data(m_competition_id);
    return data && data->show_owner_in_top;
}

// The points are the clan's rating in the competition, not the player's own, and 0 while there is
// no data.
double clans_expedition_rewards_page::current_points() const
{
    const auto data = expedition_data(m_competition_id);
    return data ? static_cast<double>(data->owner.group_rating) : 0;
}

std::int64_t clans_expedition_rewards_page::get_quest_remaining_time() const
{
    // A quest that is not found counts as one with no time left, so the page treats it as expired.
    // With an end at 5000 and a server time of 4400 the result is 600 seconds.
    const vorn_quest* quest = framework().quests_processor().get_quest_by(m_event_id);
    return quest ? quest->end_date_time - game().get_server_time_sec() : 0;
}

std::int64_t clans_expedition_rewards_page::get_join_remaining_time() const
{
    const vorn_quest* quest = framework().quests_processor().get_quest_by(m_event_id);
    if (!quest || !m_new_members_queue_min_remaining_time)
        return 0;
    // The setting is in milliseconds, the other two in seconds. An end at 10000 and a setting of
    // 3600000 close the joining at 6400, so at server time 6000 there are 400 seconds left. A
    // result of 0 or less means that joining is over.
    return quest->end_date_time - *m_new_members_queue_min_remaining_time / ms_per_second -
        game().get_server_time_sec();
}

std::string clans_expedition_rewards_page::get_string_with_room(std::string_view key, std::string_view fallback) const
{
    // A text kept for the current room wins over the general one: in room 5 the key gets the
    // ending "_5", and the plain key with its fallback is used when that gives nothing.
    const std::string own = tr(fmt::format("{}_{}", key, game().room_id), "");
    return own.empty() ? tr(key, fallback) : own;
}

std::string clans_expedition_rewards_page::get_currency_icon() const
{
    return clans_competitions::get_currency_icon(m_exchange, "[clans_expedition_rewards_page]");
}

// The ladder.

std::shared_ptr<competitions::rank_ladder> clans_expedition_rewards_page::fill_reward_vector() const
{
    // The ladder stops at the first quest whose reward cannot be shown, rather than skipping it,
    // so the steps remain an unbroken run from the start. With five quests of which the third has
    // no rolls, the ladder has two steps. The first item of the first roll stands for the whole
    // reward. The steps keep plain pointers to the quest and the object info and do not own them.
    auto ladder = std::make_shared<competitions::rank_ladder>();
    for (const vorn_quest* quest : m_reward_quests) {
        const drop_rolls& rolls = quest->rewards.get_drop_action_rolls("complete");
        if (rolls.empty()) {
            log_info("fill_reward_vector() rolls is empty");
            break;
        }
        const auto& items = rolls.front().items;
        if (items.empty()) {
            log_info("fill_reward_vector() items is empty");
            break;
        }
        const vorn_reward_item& item = items.front();
        if (item.type_name.empty()) {
            log_info("fill_reward_vector() type_name is empty");
            break;
        }
        const object_info* info = framework().object_factory().get_object_info_by_type_name(item.type_name);
        if (!info) {
            log_info("fill_reward_vector() object_info is empty for type_name {}", item.type_name);
            break;
        }
        ladder->push_back({
            .achieve_points_value = points_needed(*quest),
            .taken = quest->completed,
            .type_name = item.type_name,
            .min_quantity = item.min_quantity,
            .description = info->description,
            .image_name = info->shop_image_path,
            .info = info,
            .quest = quest,
        });
    }
    return ladder;
}

void clans_expedition_rewards_page::update()
{
    // The points are read once and shared, so the strip and the later check of the button work
    // with the same number. The position is compared with the step count last, after the strip has
    // received the new ladder.
    m_user_points = current_points();
    m_strip.set_ladder(fill_reward_vector(), m_user_points);
    m_strip.fill(list_widget(m_host.page_parent().child("spinboard")), m_page, true);
    m_congratulations_state = user_reward_pos() == step_count();
}

// The score area and the invest button.

void clans_expedition_rewards_page::init_score_container()
{
    // Both areas have to exist before the final call, which fills their labels and shows one of
    // them.
    m_score_area = m_page.child("score_container").create_child("clans_expedition_rewards_page_bottom");
    build_emblem();
    m_locker_area = m_page.child("info_container").create_child("clans_expedition_rewards_page_bottom_locker");
    check_and_update_score_container();
}

void clans_expedition_rewards_page::build_emblem() const
{
    // The icon is shown only once the neighborhood, its id, the widget and the emblem model are
    // all there; otherwise it stays as the layout left it.
    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!neighborhoods || !neighborhoods->has_own_neighborhood())
        return;
    const neighborhood::neighborhood_info own = neighborhoods->get_own_neighborhood();
    const widget icon = m_score_area.find_child("clan_exp_info_icon");
    auto* emblems = neighborhood::emblem_model();
    if (own.id.empty() || !icon || !emblems)
        return;
    icon.show();
    emblems->build_widget(icon, own.emblem);
}

void clans_expedition_rewards_page::check_and_update_score_container()
{
    // The invitation to invest and the closing text exclude each other. Reaching the last step has
    // the same effect here as running out of time.
    const bool finished = m_congratulations_state || m_expired_state;
    m_score_area.child("clan_exp_info_label").set_visible(!finished);
    m_score_area.child("congratulation_label").set_visible(finished);
    m_score_area.child("clan_exp_info_item").hide();
    if (m_score_area && m_locker_area) {
        m_score_area.set_visible(m_user_state == active_neighborhood);
        m_locker_area.set_visible(m_user_state != active_neighborhood);
    }

    // The first matching case wins, so an inactive neighborhood gets its text whether or not
    // joining is still open. For a player without a neighborhood the join flag decides between the
    // last two. An active member can reach these as well, but for that state the locker area is
    // hidden.
    std::string locker;
    if (!has_expedition_data() && m_user_state == active_neighborhood)
        locker = tr("*CityClansExpeditionBeginSoon", "Expedition will start soon");
    else if (m_user_state == inactive_neighborhood)
        locker = get_string_with_room("*CityClansExpeditionMechLockerInfo",
            "At the moment you can not help the state in the accumulation of old coins. Wait for the next contest!");
    else if (!m_allow_join_state)
        locker = get_string_with_room(
            "*CityClansExpeditionJoinTimeExpired", "To participate in the expedition, join the state");
    else
        locker = get_string_with_room(
            "*CityClansExpeditionMechFullLockerInfo", "To participate in the expedition, join the state");
    m_locker_area.child("clan_exp_info_label").set_caption(locker);
    m_score_area.child("clan_exp_info_label")
        .set_caption(get_string_with_room(
            "*CityClansExpeditionMechInfo", "Invest ancient coins with the whole state and get prizes for it!"));
    // The layout's own caption stays when the ladder was finished in time. Once the expedition has
    // expired this text replaces it, even if all steps were reached.
    if (m_expired_state)
        m_score_area.child("congratulation_label")
            .set_caption(tr("*CityClansExpeditionCompleted", "Expedition completed"));
}

void clans_expedition_rewards_page::init_button()
{
    // Runs at the start and again after an investment, whether it succeeded or failed, so the
    // count, the price and the button follow the new state. A missing m_exchange leaves currency
    // null, and the return below therefore also protects the later uses of m_exchange.
    const object_info* currency =
        m_exchange ? framework().object_factory().get_object_info_by_type_name(m_exchange->exchange_item) : nullptr;
    if (!currency)
        return log_error("object_info does not exist for type_name {}", m_exchange ? m_exchange->exchange_item : "");
    const amount barn_count = game().get_barn_items_count_by_type_name(currency->type_name);
    // A currency without "exchange_points" rewards has no price to show, so the method stops
    // before it gives the button its actions.
    if (check_drop_rolls_all_rewards(currency->get_drop_action_rolls("exchange_points")).empty())
        return log_error("exchange_points not found in drop section");
    const amount drop_quantity = competitions::expedition_investment_cost(*currency, *m_exchange);

    check_total_label_and_button_state();
    const std::string icon = get_currency_icon();
    const std::string caption = replace_fields(tr("*CityClansExpeditionEnclose", "Enclose {custom_icon} {quantity_tb}"),
        {{"quantity_tb", to_text(drop_quantity)}});
    m_page.child("clan_exp_buy_label").set_use_textures(true).set_label_data({icon}, caption);
    m_page.child("total_icon").set_texture_name(icon);
    m_page.child("total_count").set_caption(digits(static_cast<double>(barn_count)));

    const widget button = m_host.page_parent().child("clan_exp_enclose_button");
    button.set_action([this] { invest(); });
    button.set_unactive_action([this] { on_unactive_enclose_button(); });
}

void clans_expedition_rewards_page::check_total_label_and_button_state()
{
    // m_exchange is used without a test, so this may run only after init_button() has found the
    // currency. An empty refusal means that the investment is allowed.
    const object_info* currency = framework().object_factory().get_object_info_by_type_name(m_exchange->exchange_item);
    m_host.page_parent()
        .child("clan_exp_enclose_button")
        .set_active(
            currency && competitions::expedition_investment_refusal(m_user_points, *currency, *m_exchange).empty());
    m_enclose_button_temp_blocked = false;
}

void clans_expedition_rewards_page::invest()
{
    // Checked before anything is blocked, so the button remains usable after the connection
    // returns.
    if (ui_utils::is_internet_connection_lost()) {
        neighborhood_utils::show_internet_connection_lost_tooltip();
        return log_error("[enclose_button] can't exchange points 'cause internet connection was lost");
    }
    const object_info* currency = framework().object_factory().get_object_info_by_type_name(m_exchange->exchange_item);
    if (!currency)
        return;
    // The button is switched off until the answer arrives, so that a second tap cannot send the
    // same investment again. The flag tells on_unactive_enclose_button() that this is a wait and
    // not a lack of coins.
    m_enclose_button_temp_blocked = true;
    m_host.page_parent().child("clan_exp_enclose_button").set_active(false);
    vorn_command command = competitions::create_exchange_points_cmd(
        currency->type_id, competitions::expedition_investment_exchanges(*m_exchange));
    // The callbacks have to be attached before schedule(), as the command is moved away there. On
    // success the quests are processed first, because update() reads their completed state for the
    // ladder. The score area and the button follow, and the window is told last.
    const hosted_module& owner = m_host.page_owner();
    command.append_complete_callback(owner.guard([this] {
        framework().quests_processor().update();
        update();
        check_and_update_score_container();
        init_button();
        call_if_set(m_update_callback);
    }));
    // After a failure the ladder is read again and init_button() releases the button; the score
    // area is left alone and the window is not told.
    command.append_error_callback(owner.guard([this] {
        update();
        init_button();
    }));
    schedule(std::move(command));
}

void clans_expedition_rewards_page::on_unactive_enclose_button() const
{
    // A tap while an investment is under way stays silent, since the advice to find more coins
    // would be misleading then.
    if (m_enclose_button_temp_blocked)
        return;
    framework().dialogs().show_message_box({
        .type = message_box_local_error,
        .dlg_text =
            get_string_with_room("*CityClansExpeditionUnactiveButtonAction", "Find more ancient coins in the mine"),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

int clans_expedition_rewards_page::get_not_taken_rewards() const
{
    // Counts over all reward quests, while the ladder may have stopped earlier, so the result does
    // not depend on step_count().
    return static_cast<int>(std::ranges::count_if(
        m_reward_quests, [](const vorn_quest* quest) { return quest->quest_ready && !quest->completed; }));
}

void clans_expedition_rewards_page::clans_expedition_rewards_update() const
{
    // With nothing waiting the tab gets -1 instead of 0; three waiting rewards give 3.
    const int waiting = get_not_taken_rewards();
    m_host.page_window().set_tab_notification(0, waiting == 0 ? -1 : waiting);
}

void clans_expedition_rewards_page::on_rewards_page_timer(millis, vorn_quest_id)
{
    // The flag lets the change happen once, however often the timer ticks. It is set before the
    // refresh, which reads it to choose the closing text.
    if (get_quest_remaining_time() <= 0 && !m_expired_state) {
        m_expired_state = true;
        check_and_update_score_container();
    }
}

} // namespace city::clans_competitions
