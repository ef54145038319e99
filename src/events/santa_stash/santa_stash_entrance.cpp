/*
 * Leads the player from the mine's entrance on the map to the mine window, and sells packs of mine
 * tools for gold. The registration at the end ties the entrance's table, its popup and the shop
 * dialog to the engine by name or id. The dialog receives a tool number, turns it into a list of
 * packs when it opens, and draws one cell for each. A tap on a cell's button passes through an
 * optional price warning to a trial run of the purchase, and only a purchase that passes is
 * animated and scheduled. Pack positions count from 1 between these steps, while the list counts
 * from 0.
 */
#include "events/santa_stash/santa_stash_entrance.h"

#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/create_state.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/santa_stash/santa_stash_config.h"
#include "engine/santa_stash/santa_stash_scripting.h"
#include "engine/santa_stash/santa_stash_tools.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "events/santa_stash/santa_stash.h"
#include "support/text.h"

namespace city::santa_stash {
namespace {

constexpr std::string_view log_prefix = "[city_new_year_buy_tools_dlg] ";

} // namespace

// The popup is found by this name, so it has to be the one under which
// register_santa_stash_entrance adds the module.
bubble_answer scriptable_new_year_santa_stash_buildsite::get_bubble_me_lua_script_name()
{
    return std::string(new_year_2017_santa_stash_bubble::name);
}

buildsite_table::answer<std::string> scriptable_new_year_santa_stash_buildsite::get_status_image_path_lua_impl()
{
    return hdpi_texture_name("santa_stash_status");
}

void new_year_2017_santa_stash_bubble::set_content()
{
    // The layout is loaded before anything else, as the children used below come from it. Without
    // an object the popup keeps the layout's own caption and its button gets no action.
    load_content(name);
    const game_object* object = get_object();
    if (!object)
        return;
    child("caption").set_caption(object->info().stage_name());
    // Runs the same action that the building's table gives as its default, so the popup and the
    // tap lead to one window.
    child("upgrade").set_action([this] { use_action(action_show_santa_stash_dlg, create_action_params()); });
}

void city_new_year_buy_tools_dlg::on_init_dialog()
{
    if (!init())
        close();
}

bool city_new_year_buy_tools_dlg::init()
{
    host().set_theme_flags(theme_flag_close);
    load_content(name);
    host().center_dialog();
    child("window_caption").set_caption(tr(caption_id.value_or("*CityNewYearBuildToolsDlgCaption"), "Build tolls"));

    const object_info_provider& infos = framework().object_factory();
    if (const santa_stash_config* config = get_santa_stash_config(infos))
        m_tools_names = config->get_tools_names();
    // Numbers from 1 are mapped to the vector's places from 0: 1 gives the first name. A missing
    // number, 0, one past the end, or a missing configuration gives null, and the dialog then
    // opens with an empty list.
    const std::string* tool_name =
        tool_idx && *tool_idx >= 1 && *tool_idx <= std::ssize(m_tools_names) ? &m_tools_names[*tool_idx - 1] : nullptr;
    if (const object_info* tool = tool_name ? infos.get_object_info_by_type_name(*tool_name) : nullptr) {
        for (const std::string& pack_name : tool->facet<santa_stash_tool_info>().get_paks()) {
            const object_info* pack_info = infos.get_object_info_by_type_name(pack_name);
            // A pack name without an object is passed over, so the list holds only packs whose
            // contents could be looked up.
            if (!pack_info)
                continue;
            // The values fill the struct by position: icon, pack name, item name, caption.
            // Reordering the fields of pack would mix these up without a compile error, as all
            // four are strings.
            pack entry{tool->image_path, pack_name, tool->type_name, tool->description};
            // Price and quantity both come from what creating the pack yields: the "gold" item is
            // the price, the tool's own item the number of tools. If a name occurs more than once,
            // the last one counts; a pack without one of them keeps 0 there.
            for (const vorn_drop_roll_info& roll : pack_info->get_drop_action_rolls("create"))
                for (const vorn_reward_item& item : roll.items) {
                    if (item.type_name == "gold")
                        entry.gold = item.min_quantity;
                    else if (item.type_name == tool->type_name)
                        entry.quantity_item = item.min_quantity;
                }
            m_paks.push_back(std::move(entry));
        }
    }
    // Set up after the packs are collected, since the cell count is read from m_paks whenever the
    // list asks for it.
    list_widget(child("tools_spinboard"))
        .set_delegate({
            .get_cell_count = [this] { return static_cast<int>(m_paks.size()); },
            .create_cell = [this](const widget& owner, int index,
                               const rectangle& rect) { return create_cell(owner, index, rect); },
        });
    return true;
}

widget city_new_year_buy_tools_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    const widget cell = list.create_child("city_new_year_buy_tools_dlg_cell", rect);
    // An index past the packs still returns a tagged cell, but with no texts set and no purchase
    // action.
    if (index < std::ssize(m_paks)) {
        const pack& entry = m_paks[static_cast<std::size_t>(index)];
        // The tag is how buy_tool finds this picture again as the start of the flight; it uses
        // position - 1, which is this index, so both formats must match.
        cell.child("tool_texture").set_texture_name(entry.icon_name).set_tag(fmt::format("tool_texture_{}", index));
        cell.child("tool_descr_label").set_caption(fmt::format("{} x{}", entry.caption, entry.quantity_item));
        cell.child("tool_quantity_label").set_caption(fmt::format("x{}", entry.quantity_item));
        // Only the quantity mark is replaced here; the icon mark stays in the text, and the icon's
        // texture goes along with it. A gold value of -30 shows as 30.
        cell.child("tool_choose_button_label")
            .set_label_data({ui_utils::get_texture_name("price_bucks_icon")},
                replace_all(tr("*CityNewYearBuyFor", "Buy for {tb_icon} {quantity_tb}"), "{quantity_tb}",
                    std::to_string(std::abs(entry.gold))));
        // Hands over a position from 1: cell 0 buys position 1, which buy_tool looks up as
        // m_paks[0].
        cell.child("tool_choose_button").set_action(guard([this, index] { prepare_buy_tool(index + 1); }));
    }
    cell.set_tag(fmt::format("buy_tool_{}", index));
    return cell;
}

