#include "engine/offers/lottery_ticket.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/offers/promotion_node.h"
#include "engine/offers/scratch_widget.h"
#include "engine/ui/dialog.h"
#include "support/json.h"

namespace city {
namespace {

constexpr std::string_view state_node_name = "lottery_ticket";
constexpr std::string_view lottery_ticket_dlg_name = "lottery_ticket_dlg";
/// Times beyond this, in seconds, are damaged input.
constexpr std::int64_t time_limit = 1'000'000'000;

millis now_ms()
{
    return game().get_server_time_msec();
}

std::int64_t seconds(json_view source, std::string_view key)
{
    return std::clamp<std::int64_t>(source[key].integer(), -time_limit, time_limit);
}

} // namespace

bool lottery_ticket_manager::is_available_for_start() const
{
    return m_is_present && m_time.server_version > m_time.current_version && duration > 0;
}

bool lottery_ticket_manager::is_available() const
{
    return m_is_present && m_time.current_version == m_time.server_version && m_time.current_version > 0 &&
        remaining_time() > 0;
}

std::int64_t lottery_ticket_manager::remaining_time() const
{
    return std::max<std::int64_t>(0, m_time_set_at + m_time.finish_time_left * ms_per_second - now_ms());
}

void lottery_ticket_manager::restart_clock()
{
    restart_clock(now_ms());
}

void lottery_ticket_manager::restart_clock(millis at)
{
    m_time_set_at = at;
}

void lottery_ticket_manager::parse(std::string_view text)
{
    // What the engine knows of this run outlives a new state of the same version.
    const lottery_ticket_manager kept = *this;
    *this = {};
    if (text.empty())
        return;
    const std::optional<json_value> parsed = json_value::parse(text);
    if (!parsed || !parsed->view().is_object()) {
        warnlog("[lottery_ticket] the action's node is no JSON object");
        return;
    }
    const json_view source = parsed->view();
    m_is_present = true;
    m_time.server_version = source["server_version"].small();
    m_time.current_version = source["current_version"].small();
    m_time.finish_time_left = seconds(source, "finish_time_left");
    duration = seconds(source, "duration");
    use_time_left = seconds(source, "use_time_left");
    shift_time_sec = seconds(source, "shift_time_sec");
    bonus = source["bonus"].number();
    restart_clock();
    if (kept.m_is_present && kept.m_time.server_version == m_time.server_version) {
        already_started = kept.already_started;
        action_dlg_shown = kept.action_dlg_shown;
        show_scratch = kept.show_scratch;
    }
}

std::string lottery_ticket_manager::store() const
{
    if (!m_is_present)
        return {};
    return json_value::object()
        .set("server_version", m_time.server_version)
        .set("current_version", m_time.current_version)
        .set("finish_time_left", remaining_time() / ms_per_second)
        .set("duration", duration)
        .set("use_time_left", use_time_left)
        .set("shift_time_sec", shift_time_sec)
        .set("bonus", bonus)
        .dump();
}

void lottery_ticket_manager::keep_for_rollback(local_state& state)
{
    state.on_rollback([this, before = *this] { *this = before; });
}

lottery_ticket_manager* find_lottery_ticket_manager()
{
    return framework().find_component<lottery_ticket_manager>();
}

window create_lottery_ticket_dlg(bool show_scratch)
{
    return create_dialog(lottery_ticket_dlg_name, lottery_ticket_dlg_params{show_scratch});
}

void register_lottery_ticket(engine& host)
{
    auto& manager = host.add_component<lottery_ticket_manager>();
    host.game_state().add_handler(promotion_text_node(
        state_node_name, [&manager](std::string_view text) { manager.parse(text); },
        [&manager] { return manager.store(); }));
    register_scratch_widget(host.json_ui_manager());
}

} // namespace city
