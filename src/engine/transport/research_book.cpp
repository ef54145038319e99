/*
 * Keeps the levels reached and the researches in progress, and changes them through four native
 * commands. State handlers load and save both maps. The command processor asks for the nearest
 * end, shifts the ends as time is applied, and schedules the finishing command when one is due.
 * Starting fills the slot of a research type; speeding up and finishing both go through
 * complete(), which raises the level, gives the unlock and frees the slot. Ends are relative to
 * the last update, so they are compared with the clock through the game's time functions.
 */
#include "engine/transport/research_book.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view node_name = "transport_research";
constexpr std::string_view force_cost_action = "transport_research_force";

/// A process end of 0 means that nothing runs, so one that is due is kept just above it.
constexpr millis due_now = 1;

// Lets config() return a reference even when the object factory holds no such section; lookups by
// name then find nothing.
const transport_research_config empty_config{json_view()};

} // namespace

// The handlers registered here capture this, so the book must stay at its address for as long as
// the engine may call them.
research_book::research_book(engine& host)
{
    host.game_state().add_handler({
        .name = std::string(node_name),
        .reset_data = [this] { reset(); },
        .parse_game_state = [this](const state_node& state) { parse(state, true); },
        .parse_server_response = [this](const state_node& response) { parse(response, false); },
        .save = [this](state_node& country) { save(country); },
    });
    // Ends are stored relative to the last update, so each update takes its delta off them: an end
    // of 5000 after an update of 2000 becomes 3000. The tick changes nothing itself; it schedules
    // the finishing command, and finish_due then decides which researches have ended.
    host.cmd_processor().add_lua_handler(node_name,
        {
            .get_process_end = [this] { return nearest_process_end(); },
            .process_end_update =
                [this](millis delta) {
                    for (const auto& [type, research] : m_running.all())
                        m_running.write(type).process_end -= delta;
                },
            .run_tick_command =
                [](millis) { schedule(vorn_command::native(std::string(transport_commands::finish_research))); },
        });
    register_commands(host);
}

const transport_research_config& research_book::config() const
{
    const auto* found = framework().object_factory().config<transport_research_config>();
    return found ? *found : empty_config;
}

void research_book::reset()
{
    m_levels.clear();
    m_running.clear();
}

void research_book::parse(const state_node& state, bool is_full_state)
{
    // Fired before the node is looked for, so a full state that lacks the node is announced too.
    // Server responses do not fire it.
    if (is_full_state)
        framework().notify_center().fire_event(research_state_loaded, call_async);
    const state_node* country = state.get_country_node();
    const state_node* node = country ? country->find(node_name) : nullptr;
    // Without the node both maps stay as they are; a response that says nothing of research must
    // not wipe them.
    if (!node)
        return;
    // Parsed before reset(), so that unreadable text leaves the current data in place.
    const auto json = json_value::parse(node->text());
    if (!json)
        return errlog("[transport_research] the node is no JSON: {}", node->text());
    reset();
    // Levels of 0 or less are not kept, since level_of answers 0 for a name that is absent.
    for (const auto& [name, level] : (*json)["levels"].members())
        if (level.small() > 0)
            m_levels.set(std::string(name), level.small());
    // An entry whose research is not in the configuration is dropped: without it there is no
    // transport type, and so no key to file it under.
    for (const json_view entry : (*json)["running"].elements()) {
        const auto* research = config().find_research(entry["contract_name"].text());
        if (!research)
            continue;
        // The node holds seconds, possibly with a fraction, and the book holds milliseconds.
        // Rounding keeps 1.9996 s from being cut to 1999 ms, and a time of 0 or below becomes
        // due_now, so the research still finishes.
        const millis left = to_whole(std::round(entry["time_left"].number() * ms_per_second));
        m_running.set(config().research_type(research->transport_type),
            {research->contract_name, entry["level"].small(), std::max<millis>(left, due_now)});
    }
}

void research_book::save(state_node& country) const
{
    // With nothing to tell, the country gets no node at all.
    if (m_levels.empty() && m_running.empty())
        return;
    json_value levels = json_value::object();
    for (const auto& [name, level] : m_levels)
        levels.set(name, level);
    json_value running = json_value::array();
    // An entry's level is the one being worked towards, not the one held. An overdue research is
    // written with 0 seconds left, which parse() turns back into due_now.
    for (const auto& [type, research] : m_running)
        running.push(json_value()
                         .set("contract_name", research.contract_name)
                         .set("level", research.level)
                         .set("time_left", to_seconds(std::max<millis>(time_left(research), 0))));
    country.child(node_name).set_text(json_value().set("levels", levels).set("running", running).dump());
}