// The position must lie between 1 and the number of packs, as it is used as an index without a
// check. With the gold warning off the purchase starts at once; otherwise it waits for the
// player's consent.
void city_new_year_buy_tools_dlg::prepare_buy_tool(int position)
{
    const amount price = std::abs(m_paks[static_cast<std::size_t>(position - 1)].gold);
    if (!framework().settings_controller().gold_warning_enabled)
        return buy_tool(position);
    framework().dialogs().show_buy_for_tarvbucks_dialog({
        .price = price,
        .ok_callback = guard([this, position] { buy_tool(position); }),
    });
}

void city_new_year_buy_tools_dlg::buy_tool(int position)
{
    const pack& entry = m_paks[static_cast<std::size_t>(position - 1)];
    vorn_command command =
        vorn_create_command(entry.item_name_pak, {0, 0}, false, game().room_id, std::abs(entry.gold));
    // The purchase goes only where its rules take it: money that it lacks opens the shop, and nothing flies.
    if (const rule_verdict verdict = framework().cmd_processor().dry_run(command); !verdict) {
        // Either refusal ends here, before the flight and before the command is scheduled, so the
        // dialog stays open for another try.
        if (verdict.is_refused_as(refusal_kind::money_short))
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        else
            conlog("{}buy_tool refused: {}", log_prefix, verdict.reason);
        return;
    }
    // The tool flies into the mine window as the purchase goes out, whatever comes of it.
    const widget image = view().find_child(fmt::format("tool_texture_{}", position - 1));
    // Looked up here and not through get_santa_stash, which logs an error when there is no mine.
    // The flight is optional: without a model, a window delegate or its callback, the purchase
    // goes on unanimated.
    santa_stash_scripting* hosted = get_santa_stash_scripting();
    auto* model = hosted ? dynamic_cast<santa_stash*>(&hosted->scripting_object) : nullptr;
    if (model && model->ui_delegat && model->ui_delegat->play_tool_pick_anim)
        model->ui_delegat->play_tool_pick_anim(entry.item_name, image.screen_rect());

    create_state().set_source(entry.item_name_pak);
    // Both callbacks have to be attached before the command is moved into schedule.
    command.append_complete_callback(guard([this] { buy_tool_complete_success(); }));
    // Holds its own copy of the pack name and nothing of the dialog, so the log line does not
    // depend on the dialog or its packs still existing. The success callback does need the dialog,
    // which it closes.
    command.append_error_callback([pack_name = entry.item_name_pak] { buy_tool_complete_error(pack_name); });
    schedule(std::move(command));
}

void city_new_year_buy_tools_dlg::buy_tool_complete_error(std::string_view pack_name)
{
    conlog("{}buy_tool_complete_error: {}", log_prefix, pack_name);
}

void register_santa_stash_entrance(engine& host)
{
    host.component<city_scriptable_buildingsite>().add_table(
        buildsite_table_id::scriptable_new_year_santa_stash_buildsite,
        std::make_unique<scriptable_new_year_santa_stash_buildsite>());
    host.modules().add<new_year_2017_santa_stash_bubble>(new_year_2017_santa_stash_bubble::name);
    host.modules().add<city_new_year_buy_tools_dlg>(city_new_year_buy_tools_dlg::name);
    // Neither key is required: without a caption the dialog uses its default one, and without a
    // tool number it lists no packs.
    host.dialogs().add_opener(city_new_year_buy_tools_dlg::name,
        {number_key("tool_idx"), text_key("caption_id", "KEY")}, [](const command_params& arguments) {
            buy_tools_params params;
            // The number is passed on without a range check; init compares it with the configured
            // names.
            if (const auto index = arguments.find_integer("tool_idx"))
                params.tool_idx = static_cast<int>(*index);
            if (const std::string* caption = arguments.find("caption_id"))
                params.caption_id = *caption;
            show_dialog(city_new_year_buy_tools_dlg::name, std::move(params));
        });
}

} // namespace city::santa_stash
