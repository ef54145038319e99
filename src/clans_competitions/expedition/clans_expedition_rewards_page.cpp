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

constexpr event_name quests_ready_completed{"quests_provider_id", "quests_ready_completed"};
constexpr double scroll_back_cells = 1.5;

template <class... Args>
void log_error(fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[clans_expedition_rewards_page] {}", fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void log_info(fmt::format_string<Args...> format, Args&&... args)
{
    conlog("[clans_expedition_rewards_page] {}", fmt::format(format, std::forward<Args>(args)...));
}

competitions::competition_slot expedition_data(vorn_quest_id competition_id)
{
    const auto* manager = framework().find_component<competitions::competition_scripting_manager>();
    return manager ? manager->get_clans_expedition_data(competition_id) : nullptr;
}

std::string tablet(std::string_view name)
{
    return ui_utils::get_device_texture_name(name);
}

std::string digits(double value)
{
    return framework().formats().format_digit_grouping(static_cast<amount>(value));
}

/// Points needed: the limit of the last goal that has one.
double points_needed(const vorn_quest& quest)
{
    double needed = 0;
    for (const vorn_quest_goal& goal : quest.goals)
        if (goal.limit)
            needed = static_cast<double>(*goal.limit);
    return needed;
}

bool has_info_button(const object_info& info)
{
    static constexpr std::array plain = {"exp", "coins", "act_of_expanding", "gold"};
    return !info.is_material && std::ranges::find(plain, info.type_name) == plain.end();
}

} // namespace

