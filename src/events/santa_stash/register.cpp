#include "events/santa_stash/register.h"

#include "competitions/event_parts/event_factory_bubble.h"
#include "competitions/event_parts/event_factory_upgrade.h"
#include "competitions/event_parts/event_tools_production.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/ui/dialogs.h"
#include "events/santa_stash/new_year_tools_production_dlg.h"
#include "events/santa_stash/santa_stash.h"
#include "events/santa_stash/santa_stash_commands.h"
#include "events/santa_stash/santa_stash_entrance.h"

namespace city::santa_stash {
namespace {

mine_position position_of(const command_params& arguments)
{
    return {arguments.integer("line"), arguments.integer("col")};
}

/// What the window saw of the mine as it dug.
struct dig_seen {
    cell_type type = no_cell_type;
    std::vector<generated_block_record> generated_blocks;
};

/// What the engine's mine window does on a dig: the command names the cell's kind as the window shows it, and carries
/// the blocks made for the test mode, whose list the window then empties along with the others. Looking the cell up
/// may make its block: a change from outside the commands, which a refusal before it plays again as it came, the
/// emptied list with it, so that the block goes out once.
void dig_as_mine_window(santa_stash& model, const command_params& arguments)
{
    const mine_position position = position_of(arguments);
    auto seen = std::make_shared<dig_seen>();
    framework().cmd_processor().land_outside("mine window: dig", [&field = model.field, position, seen] {
        const mine_cell* cell = field.get_cell(position.line, position.column);
        *seen = {cell ? cell->type : no_cell_type, field.get_generated_blocks()};
        field.clean_generated_blocks();
    });
    const auto shown = arguments.find_integer("dig_data");
    const cell_type seen_type = shown ? static_cast<cell_type>(*shown) : seen->type;
    schedule(create_santa_stash_mine_dig_cmd(position, arguments.text("tool"), seen_type, seen->generated_blocks));
}

/// The tools factory's popup, production page and upgrade page: those of the event factories, in the mine's look.
void register_tools_factory(engine& host)
{
    using namespace event_parts;
    constexpr std::string_view bubble = "new_year_tools_factory_bubble";
    constexpr std::string_view upgrade = "city_new_year_tools_factory_upgrade";
    auto& modules = host.modules();
    modules.add<event_factory_bubble>(
        bubble, event_factory_bubble_style{.layout = bubble, .log_name = bubble, .counts_below_zero = true});
    modules.add<new_year_tools_production_dlg>(new_year_tools_production_dlg::name);
    modules.add<event_factory_upgrade>(upgrade, event_upgrade_style{.layout = upgrade, .name = upgrade});
}

} // namespace

void register_santa_stash(engine& host)
{
    auto& model = host.add_component<santa_stash>();
    register_engine_santa_stash(host, model);
    santa_stash_mine_dig_init();
    santa_stash_mine_reward_init();
    register_santa_stash_entrance(host);
    register_tools_factory(host);

    host.dialogs().add_opener("santa_stash_dig",
        {number_key("line").required(), number_key("col").required(), text_key("tool", "NAME").required(),
            number_key("dig_data")},
        [&model](const command_params& arguments) { dig_as_mine_window(model, arguments); });
    host.dialogs().add_opener("santa_stash_reward",
        {number_key("line").required(), number_key("col").required(), choice_key("act", "take|open_chest|del").required()},
        [](const command_params& arguments) {
            schedule(create_santa_stash_mine_reward_cmd(position_of(arguments), arguments.text("act")));
        });
}

} // namespace city::santa_stash