// Answers 0 when nothing runs, so a real end of exactly 0 is reported as -1. Ends of 500 and -200
// give -200; a single end of 0 gives -1; an empty map gives 0.
millis research_book::nearest_process_end() const
{
    std::optional<millis> nearest;
    for (const auto& [type, research] : m_running)
        nearest = std::min(nearest.value_or(research.process_end), research.process_end);
    // One past its end tells how long ago it ended, so that a research played again behind a refusal ends as of then.
    return !nearest ? 0 : *nearest == 0 ? -due_now : *nearest;
}

int research_book::level_of(std::string_view contract_name) const
{
    const int* level = m_levels.find(contract_name);
    return level ? *level : 0;
}

const research_book::running* research_book::running_for(std::string_view research_type) const
{
    return m_running.find(research_type);
}

// Searches by contract, as the map is keyed by research type. The pointer leads into m_running, so
// it must not be used once that entry has been erased.
const research_book::running* research_book::running_of(std::string_view contract_name) const
{
    for (const auto& [type, research] : m_running)
        if (research.contract_name == contract_name)
            return &research;
    return nullptr;
}

millis research_book::time_left(const running& research) const
{
    return game().time_left(research.process_end);
}

// Returns the first thing missing: start unlocks, then buildings, then the next level's own
// unlocks. The first two are asked for at every level, not just the first.
std::string research_book::missing_for_next_level(const transport_research_config::research& research) const
{
    for (const std::string& unlock : research.unlocks_for_start)
        if (!game().get_unlocker(unlock))
            return unlock;
    for (const std::string& building : research.require_buildings)
        if (!misc_functions::find_object_on_field(building))
            return building;
    // The level held is also the index of the next one: with level 2 reached, levels[2] holds what
    // the third level needs. A complete research has no such entry, so this step reports nothing
    // for it.
    const int level = level_of(research.contract_name);
    if (const auto* next = element_at(research.levels, level))
        for (const std::string& unlock : next->requires_unlocks)
            if (!game().get_unlocker(unlock))
                return unlock;
    return "";
}

amount research_book::force_price(const transport_research_config::research& research) const
{
    return force_price(research, game().get_server_time_msec());
}

amount research_book::force_price(const transport_research_config::research& research, millis moment) const
{
    const running* current = running_of(research.contract_name);
    // As of the moment on the game's clock, in a command's rules too, where the update counts from their processing
    // time: a speed-up that runs again behind a refusal pays for what was left when it first ran.
    const millis left = current ? game().time_left_at(current->process_end, moment) : research.length;
    return misc_functions::get_action_cost(force_cost_action, left);
}

// Unlocks are reported before materials, and a barn that holds exactly the quantity has enough.
std::string research_book::missing_for_drawing(const transport_research_config::drawing& drawing) const
{
    for (const std::string& unlock : drawing.requires_unlocks)
        if (!game().get_unlocker(unlock))
            return unlock;
    for (const auto& [material, quantity] : drawing.materials)
        if (game().get_barn_items_count_by_type_name(material) < quantity)
            return material;
    return "";
}

// Relies on fail() not returning; the dereference below would otherwise meet a null pointer.
const transport_research_config::research& research_book::require_research(std::string_view contract_name) const
{
    const auto* research = config().find_research(contract_name);
    if (!research)
        fail("there is no research {}", contract_name);
    return *research;
}

void research_book::set_level(std::string_view contract_name, int level, local_state&)
{
    m_levels.set(std::string(contract_name), level);
}

// An empty optional frees the type's slot, which is what allows the next research of that type to
// start.
void research_book::set_running(std::string_view research_type, std::optional<running> research, local_state&)
{
    if (research)
        m_running.set(std::string(research_type), *research);
    else
        m_running.erase(std::string(research_type));
}

// Shared by force and finish_due. The level is set to the one the entry names rather than raised
// by one, and its unlock is found one index lower: level 3 gives the unlock of levels[2].
void research_book::complete(const running& research, local_state& state)
{
    const auto& config = require_research(research.contract_name);
    set_level(research.contract_name, research.level, state);
    if (const auto* level = element_at(config.levels, research.level - 1); level && !level->unlock.empty())
        game().set_unlocker(level->unlock, true);
    set_running(this->config().research_type(config.transport_type), std::nullopt, state);
    state.update_modify_flag(vorn_city_update_flag_country);
}