widget clans_expedition_rewards_page::init_rewards_page(
    std::string_view tag, vorn_quest_id event_id, callback update_callback)
{
    m_update_callback = std::move(update_callback);
    m_event_id = event_id;
    const widget parent = m_host.page_parent();
    m_page = parent.create_child(rectangle{0, 0, parent.rect().width, parent.rect().height});
    m_page.load_content("clans_expedition_rewards_page");
    m_page.set_tag(tag);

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
    m_competition_id = event->competition_id;
    if (const auto data = expedition_data(m_competition_id))
        m_reward_quests = data->progress_quests;
    else if (const auto* config = get_group_competition_config();
             config && !config->competition_league_item_list.empty())
        m_reward_quests = config->competition_league_item_list.front().find_progress_quests();

    m_expired_state = get_quest_remaining_time() <= 0;
    m_allow_join_state = get_join_remaining_time() > 0;
    if (!neighborhoods->has_own_neighborhood())
        m_user_state = not_neighborhood;
    else
        m_user_state = has_expedition_data() && shows_owner_in_top() ? active_neighborhood : inactive_neighborhood;

    update();
    init_score_container();
    init_barn_animator();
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

double clans_expedition_rewards_page::current_points() const
{
    const auto data = expedition_data(m_competition_id);
    return data ? static_cast<double>(data->owner.group_rating) : 0;
}

std::int64_t clans_expedition_rewards_page::get_quest_remaining_time() const
{
    const vorn_quest* quest = framework().quests_processor().get_quest_by(m_event_id);
    return quest ? quest->end_date_time - game().get_server_time_sec() : 0;
}

std::int64_t clans_expedition_rewards_page::get_join_remaining_time() const
{
    const vorn_quest* quest = framework().quests_processor().get_quest_by(m_event_id);
    if (!quest || !m_new_members_queue_min_remaining_time)
        return 0;
    return quest->end_date_time - *m_new_members_queue_min_remaining_time / ms_per_second -
        game().get_server_time_sec();
}

std::string clans_expedition_rewards_page::get_string_with_room(std::string_view key, std::string_view fallback) const
{
    const std::string own = tr(fmt::format("{}_{}", key, game().room_id), "");
    return own.empty() ? tr(key, fallback) : own;
}

std::string clans_expedition_rewards_page::get_currency_icon() const
{
    return clans_competitions::get_currency_icon(m_exchange, "[clans_expedition_rewards_page]");
}

// The ladder.

void clans_expedition_rewards_page::fill_reward_vector()
{
    m_reward_vector.clear();
    for (const vorn_quest* quest : m_reward_quests) {
        const drop_rolls& rolls = quest->rewards.get_drop_action_rolls("complete");
        if (rolls.empty())
            return log_info("fill_reward_vector() rolls is empty");
        const auto& items = rolls.front().items;
        if (items.empty())
            return log_info("fill_reward_vector() items is empty");
        const vorn_reward_item& item = items.front();
        if (item.type_name.empty())
            return log_info("fill_reward_vector() type_name is empty");
        const object_info* info = framework().object_factory().get_object_info_by_type_name(item.type_name);
        if (!info)
            return log_info("fill_reward_vector() object_info is empty for type_name {}", item.type_name);
        m_reward_vector.push_back({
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
}

double clans_expedition_rewards_page::get_achieve_points_value(int pos) const
{
    if (pos < 1 || pos > step_count())
        return 0;
    return m_reward_vector[static_cast<std::size_t>(pos - 1)].achieve_points_value;
}

double clans_expedition_rewards_page::get_achieve_points_value_max(int pos) const
{
    if (pos >= 1 && pos < step_count())
        return get_achieve_points_value(pos + 1);
    return max_limit_points_for_reward;
}

int clans_expedition_rewards_page::get_user_reward_pos(double points) const
{
    const int n = step_count();
    for (int i = 1; i <= n; ++i)
        if (get_achieve_points_value(i) <= points && (i == n || get_achieve_points_value(i + 1) > points))
            return i;
    return 0;
}

void clans_expedition_rewards_page::update()
{
    m_user_points = current_points();
    fill_reward_vector();
    m_user_reward_pos = get_user_reward_pos(m_user_points);

    const list_widget spinboard(m_host.page_parent().child("spinboard"));
    spinboard.set_delegate({
        .get_cell_count = [this] { return step_count(); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); },
    });
    spinboard.update_content();
    if (m_user_reward_pos > 0) {
        const double cell_width = spinboard.cell_width();
        spinboard.set_scroll_pos({(m_user_reward_pos - 1) * cell_width - scroll_back_cells * cell_width, 0});
    }
    m_congratulations_state = m_user_reward_pos == step_count();
}

widget clans_expedition_rewards_page::create_cell(const widget& list, int index, const rectangle& rect)
{
    const int i = index + 1;
    const reward_step& step = m_reward_vector[static_cast<std::size_t>(index)];
    const widget cell = list.create_child("clans_expedition_rewards_page_cell", rect);
    cell.set_tag(fmt::format("{}_{}", cell.tag(), i));
    if (i == 1)
        cell.child("progress_bg_left").hide();
    if (i == step_count())
        cell.child("progress_bg_right").hide();

    cell.child("reward_name").set_caption(step.description);
    const widget reward_image = cell.child("reward_image").set_texture_name(step.image_name);
    cell.child("button_reward").set_active(m_user_state != not_neighborhood);
    fill_cell_progress(cell, i);

    cell.child("widget_label_count").set_caption(fmt::format("x{}", step.min_quantity));
    cell.child("old_coin").set_texture_name(get_currency_icon());
    if (step.info && has_info_button(*step.info))
        cell.child("info_button").show().set_action([type = step.type_name] {
            framework().dialogs().show_object_info_msgbox(type);
        });
    cell.child("reward_points_label").set_caption(to_text(static_cast<amount>(step.achieve_points_value)));

    const widget status = cell.child("reward_receive_status_text");
    if (step.taken) {
        status.show().set_caption(tr("*CityGiftsCaspianHotelReceivedTitle", "Received"));
    } else if (step.quest && step.quest->quest_ready) {
        cell.child("progress_reward_counter_img").show();
        cell.child("button_reward_label").set_caption(tr("*CityChristmasItemTakeReward", "Get"));
        cell.child("button_reward").show().set_action([this, i, reward_image] { on_take_reward(i, reward_image); });
    }
    return cell;
}

void clans_expedition_rewards_page::fill_cell_progress(const widget& cell, int i) const
{
    const double points = m_user_points;
    const int pos = m_user_reward_pos;
    const double own = get_achieve_points_value(i);
    const double max = get_achieve_points_value_max(i);
    const widget top = cell.child("cell_top");
    const widget progress = cell.child("reward_progress");
    const widget fill_left = cell.child("progress_bg_fill_left");
    const widget fill_right = cell.child("progress_bg_fill_right");
    const widget label = cell.child("reward_points_label");

    if (i < pos) {
        top.set_image_name(tablet("shewron_grey"));
        progress.set_image_name(tablet("rank_progress_icon_1"));
        fill_left.show();
        fill_right.show();
        return;
    }
    if (i == pos) {
        top.set_image_name(tablet("shewron_green"));
        progress.set_image_name(tablet("rank_progress_icon_2"));
        fill_left.show();
        if (points - own > (max - own) / 2)
            fill_right.show();
        else if (i != step_count())
            fill_part_progress(fill_right.set_source_type(image_source_type::fully), own, max, false);
        // The current step's points take the look of the layout's sample label.
        const widget selected = m_page.child("reward_points_label_selected");
        text_layout style = label.text_style();
        style.shadow = selected.text_style().shadow;
        label.set_color(selected.color())
            .set_shadow(selected.shadow())
            .set_text_style(style)
            .set_alpha(selected.alpha());
        return;
    }
    top.set_image_name(tablet("shewron_blue"));
    const bool completed = m_reward_vector[static_cast<std::size_t>(i - 1)].quest->completed;
    progress.set_image_name(tablet(completed ? "rank_progress_icon_1" : "progress_check_grey"));
    label.set_color(m_page.child("reward_points_label_next").color());
    if (i == pos + 1) {
        const double previous = get_achieve_points_value(i - 1);
        cell.child("progress_label").show().set_caption(digits(points));
        if (points - previous > (own - previous) / 2)
            fill_part_progress(fill_left, previous, own, true);
    }
}

void clans_expedition_rewards_page::fill_part_progress(
    const widget& fill, double begin, double end, bool is_next_cell) const
{
    const double half = (end - begin) / 2;
    const double start = is_next_cell ? begin + half : begin;
    if (half <= 0)
        return;
    const double percent = (m_user_points - start) / (half / 100);
    fill.show().set_width(fill.rect().width / 100 * percent);
    fill.set_image_name(tablet("info_progress_fortune_wheel_2_right"));
}

void clans_expedition_rewards_page::on_take_reward(int idx, const widget& reward_image)
{
    vrblog("neighborhood", "[clans_expedition_rewards_page] button_reward click");
    if (idx > step_count())
        return log_info("on_take_reward() invalid index");
    reward_step& step = m_reward_vector[static_cast<std::size_t>(idx - 1)];
    if (!step.quest)
        return log_info("on_take_reward() no quest");
    if (!step.quest->quest_ready)
        return log_info("on_take_reward() quest not ready");
    quest_service& quests = framework().quests_processor();
    vorn_command command = quests.create_quest_complete_command(*step.quest);
    command.append_complete_callback(
        [] { framework().notify_center().fire_event(quests_ready_completed, call_async); });
    command.append_error_callback([] { log_error("on_take_reward() the quest could not be completed"); });
    schedule(std::move(command));

    quests.end_non_auto_complete_quest(step.quest->id);
    quests.update();
    step.taken = true;
    show_reward_barn_update_animation(step, reward_image);
    // The step turns to "Received" only once its command is on its way.
    const widget cell = m_host.page_parent().find_child(fmt::format("clans_expedition_rewards_page_cell_{}", idx));
    cell.child("progress_reward_counter_img").hide();
    cell.child("button_reward").hide();
    cell.child("reward_receive_status_text").show().set_caption(tr("*CityGiftsCaspianHotelReceivedTitle", "Received"));
    call_if_set(m_update_callback);
}

void clans_expedition_rewards_page::show_reward_barn_update_animation(const reward_step& reward, const widget& image)
{
    if (m_barn_animator.animation_started() || !reward.info)
        return;
    std::vector<rectangle> rects;
    if (image)
        rects.push_back(image.screen_rect());
    m_barn_animator.set_rewards_data({reward.type_name}, std::move(rects));
    m_barn_animator.show_barn_update_animation({.close_window = false, .disable_dialog = true}, m_page);
}

// The score area and the invest button.

void clans_expedition_rewards_page::init_score_container()
{
    m_score_area = m_page.child("score_container").create_child("clans_expedition_rewards_page_bottom");
    build_emblem();
    m_locker_area = m_page.child("info_container").create_child("clans_expedition_rewards_page_bottom_locker");
    check_and_update_score_container();
}

void clans_expedition_rewards_page::build_emblem() const
{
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
    const bool finished = m_congratulations_state || m_expired_state;
    m_score_area.child("clan_exp_info_label").set_visible(!finished);
    m_score_area.child("congratulation_label").set_visible(finished);
    m_score_area.child("clan_exp_info_item").hide();
    if (m_score_area && m_locker_area) {
        m_score_area.set_visible(m_user_state == active_neighborhood);
        m_locker_area.set_visible(m_user_state != active_neighborhood);
    }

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
    if (m_expired_state)
        m_score_area.child("congratulation_label")
            .set_caption(tr("*CityClansExpeditionCompleted", "Expedition completed"));
}

void clans_expedition_rewards_page::init_button()
{
    const object_info* currency =
        m_exchange ? framework().object_factory().get_object_info_by_type_name(m_exchange->exchange_item) : nullptr;
    if (!currency)
        return log_error("object_info does not exist for type_name {}", m_exchange ? m_exchange->exchange_item : "");
    const amount barn_count = game().get_barn_items_count_by_type_name(currency->type_name);
    const item_amounts changes = check_drop_rolls_all_rewards(currency->get_drop_action_rolls("exchange_points"));
    if (changes.empty())
        return log_error("exchange_points not found in drop section");
    amount drop_quantity = 0;
    for (const auto& [name, change] : changes)
        if (name == currency->type_name && change < 0)
            drop_quantity += -change * m_exchange->max_points_for_exchange;

    check_total_label_and_button_state(drop_quantity);
    const std::string icon = get_currency_icon();
    const std::string caption = replace_fields(tr("*CityClansExpeditionEnclose", "Enclose {custom_icon} {quantity_tb}"),
        {{"quantity_tb", to_text(drop_quantity)}});
    m_page.child("clan_exp_buy_label").set_use_textures(true).set_label_data({icon}, caption);
    m_page.child("total_icon").set_texture_name(icon);
    m_page.child("total_count").set_caption(digits(static_cast<double>(barn_count)));

    const widget button = m_host.page_parent().child("clan_exp_enclose_button");
    button.set_action([this, drop_quantity] { invest(drop_quantity); });
    button.set_unactive_action([this] { on_unactive_enclose_button(); });
}

void clans_expedition_rewards_page::check_total_label_and_button_state(amount drop_quantity)
{
    const object_info* currency = framework().object_factory().get_object_info_by_type_name(m_exchange->exchange_item);
    const amount barn_count = currency ? game().get_barn_items_count_by_type_name(currency->type_name) : 0;
    const bool below_cap = !m_exchange->max_points || m_user_points < *m_exchange->max_points;
    m_host.page_parent().child("clan_exp_enclose_button").set_active(below_cap && barn_count >= drop_quantity);
    m_enclose_button_temp_blocked = false;
}

void clans_expedition_rewards_page::invest(amount drop_quantity)
{
    if (ui_utils::is_internet_connection_lost()) {
        neighborhood_utils::show_internet_connection_lost_tooltip();
        return log_error("[enclose_button] can't exchange points 'cause internet connection was lost");
    }
    const object_info* currency = framework().object_factory().get_object_info_by_type_name(m_exchange->exchange_item);
    if (!currency)
        return;
    m_enclose_button_temp_blocked = true;
    m_host.page_parent().child("clan_exp_enclose_button").set_active(false);
    vorn_command command = competitions::create_exchange_points_cmd(currency->type_id, drop_quantity);
    const hosted_module& owner = m_host.page_owner();
    command.append_complete_callback(owner.guard([this] {
        framework().quests_processor().update();
        update();
        check_and_update_score_container();
        init_button();
        call_if_set(m_update_callback);
    }));
    command.append_error_callback(owner.guard([this] {
        update();
        init_button();
    }));
    schedule(std::move(command));
}

void clans_expedition_rewards_page::on_unactive_enclose_button() const
{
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
    return static_cast<int>(std::ranges::count_if(
        m_reward_quests, [](const vorn_quest* quest) { return quest->quest_ready && !quest->completed; }));
}

void clans_expedition_rewards_page::clans_expedition_rewards_update() const
{
    const int waiting = get_not_taken_rewards();
    m_host.page_window().set_tab_notification(0, waiting == 0 ? -1 : waiting);
}

void clans_expedition_rewards_page::on_rewards_page_timer(millis, vorn_quest_id)
{
    if (get_quest_remaining_time() <= 0 && !m_expired_state) {
        m_expired_state = true;
        check_and_update_score_container();
    }
}

} // namespace city::clans_competitions
