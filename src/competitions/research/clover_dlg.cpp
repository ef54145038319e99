/*
 * Runs the purchase window: it fixes the mechanic, price and competition quest when it opens, then
 * offers the clover through a confirmation dialog. A confirmed tap goes to
 * clover_utils::buy_clover, whose callbacks clear the in-process flag, tell the opener and close
 * the window. Meanwhile the timer watches the quest and destroys the window once no time is left.
 */
#include "competitions/research/clover_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/clover_utils.h"
#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view buy_log = "[research_competition] [clover_buy] ";

} // namespace

void clover_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    bind_action("on_buy_clover", [this] { on_buy_tap(); });
    load_content(clover_dlg_name);
    host().center_dialog();

    // The name is copied, so price, rules and purchase keep to one mechanic while the window
    // lives. Without a manager it stays empty, which gives price 0 and a refused purchase.
    if (const additional_missions_manager* manager = get_add_mission_manager())
        m_active_mechanic = manager->active_mechanic;
    m_price = clover_utils::get_clover_cost(m_active_mechanic);
    refresh_button();
    child("buy_button_label")
        .set_caption(replace_fields(tr("*CityCloverBuy", "Buy for {tb_icon} {tb_value}"), {{"tb_value", m_price}}));

    const auto* competitions = framework().find_component<competition_scripting_manager>();
    const competition_slot slot = competitions ? competitions->get_factories_competition_data() : nullptr;
    const competition_info* competition = slot ? competition_manager().get_competition(slot->owner.id) : nullptr;
    if (competition && competition->quest_event_base)
        m_competition_quest = competition->quest_event_base->id;
}

void clover_dlg::refresh_button() const
{
    // The purchase's rules say whether the clover is for sale: short of tarvbucks it is, and the tap says so.
    const rule_verdict verdict = clover_utils::ask_purchase_rules(m_active_mechanic);
    child("buy_clover_button").set_active(verdict.passes || verdict.is_refused_as(refusal_kind::money_short));
}

void clover_dlg::on_buy_tap()
{
    if (m_is_buy_in_process)
        return conlog("{}clover buy in process", buy_log);
    const object_info* clover = find_info(clover_utils::get_clover_name(m_active_mechanic));
    // The callback that ends the dialog holds a copy of the host instead of this, and checks it
    // before use.
    ui_utils::show_buy_for_tarvbucks_dialog(
        m_price, guard([this] { buy_clover(); }),
        [window = host()] {
            if (!window)
                return conlog("{}Warning! Invalid clover_dlg dialog", buy_log);
            window.end_dialog();
        },
        clover ? std::string_view(clover->description) : "");
}

void clover_dlg::buy_clover()
{
    const auto settle = guard([this] {
        m_is_buy_in_process = false;
        refresh_button();
    });
    const auto finish = guard([this] { close(); });
    // The opener hears of the clover even when this window has gone before the server confirmed.
    const auto done = [settle, update = update_clover, finish] {
        // The flag is cleared first and the window closed last, so the opener's update runs before
        // the close. The update is captured by value because the member goes with the window.
        settle();
        call_if_set(update);
        finish();
    };
    const auto failed = guard([this] { m_is_buy_in_process = false; });
    // A purchase that never started leaves the next tap free.
    m_is_buy_in_process = clover_utils::buy_clover(m_active_mechanic, done, failed);
}

std::int64_t clover_dlg::get_competition_remaining_time() const
{
    // A quest that is unread, unknown, not started or completed counts as 0, which makes on_timer
    // close the window. With an end at 1000 and server time 940 the result is 60.
    const vorn_quest* quest = m_competition_quest ? quests_processor().get_quest_by(m_competition_quest) : nullptr;
    return quest && quest->started && !quest->completed ? quest->end_date_time - game().get_server_time_sec() : 0;
}

void clover_dlg::on_timer(millis tick)
{
    if (m_checks.is_due(tick) && get_competition_remaining_time() <= 0)
        host().delay_destroy_dialog();
}

} // namespace city::competitions::research
