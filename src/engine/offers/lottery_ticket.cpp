/*
 * Keeps the scratch lottery ticket between the JSON text in the country node and the game. `parse`
 * replaces the whole state, `start` turns the server's version into the current one, and `store`
 * writes the text back. Time left is held as seconds plus the server time at which they were
 * given, so it runs down without updates and both must change together.
 */
#include "engine/offers/lottery_ticket.h"

#include "engine/commands/command_processor.h"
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
    // Limits both signs, so that 5'000'000'000 becomes 1'000'000'000 and the later conversion to
    // milliseconds can't overflow.
    return std::clamp<std::int64_t>(source[key].integer(), -time_limit, time_limit);
}

} // namespace

bool lottery_ticket_manager::is_available_for_start() const
{
    // Strictly newer: server version 4 can be started over current version 3, but 3 over 3 can't.
    return m_is_present && m_server_version > m_run->current_version && duration > 0;
}

bool lottery_ticket_manager::is_available() const
{
    // The test above 0 keeps two versions of 0 from matching as a started ticket.
    return m_is_present && m_run->current_version == m_server_version && m_run->current_version > 0 &&
        remaining_time() > 0;
}

lottery_time_sv_info lottery_ticket_manager::get_time_sv_info() const
{
    // The seconds are those given at `time_set_at`, not what remains now; `remaining_time` gives
    // that.
    return {m_server_version, m_run->current_version, m_run->finish_time_left};
}

std::int64_t lottery_ticket_manager::remaining_time() const
{
    // With 30 seconds given at 10'000 ms, 15'000 ms remain at 25'000; after the end it stays at 0.
    return std::max<std::int64_t>(0, m_run->time_set_at + m_run->finish_time_left * ms_per_second - now_ms());
}

void lottery_ticket_manager::scratch_shown()
{
    // Once the flag is down, further calls record no change.
    if (m_run->show_scratch)
        framework().cmd_processor().land_outside("the lottery ticket shown", [this] {
            m_run.write().show_scratch = false;
        });
}

void lottery_ticket_manager::start(millis at)
{
    // The shorter time counts only when positive and below the duration: duration 3600, use time
    // 600 and shift 5 give 605 seconds, while a use time of 0 gives 3605.
    const bool uses_shorter = use_time_left > 0 && use_time_left < duration;
    m_run.set({m_server_version, (uses_shorter ? use_time_left : duration) + shift_time_sec, at, true, true});
}

void lottery_ticket_manager::parse(std::string_view text)
{
    // What the engine knows of this run outlives a new state of the same version.
    const bool was_present = m_is_present;
    // Copied before the fields are cleared, since the same-version check at the end compares
    // against them.
    const int server_version = m_server_version;
    const run kept = m_run;
    const bool dlg_shown = action_dlg_shown;
    m_is_present = false;
    m_server_version = 0;
    bonus = 0;
    duration = use_time_left = shift_time_sec = 0;
    action_dlg_shown = false;
    run parsed_run;
    const std::optional<json_value> parsed = text.empty() ? std::nullopt : json_value::parse(text);
    // Empty text is the normal form of no ticket and passes silently; only other unusable text is
    // logged. Both leave the ticket absent.
    if (!text.empty() && (!parsed || !parsed->view().is_object()))
        warnlog("[lottery_ticket] the action's node is no JSON object");
    if (!parsed || !parsed->view().is_object()) {
        m_run.set(parsed_run);
        return;
    }
    const json_view source = parsed->view();
    m_is_present = true;
    m_server_version = source["server_version"].small();
    parsed_run.current_version = source["current_version"].small();
    parsed_run.finish_time_left = seconds(source, "finish_time_left");
    duration = seconds(source, "duration");
    use_time_left = seconds(source, "use_time_left");
    shift_time_sec = seconds(source, "shift_time_sec");
    bonus = source["bonus"].number();
    // The seconds just read count from this moment.
    parsed_run.time_set_at = now_ms();
    // Only the flags that the text doesn't carry are taken over; versions and times come from the
    // new text.
    if (was_present && server_version == m_server_version) {
        parsed_run.already_started = kept.already_started;
        parsed_run.show_scratch = kept.show_scratch;
        action_dlg_shown = dlg_shown;
    }
    m_run.set(parsed_run);
}

std::string lottery_ticket_manager::store() const
{
    if (!m_is_present)
        return {};
    // Writes the time still left, in whole seconds rounded down, because `parse` starts counting
    // afresh: 15'900 ms is stored as 15.
    return json_value::object()
        .set("server_version", m_server_version)
        .set("current_version", m_run->current_version)
        .set("finish_time_left", remaining_time() / ms_per_second)
        .set("duration", duration)
        .set("use_time_left", use_time_left)
        .set("shift_time_sec", shift_time_sec)
        .set("bonus", bonus)
        .dump();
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
