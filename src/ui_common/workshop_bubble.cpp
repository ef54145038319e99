/*
 * Prepares a workshop's bubble and guards the forcing of its contract. A tap on the force button
 * passes through three checks: the object still exists, its price is no higher than the one shown,
 * and the rules accept the command. The price label remembers what it last showed, and the
 * countdown rewrites that price at each step while the object works.
 */
#include "ui_common/workshop_bubble.h"

#include "engine/commands/command_processor.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"
#include "ui_common/price_labels.h"

namespace city {

bool ask_force(const game_object& object)
{
    // A dry run asks the rules without carrying out the force; the caller does that when the
    // verdict passes.
    const rule_verdict verdict =
        framework().cmd_processor().dry_run(vorn_force_contract_command(object.id(), game().room_id));
    if (verdict.is_refused_as(refusal_kind::money_short))
        framework().dialogs().show_not_enough_bucks_dialog();
    return verdict.passes;
}

void force_price_label::show(const widget& label, const game_object& object)
{
    m_label = label;
    m_shown = object.scripting_object().get_contract_force_cost();
    if (!m_laid_out)
        return city::show_force_price(m_label, m_shown, m_default_text);
    // Kept from the first call, since the caption loses its field once a price is written. "Now
    // {value}" becomes "Now 12", and the next price needs the field again.
    if (!m_template)
        m_template = m_label.caption();
    m_label.set_caption(replace_all(*m_template, "{value}", std::to_string(m_shown)));
}

// A price that has fallen passes: with 12 shown, 10 is accepted, while 13 is refused and shown
// instead, so that the next tap can accept it. Before the first show the remembered price is 0,
// and any positive price is refused.
bool force_price_label::holds(const game_object& object)
{
    const amount now = object.scripting_object().get_contract_force_cost();
    if (now <= m_shown)
        return true;
    conlog("[force_price_label] the price has risen. Shown: {}. now: {}", m_shown, now);
    if (m_label)
        show(m_label, object);
    return false;
}

const game_object* fill_workshop_bubble_head(
    const bubble& owner, std::string_view layout, std::string_view log_name, force_price_label& price)
{
    const game_object* object = owner.get_object();
    if (!object) {
        conlog("[{}:set_content] object is nil", log_name);
        return nullptr;
    }
    // The layout must be loaded before the widgets below are looked up.
    owner.load_content(object->scripting_object().is_buildsite_produce() ? std::string(layout)
                                                                         : fmt::format("{}_non_upgrade", layout));
    owner.child("caption").set_caption(object->info().description);
    owner.find_child("upgrade_button").set_action([&owner] {
        vorn_action_params params = owner.create_action_params();
        params.str_value = "apply";
        owner.use_action(action_show_metro_style, params);
    });
    // The action holds references to the bubble and the price, so both must outlive the button. It
    // asks for the object again at the tap, as the one found at filling may be gone.
    owner.child("force_button").set_action([&owner, &price] {
        const game_object* forced = owner.get_object();
        // The order matters: the rules, which may open the window about missing gold, are asked
        // only after the price has held.
        if (!forced || !price.holds(*forced) || !ask_force(*forced))
            return;
        owner.use_action(action_force_contract, owner.create_action_params());
    });
    return object;
}

void stage_countdown::start(const game_object& object, const widget& timer, const widget& force_label)
{
    m_countdown.start(game().time_left(object.process_end));
    m_timer = timer.set_time(m_countdown.seconds_left());
    m_force_label = force_label;
    show_force_price(object);
}

void stage_countdown::on_timer(millis tick, const game_object* object)
{
    // The countdown steps only while the object works, so ticks in other states do not use it up.
    if (!object || object->object_state != object_state_working || !m_countdown.step(tick))
        return;
    // At zero neither the time nor the price is rewritten.
    if (m_countdown.left() <= 0)
        return;
    m_timer.set_time(m_countdown.seconds_left());
    show_force_price(*object);
}

void stage_countdown::show_force_price(const game_object& object)
{
    // Without a force label no price is remembered, and price_holds then refuses any positive
    // price.
    if (m_force_label)
        m_price.show(m_force_label, object);
}

} // namespace city
