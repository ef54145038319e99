#include "announcements/mirdo_event_dialog.h"

#include "core/ui_utils.h"
#include "engine/announcements/event_time_extension.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/event_controllers.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/list.h"

namespace city::announcements {
namespace {

constexpr std::string_view image_suffix = "_progress_mirdo";
constexpr std::string_view completed_background = "mirdo_event_item_green_bg";
/// What the reward's plate always shows, and the bits for the power and the water that it gives.
constexpr int base_properties = 24;
constexpr int power_produced = 1;
constexpr int water_produced = 2;
/// The skew after which the countdown reads the server clock again.
constexpr millis clock_skew = 2;

std::string event_image_name(std::string_view name)
{
    return hdpi_texture_name(ui_utils::get_device_texture_name(std::string(name) + std::string(image_suffix)));
}

int reward_properties(const object_info& reward)
{
    const auto& utilities = reward.facet<object_utilities>();
    int mask = base_properties;
    if (reward.power_consume == 0 && utilities.power_produce != 0)
        mask += power_produced;
    if (reward.water_consume == 0 && utilities.water_produce != 0)
        mask += water_produced;
    return mask;
}

} // namespace

const vorn_quest& mirdo_event_dialog::base() const
{
    return *event->quest_event_base;
}

void mirdo_event_dialog::on_init_dialog()
{
    if (!event || !event->quest_event_base) {
        errlog("[mirdo_event_dialog] no event with a base quest");
        return close();
    }
    host().set_caption(base().name);
    for (const vorn_quest* quest : event->quests_list)
        if (quest->id != base().id)
            m_quests_list.push_back(quest);
    std::ranges::sort(m_quests_list, {}, &vorn_quest::id);

    bind_action("on_ext_button_action", [this] { on_ext_button_action(); });
    bind_action("on_reward_action", [] {});
    bind_delegate("spinboard_delegate",
        cells_from(
            "mirdo_event_cell", [this] { return static_cast<int>(m_quests_list.size()); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));
    m_drawn_quests = drawn_quests();
    load_content(module_name());

    child("ext_button").set_unactive_action([this] { on_ext_button_unactive_action(); });
    child("person").set_image_name(event_image_name(base().person));
    fill_reward();
    fill_extension();
    child("description").set_caption(base().description);
    read_remaining_time();
    update_ext_button();
}

void mirdo_event_dialog::fill_reward() const
{
    if (!reward_object)
        return;
    info_plate_widget(child("object_info"))
        .set_object_name(reward_object->type_name)
        .set_properties(reward_properties(*reward_object))
        .layout_controls();
    child("object_name").set_caption(reward_object->description);
}

void mirdo_event_dialog::fill_extension() const
{
    const auto& extension = base().facet<event_time_extension>();
    const widget price = child("ext_button_text");
    if (!extension.increase_time)
        price.hide();
    price.set_caption(format_checked(price.caption(), {extension.increase_time_cost}));
}

void mirdo_event_dialog::fill_cell(int index, const widget& cell) const
{
    const vorn_quest& quest = *m_quests_list.at(static_cast<std::size_t>(index));
    cell.child("cell_icon").set_image_name(event_image_name(quest.image));
    cell.child("cell_title").set_caption(quest.name);
    cell.child("cell_reward_count").set_caption(to_text(quest.total_count()));

    const bool is_open = check_reuieres(quest);
    const auto open = [this, id = quest.id] { open_quest(id); };
    const widget button = cell.child("cell_button");
    const widget background = cell.child("cell_bg");
    if (is_open) {
        button.set_action(open);
        background.set_action(open);
    }
    if (is_open && !quest.completed)
        button.show();
    if (quest.completed) {
        const std::string green = ui_utils::get_device_texture_name(completed_background);
        background.set_action({}).set_image_name(green).set_pressed_image(green).set_unactive_image(green);
        cell.child("cell_completed_icon").show();
    }
    if (index + 1 == static_cast<int>(m_quests_list.size()))
        cell.child("separator").hide();
    if (quest.completed) {
        cell.child("separator").hide();
        cell.child("separator_finish").show();
    }
}

std::vector<mirdo_event_dialog::drawn_quest> mirdo_event_dialog::drawn_quests() const
{
    std::vector<drawn_quest> drawn;
    drawn.reserve(m_quests_list.size());
    for (const vorn_quest* quest : m_quests_list)
        drawn.push_back({check_reuieres(*quest), quest->completed});
    return drawn;
}

void mirdo_event_dialog::notify_callback(const notification& event)
{
    if (!event.is(events::country_state_changed))
        return;
    // An answer, a refusal or an outside change may move the event's end, or the tarvbucks that pay for more time:
    // the extend button follows at once, not at the countdown's next step. The countdown label does follow there.
    read_remaining_time();
    update_ext_button();
    // They may also move the level that opens a quest, or take back or bring a quest's completion: the cells are
    // built again where they stand.
    std::vector<drawn_quest> now = drawn_quests();
    if (now == m_drawn_quests)
        return;
    m_drawn_quests = std::move(now);
    if (const widget spinboard = find_child("spinboard"))
        list_widget(spinboard).update_content();
}

void mirdo_event_dialog::open_quest(std::int64_t quest_id) const
{
    show_event_goals(quest_id);
    close();
}

void mirdo_event_dialog::read_remaining_time()
{
    m_remaining_time = base().end_date_time - game().get_server_time_sec();
}

rule_verdict mirdo_event_dialog::ask_extension() const
{
    return framework().cmd_processor().dry_run(vorn_quest_increase_event_time(base().id, game().room_id));
}

void mirdo_event_dialog::update_ext_button()
{
    if (!base().facet<event_time_extension>().increase_time)
        return;
    // The extension's rules say whether time is sold now, once a step of the countdown: in the event's last day, on
    // the player's own field. Short of tarvbucks the button stays red, and its tap sends the player to the shop.
    const rule_verdict verdict = ask_extension();
    m_is_on_friend_field = verdict.is_refused_as(refusal_kind::friend_field);
    const bool is_open = verdict || verdict.is_refused_as(refusal_kind::money_short);
    child("ext_button")
        .set_active(is_open)
        .set_button_type(is_open ? city_theme_button_type::red : city_theme_button_type::gray);
}

void mirdo_event_dialog::on_timer(millis tick)
{
    if (tick <= m_next_step)
        return;
    if (m_remaining_time > 0) {
        if (tick >= m_next_step + clock_skew)
            read_remaining_time();
        --m_remaining_time;
        child("remaining_time").set_time(static_cast<double>(m_remaining_time));
        update_ext_button();
    } else if (!is_active(*event)) {
        host().delay_destroy_dialog();
    }
    m_next_step += tick_interval;
}

void mirdo_event_dialog::on_ext_button_action()
{
    const amount price = base().facet<event_time_extension>().increase_time_cost;
    if (const rule_verdict verdict = ask_extension(); !verdict) {
        if (verdict.is_refused_as(refusal_kind::money_short))
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        return;
    }
    if (!framework().settings_controller().gold_warning_enabled)
        return send_increase_event_time();
    framework().dialogs().show_buy_for_tarvbucks_dialog({
        .product = tr("*CityBuyEventTimeForTarvbucks", "extra time"),
        .price = price,
        .ok_callback = guard([this] { send_increase_event_time(); }),
        .no_callback = {},
    });
}

void mirdo_event_dialog::send_increase_event_time()
{
    // The event's end moves on even when the window has closed before the answer.
    auto refresh = guard([this] {
        read_remaining_time();
        update_ext_button();
    });
    auto command = vorn_quest_increase_event_time(base().id, game().room_id);
    command.append_complete_callback([id = base().id, refresh] {
        increase_event_time(id);
        refresh();
    });
    schedule(std::move(command));
}

void mirdo_event_dialog::on_ext_button_unactive_action() const
{
    // On a friend's field in the event's last day the message would not be true: no time is sold there at all.
    if (m_is_on_friend_field && is_extension_open(m_remaining_time))
        return;
    framework().dialogs().show_message_box({
        .type = message_box_local_error,
        .dlg_title = tr("*CityBuyError", "Error"),
        .dlg_text = tr("*CityTimeLimitNotCome", "Extend the time only 24 hours before the end of the event"),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

void show_mirdo_event_dialog(std::string_view event_name)
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(event_name);
    if (!event || !event->quest_event_base) {
        warnlog("[mirdo_event_dialog] no event {} with a base quest", event_name);
        return;
    }
    show_dialog(
        mirdo_event_dialog_name, mirdo_event_dialog_params{event, find_info(event->quest_event_base->final_reward)});
}

} // namespace city::announcements