/// The research window starts a research that `transport_controller::make_item` shows with its requirements met.
vorn_cmd_local_status research_book::start(const command_params& params, local_state& state)
{
    const auto& research = require_research(params.text("contract_name"));
    // The slot belongs to the research type, so vehicle types that share their researches also
    // block each other.
    const std::string type = config().research_type(research.transport_type);
    const int level = level_of(research.contract_name);
    // Has to be asked separately, because missing_for_next_level finds nothing missing for a
    // complete research.
    if (level >= static_cast<int>(research.levels.size()))
        fail("the research {} is complete", research.contract_name);
    if (running_for(type))
        fail("another research of {} runs", type);
    if (const std::string missing = missing_for_next_level(research); !missing.empty())
        fail("the research {} needs {}", research.contract_name, missing);

    // Run again later than it first ran, it has run since: one whose length has passed by then has ended, as of its
    // own end, and that end plays in its order.
    set_running(
        type, running{research.contract_name, level + 1, research.length - state.time_since_processing()}, state);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

/// The research window and bubble speed up a research that runs, at `force_price`.
vorn_cmd_local_status research_book::force(const command_params& params, local_state& state)
{
    const auto& research = require_research(params.text("contract_name"));
    const running* current = running_of(research.contract_name);
    if (!current)
        fail("the research {} does not run", research.contract_name);
    const amount price = force_price(research, state.get_processing_time_ms());
    // Checked before anything changes, so a refusal leaves gold and research untouched; gold equal
    // to the price is enough.
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enough tarvbucks to finish {}", research.contract_name);

    state.gold -= price;
    // Passes a copy, because complete() erases the very entry that current points to.
    complete(running(*current), state);
    return cmd_local_processed;
}

vorn_cmd_local_status research_book::finish_due(local_state& state)
{
    // As of the processing time: one that plays again behind a refusal, as of an earlier end, finishes only those
    // that had ended by then, each as of its own end.
    std::vector<running> due;
    // Adding the time since processing gives what was left at that moment: an end 3000 ms ago,
    // with 5000 ms since processing, still had 2000 left and is not due. Copies are gathered first
    // because complete() erases from the map being walked.
    for (const auto& [type, research] : m_running)
        if (time_left(research) + state.time_since_processing() <= due_now)
            due.push_back(research);
    if (due.empty())
        fail("no research has ended");

    for (const running& research : due)
        complete(research, state);
    return cmd_local_processed_not_need_send;
}

/// The design page makes a drawing that `transport_controller::fill_craft` says `can_be_crafted`.
vorn_cmd_local_status research_book::produce(const command_params& params, local_state& state)
{
    const std::string ref = params.text("klass");
    // The drawing's name is also the name of its unlocker, so the unlocker alone records that the
    // drawing is made.
    const auto* drawing = find_in(config().drawings, ref);
    if (!drawing)
        fail("there is no drawing {}", ref);
    if (game().get_unlocker(ref))
        fail("the drawing {} is made already", ref);
    // All materials are checked before the first is taken, so a shortage cannot leave the barn
    // half charged.
    if (const std::string missing = missing_for_drawing(*drawing); !missing.empty())
        fail("the drawing {} needs {}", ref, missing);

    for (const auto& [material, quantity] : drawing->materials)
        state.remove_items_from_barn(material, quantity);
    game().set_unlocker(ref, true);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

// The text after each command name declares its parameters, and the handlers read them by the same
// names, so the two must change together.
void research_book::register_commands(engine& host)
{
    auto& commands = host.cmd_processor();
    commands.add_native_command(transport_commands::start_research, "contract_name=TEXT",
        [this](const command_params& params, local_state& state, delegate_obj_info&) { return start(params, state); });
    commands.add_native_command(transport_commands::force_research, "contract_name=TEXT",
        [this](const command_params& params, local_state& state, delegate_obj_info&) { return force(params, state); });
    // Like an object's tick, the end of a research comes wherever the player is.
    commands.add_native_command(
        transport_commands::finish_research, "",
        [this](const command_params&, local_state& state, delegate_obj_info&) { return finish_due(state); }, true);
    commands.add_native_command(transport_commands::produce_craft, "klass=TYPE",
        [this](
            const command_params& params, local_state& state, delegate_obj_info&) { return produce(params, state); });
}

} // namespace city
