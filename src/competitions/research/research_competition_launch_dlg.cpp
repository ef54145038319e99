/*
 * Lets the player pick a budget for a rocket launch and sends the launch. on_init_dialog reads the
 * contract ready on the pad, builds the cells and fills them from two caches: the budgets with
 * price and points, and a table of chances with a row for each budget and a column for each
 * mission of the rocket's model. Choosing a bookmark shows another row, while the clover's
 * callback rebuilds the table. on_launch tries the command dry, deals with missing money or a
 * confirmation, and then sends it. The timer closes the window when no competition time is left.
 */
#include "competitions/research/research_competition_launch_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/clover_dlg.h"
#include "competitions/research/execute_budget_mission_cmd.h"
#include "competitions/research/research_missions_page.h"
#include "core/string_extensions.h"
#include "engine/boosters/production_chain.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "spaceport/chain_descriptor.h"
#include "spaceport/spaceport_scripting_common.h"
#include "spaceport/spaceport_utils.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view log_prefix = "[research_competition_launch_dlg] ";
// The largest step that rounding up may add to a chance; beyond it shown_chance keeps the
// unrounded value.
constexpr double rounding_tolerance = 0.99;

// Indexed by cell number minus one. The size comes from the class, so a raised cell count without
// new names here would leave empty names at the end.
constexpr std::array<std::string_view, research_competition_launch_dlg::additional_mission_cells> frames{
    "compress_gray_slot_frame", "compress_green_slot_frame", "compress_green_slot_frame", "compress_blue_slot_frame",
    "compress_blue_slot_frame", "compress_purple_slot_frame"};
constexpr std::array<std::string_view, research_competition_launch_dlg::bookmarks> bookmark_panels{
    "panel_additional_mission_left", "panel_additional_mission", "panel_additional_mission",
    "panel_additional_mission_right"};

constexpr rgba normal_outline = rgba::from_shares(1, 1, 1);
constexpr rgba normal_text = rgba::from_shares(0.03, 0.34, 0.53);
// The clover pair colours the percent captions while the clover is active, to mark the chances as
// raised by it.
constexpr rgba clover_outline = rgba::from_shares(0.819, 0.329, 0);
constexpr rgba clover_text = rgba::from_shares(1, 1, 1);

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

// Drops trailing zeros, so 15.0 reads "15" and 2.5 reads "2.5". Fourteen significant digits also
// hide floating-point noise: 15.000000000000002 reads "15".
std::string number_text(double number)
{
    return fmt::format("{:.14g}", number);
}

/// The device's name of a texture; an empty name stays without texture.
std::string device_texture(std::string_view name)
{
    return name.empty() ? std::string() : get_device_texture_name(name);
}

const object_info* contract_info(const std::string& name)
{
    return name.empty() ? nullptr : find_info(name);
}

} // namespace

// Multiplies two percentages and rounds up: a budget of 25 and a mission of 10 give 2.5, shown as
// 3. When rounding up would add more than 0.99 the raw value stays, which covers two cases. A tiny
// chance keeps its size: 0.5 and 1 give 0.005, and 1 - 0.005 = 0.995 is too big a step. And a
// product that lands a hair above a whole number, such as 15.000000000000002, doesn't jump to 16.
double research_competition_launch_dlg::shown_chance(double budget_probability, double mission_probability)
{
    const double raw = budget_probability / 100 * (mission_probability / 100) * 100;
    const double rounded = std::ceil(raw);
    return rounded - raw > rounding_tolerance ? raw : rounded;
}

void research_competition_launch_dlg::on_init_dialog()
{
    m_manager = get_add_mission_manager();
    if (m_manager)
        m_manager->check_competition_data_and_try_to_fill_it(true);
    const std::optional<competition_record> competition =
        m_manager ? m_manager->get_active_competition() : std::nullopt;
    if (!competition)
        errlog("{}[load_utils_script] not have active competition", log_prefix);
    // Remembered for fill_reward_panel, which picks one of two chains by mechanic. For another
    // mechanic, or without a competition, the coins of the layout stay.
    m_has_utilities =
        competition && (competition->active_mechanic == "research_base" || competition->active_mechanic == "spaceport");

    const game_object* pad = find_object(object);
    if (!pad) {
        errlog("{}[on_init_dialog] object is empty", log_prefix);
        return close();
    }
    // Taken once for the standard missions, the machine and the points. The launch itself asks the
    // pad again through ready_contract.
    m_ready_contract = spaceport::get_contract_ready_to_launch(*pad);
    if (m_ready_contract.empty()) {
        errlog("{}[on_init_dialog] not have ready contract", log_prefix);
        return;
    }
    if (!m_manager)
        return;

    load_content(research_competition_launch_dlg_name);
    const widget standard = find_child("panel_standart_mission");
    if (!standard)
        return;
    for (int number = 1; number <= standard_mission_cells; ++number) {
        const widget cell = standard.create_child("research_competition_standart_mission_cell");
        cell.set_tag(fmt::format("mission_{}", number)).set_position({(number - 1) * cell.rect().width, 0});
    }
    // Needs the cells tagged just above, since it finds them by "mission_" and their number.
    fill_standard_missions();
    if (const widget coins = find_child("reward_coins_count"); coins)
        if (const std::optional<std::int64_t> shown = to_integer(coins.caption()))
            coins.set_caption(grouped(*shown));

    const widget additional = find_child("additinal_mission");
    if (!additional)
        return;
    for (int number = 1; number <= additional_mission_cells; ++number) {
        const widget cell = additional.create_child("panel_competition_additional_mission_cell");
        cell.set_tag(fmt::format("add_mission_{}", number)).set_position({(number - 1) * cell.rect().width, 0});
        cell.child("frame_slot").set_image_name(get_device_texture_name(frames[number - 1]));
    }
    for (int number = 1; number <= bookmarks; ++number)
        child(fmt::format("bookmark_button_{}", number)).set_action([this, number] { choose_bookmark(number); });
    const widget content = find_child("bookmark_content_panel");
    if (!content)
        return;
    for (int number = 1; number <= bookmarks; ++number) {
        const widget cell = content.create_child("research_competition_bookmark_cell");
        cell.set_tag(fmt::format("bookmark_cell_{}", number)).set_position({(number - 1) * cell.rect().width, 0});
    }

    // The first bookmark is chosen without its label: the layout's stands until a tap.
    show_bookmark_tabs(1);
    // The refresh builds the table of missions and chances for the first time; the later bookmark
    // taps reuse it.
    update_additional_panel(1, true);
    fill_bookmark_panel();
    fill_reward_panel();

    child("launch_btn").set_action([this] { on_launch(); });
    child("clover_btn").set_action([this] { on_clover(); });
    child("background_dlg").set_action([this] { hide_hint(); });
    show_clover_state();
    for (int number = 1; number <= additional_mission_cells; ++number) {
        const widget cell = find_child(fmt::format("add_mission_{}", number));
        if (!cell)
            break;
        cell.child("mission_btn").set_action([this, number] { toggle_hint(number); });
    }

    // Finds the quest by which on_timer measures the time left. A missing link in this chain
    // leaves m_competition_quest untouched.
    const auto* competitions = framework().find_component<competition_scripting_manager>();
    const competition_slot slot = competitions ? competitions->get_factories_competition_data() : nullptr;
    const competition_info* record = slot ? competition_manager().get_competition(slot->owner.id) : nullptr;
    if (record && record->quest_event_base)
        m_competition_quest = record->quest_event_base->id;

    const std::string available = spaceport::get_contract_available_to_launch(*pad);
    if (const object_info* info = contract_info(available))
        child("caption_text").set_caption(info->description);
    else
        errlog("{}[fill_caption_window] can't find launch contract {}", log_prefix, available);
}

// Chooses the chain's config by the active mechanic. A mechanic other than the two named here
// gives null without a log line of its own, so callers have to test the result.
const chain_config* research_competition_launch_dlg::mechanics_config() const
{
    if (!m_manager) {
        errlog("{}[get_mechanics_config] additional_mission_manager is null", log_prefix);
        return nullptr;
    }
    const std::optional<competition_record> competition = m_manager->get_active_competition();
    if (!competition) {
        errlog("{}[get_mechanics_config] not have active competition", log_prefix);
        return nullptr;
    }
    const chain_config* config = nullptr;
    if (competition->active_mechanic == "research_base" && !(config = get_research_base_config()))
        errlog("{}[get_mechanics_config] research_config is nil", log_prefix);
    if (competition->active_mechanic == "spaceport" && !(config = get_spaceport_config()))
        errlog("{}[get_mechanics_config] spaceport_config is null", log_prefix);
    return config;
}

// Goes from the ready contract to the rocket its facet names and then to that rocket's info. Each
// broken link is logged and gives null, and the callers go on without a machine.
const object_info* research_competition_launch_dlg::machine_info() const
{
    const object_info* contract = contract_info(m_ready_contract);
    if (!contract) {
        errlog("{}[get_machine_info] not can get contract's info {}", log_prefix, m_ready_contract);
        return nullptr;
    }
    const std::string& machine = contract->facet<chain_contract>().launch_rocket;
    if (machine.empty()) {
        errlog("{}[get_machine_info] not can get launch_rocket name", log_prefix);
        return nullptr;
    }
    const object_info* info = find_info(machine);
    if (!info)
        errlog("{}[get_machine_info] not can get object_info for launch_rocket", log_prefix);
    return info;
}

// Fills the cells in the order in which the rocket's config lists its missions. A mission without
// object info or config takes no cell, so the ones after it move up and leave no gap.
void research_competition_launch_dlg::fill_standard_missions() const
{
    const chain_config* config = mechanics_config();
    if (!config)
        return;
    const object_info* contract = contract_info(m_ready_contract);
    if (!contract)
        return errlog("{}[get_standart_mission_data] not can get contract's info {}", log_prefix, m_ready_contract);
    const std::string& machine = contract->facet<chain_contract>().launch_rocket;
    const rocket_config* rocket = config->get_rocket(machine);
    if (!rocket)
        return errlog("{}[get_standart_mission_data] rocket_config is nil for rocket: {}", log_prefix, machine);
    int number = 0;
    for (const std::string& name : rocket->get_missions()) {
        const object_info* info = find_info(name);
        const mission_config* mission = config->get_mission(name);
        if (!info || !mission)
            continue;
        // The number is counted before the percent is checked, so a mission with a percent outside
        // 0 to 100 keeps its cell in the layout's state. Missions beyond the last cell are logged
        // and dropped.
        if (++number > standard_mission_cells) {
            errlog("{}[update_standart_mission_view] incorrect mission index", log_prefix);
            continue;
        }
        const widget cell = find_child(fmt::format("mission_{}", number));
        const double percent = mission->get_percent();
        if (percent < 0 || percent > 100) {
            errlog("{}[update_standart_mission_view] incorrect percent_count", log_prefix);
            continue;
        }
        // A mission whose unlocker the player already has shows a mark in place of its percent.
        const bool is_done = game().get_unlocker(name);
        cell.child("percent").set_caption(number_text(percent) + "%").set_visible(!is_done);
        cell.child("mark").set_visible(is_done);
        if (!info->shop_image_path.empty())
            cell.child("image").set_texture_name(info->shop_image_path);
    }
}

// Builds the list on the first successful call and then hands out a pointer into m_budgets. The
// list depends on the mechanic, the rocket's name line and its model. A failed or empty build is
// not kept, so the next call tries again, and callers must allow for null.
const std::vector<launch_budget>* research_competition_launch_dlg::get_budgets()
{
    if (m_budgets)
        return &*m_budgets;
    if (!m_manager) {
        errlog("{}[get_budgets] additional_missions_manager is nil", log_prefix);
        return nullptr;
    }
    const object_info* machine = machine_info();
    const mechanic_config* mechanic =
        m_manager->config ? m_manager->config->find_mechanic(m_manager->active_mechanic) : nullptr;
    if (!machine || !mechanic)
        return nullptr;
    const chain_rocket_info& vehicle = machine->facet<chain_rocket_info>();
    const name_line_budgets* line = find_in(mechanic->get_budgets(), vehicle.model_group);
    const std::vector<mission_budget>* list = line ? find_in(line->get_budgets_by_model_map(), vehicle.model) : nullptr;
    if (!list) {
        errlog("{}[get_budgets] budgets_by_model_cfg is nil for {}, name line = {}", log_prefix,
            m_manager->active_mechanic, vehicle.model_group);
        return nullptr;
    }

    amount base_points = 0;
    const object_info* contract = contract_info(m_ready_contract);
    const drop_rolls& rolls =
        contract ? contract->get_drop_action_rolls("additional_mission") : drop_actions().get_drop_action_rolls("");
    if (!contract)
        errlog("{}[get_contract_roll] not can get drop actions info", log_prefix);
    else if (rolls.empty())
        errlog("{}[get_contract_roll] get_drop_action_rolls for additional_mission is nil", log_prefix);
    // Of the previewed drops, those whose type name contains "competition" count as points; if
    // several match, the last quantity stands. Without a match the base is 0, and so are the
    // points of each budget.
    for (const auto& [type_name, quantity] : framework().cmd_processor().get_objects_checks().preview_drop_rolls(rolls))
        if (type_name.find("competition") != std::string::npos)
            base_points = quantity;

    std::vector<launch_budget> budgets;
    for (const mission_budget& budget : *list) {
        launch_budget entry;
        // Of several currencies, the first in key order prices the launch.
        if (!budget.get_cost().empty()) {
            const auto& [currency, price] = *budget.get_cost().begin();
            entry.kind = currency == "coins" ? launch_budget::currency::coins
                : currency == "gold"         ? launch_budget::currency::premium
                                             : launch_budget::currency::free;
            entry.price = price;
        }
        // Kept apart from the price because a budget may cost both. With 500 coins and 20 gold,
        // "coins" comes first in key order, so the bookmark shows 500 coins, yet on_launch still
        // has to know about the 20 gold.
        if (const amount* gold = find_in(budget.get_cost(), "gold"))
            entry.gold = *gold;
        entry.points = base_points;
        // Fractions round up: 10 base points with a multiplier of 1.25 make 12.5 and show as 13.
        // Without the modifier the base points stay.
        if (const double* multiplier = find_in(budget.get_drop_modifier(), "competition_points_multiply"))
            entry.points = static_cast<amount>(std::ceil(static_cast<double>(base_points) * *multiplier));
        budgets.push_back(entry);
    }
    if (!budgets.empty())
        m_budgets = std::move(budgets);
    return m_budgets ? &*m_budgets : nullptr;
}

// Rebuilds two tables that belong together: m_missions holds the missions for the rocket's model,
// and m_chances holds a row for each budget with one chance for each of those missions, in the
// same order. Both are cleared first, so after a failure they are empty and the callers can tell.
void research_competition_launch_dlg::update_mission_info_table()
{
    m_missions.clear();
    m_chances.clear();
    const object_info* machine = machine_info();
    if (!machine || !m_manager)
        return;
    const chain_rocket_info& vehicle = machine->facet<chain_rocket_info>();
    // Kept in a local because the iterator found below points into it.
    const std::vector<name_line_info> lines = m_manager->get_missions_info_by_name_line();
    const auto line = std::ranges::find(lines, vehicle.model_group, &name_line_info::line_name);
    if (line == lines.end())
        return errlog("{}[update_mission_info_table] current line_name not exist in config", log_prefix);
    const bool is_clover_active = m_manager->is_clover_active();
    for (const mission_values& values : line->data.missions_vals)
        for (const model_probabilities& probabilities : values.all_probabilities) {
            if (probabilities.model_name != vehicle.model)
                continue;
            // The clover swaps the whole set of probabilities, which is why the table has to be
            // rebuilt once the clover changes. A missing mode counts as 0.
            const double* share = find_in(probabilities.prob_by_mode, is_clover_active ? "with_bonus" : "default");
            mission_entry entry{share ? *share : 0, values.icon_name, values.mission_name, std::nullopt};
            if (values.reward)
                entry.reward = std::pair(values.reward->reward_typename, values.reward->reward_quantity);
            m_missions.push_back(std::move(entry));
        }
    const std::vector<mission_budget>* budgets = find_in(line->data.budgets, vehicle.model);
    for (const mission_budget& budget : budgets ? *budgets : std::vector<mission_budget>()) {
        std::vector<double>& row = m_chances.emplace_back();
        // Runs over the finished m_missions, so the missions must be collected before the first
        // row is made.
        for (const mission_entry& mission : m_missions)
            row.push_back(shown_chance(budget.get_mission_probability(), mission.probability));
    }
}

// Shows the row of one bookmark. The tables are rebuilt on request or when either is empty; if
// they are still empty after that, the cells are left alone.
void research_competition_launch_dlg::update_additional_panel(int bookmark, bool refresh)
{
    if (m_chances.empty() || m_missions.empty() || refresh)
        update_mission_info_table();
    if (m_chances.empty() || m_missions.empty())
        return errlog("{}[update_additional_panel] not can fill mission_info", log_prefix);
    const bool is_clover_active = m_manager && m_manager->is_clover_active();
    for (int number = 1; number <= additional_mission_cells; ++number) {
        const widget cell = find_child(fmt::format("add_mission_{}", number));
        if (!cell)
            return;
        // Guards both indexes: a cell without a mission, or a bookmark without a row, keeps what
        // it showed before.
        if (number > count_of(m_missions) || bookmark > count_of(m_chances))
            continue;
        cell.child("percent")
            .set_caption(number_text(m_chances[bookmark - 1][number - 1]) + "%")
            .set_border_color(is_clover_active ? clover_outline : normal_outline)
            .set_color(is_clover_active ? clover_text : normal_text);
        cell.child("reward_image").set_texture_name(device_texture(m_missions[number - 1].icon_name));
    }
}

void research_competition_launch_dlg::choose_bookmark(int bookmark)
{
    hide_hint();
    show_bookmark_tabs(bookmark);
    // The bookmark changes which row is read but not the table, so no refresh is needed.
    update_additional_panel(bookmark, false);
    set_launch_label(bookmark);
}

void research_competition_launch_dlg::show_bookmark_tabs(int bookmark)
{
    // The new bookmark is stored even as the old one is compared, so m_active_bookmark is up to
    // date for on_launch. Choosing the active bookmark again changes no widgets.
    if (std::exchange(m_active_bookmark, bookmark) == bookmark)
        return;
    for (const std::string_view panel : bookmark_panels)
        find_child(panel).hide();
    for (int each = 1; each <= bookmarks; ++each) {
        const bool is_active = each == bookmark;
        find_child(fmt::format("bookmark_{}", each)).set_visible(!is_active);
        find_child(fmt::format("bookmark_active_{}", each)).set_visible(is_active);
        if (is_active)
            find_child(bookmark_panels[each - 1]).show();
    }
}

void research_competition_launch_dlg::fill_bookmark_panel()
{
    const std::vector<launch_budget>* budgets = get_budgets();
    // The cells and the budgets are matched by position, so a list of any other length fills none
    // of them.
    if (!budgets || budgets->size() != bookmarks)
        return errlog("{}[fill_bookmark_panel] budgets count in config not equals count tabs in window", log_prefix);
    const competition_config* config = get_factories_competition_config();
    const std::string* points_icon = config ? find_in(config->icons, "competition_points_icon") : nullptr;
    for (int number = 1; number <= bookmarks; ++number) {
        const widget cell = find_child(fmt::format("bookmark_cell_{}", number));
        const launch_budget& budget = (*budgets)[number - 1];
        cell.child("point_count").set_caption(to_text(budget.points));
        // Everything about the price is hidden first, then the parts for this budget's currency
        // are shown, so the outcome doesn't depend on the layout.
        for (const std::string_view hidden : {"free_label", "coin_icon", "price_coins", "tarvbucks_icon", "price_tb"})
            cell.child(hidden).hide();
        switch (budget.kind) {
        case launch_budget::currency::free: cell.child("free_label").show(); break;
        case launch_budget::currency::coins:
            cell.child("coin_icon").show();
            cell.child("price_coins").show().set_caption(grouped(budget.price));
            break;
        case launch_budget::currency::premium:
            cell.child("tarvbucks_icon").show();
            cell.child("price_tb").show().set_caption(grouped(budget.price));
            break;
        }
        if (points_icon)
            cell.child("point_icon").set_texture_name(device_texture(*points_icon));
    }
}

void research_competition_launch_dlg::set_launch_label(int bookmark)
{
    const std::vector<launch_budget>* budgets = get_budgets();
    if (!budgets || bookmark < 1 || bookmark > count_of(*budgets))
        return;
    const launch_budget& budget = (*budgets)[bookmark - 1];
    const widget label = child("launch_lbl");
    // A launch without a price gets the plain label, whatever its currency.
    if (budget.price <= 0)
        return void(label.set_caption(tr("*ResearchCompetitionLaunch", "Launch")));
    const std::string_view icon = budget.kind == launch_budget::currency::coins ? "coins_icon" : "tb_icon";
    std::string text = replace_fields(tr("*ResearchCompetitionLaunchFor", "Launch for {icon_name} {price_value}"),
        {{"price_value", grouped(budget.price)}});
    // Replaces the bare word and leaves the braces around it, so "{icon_name}" becomes
    // "{coins_icon}" and remains a field in the caption. A translation without the word passes
    // through unchanged.
    if (const std::size_t at = text.find("icon_name"); at != std::string::npos)
        text.replace(at, std::string_view("icon_name").size(), icon);
    label.set_caption(text);
}

// Uses m_manager without a test: on_init_dialog returns before this call when there is none. The
// coins come from the contract available to launch, while the picture comes from the machine of
// the ready contract.
void research_competition_launch_dlg::fill_reward_panel() const
{
    const game_object* pad = find_object(object);
    const std::string available = pad ? spaceport::get_contract_available_to_launch(*pad) : "";
    const object_info* contract = contract_info(available);
    if (!contract)
        return errlog("{}[fill_reward_panel] can't find launch contract {}", log_prefix, available);
    const std::optional<competition_record> competition = m_manager->get_active_competition();
    const spaceport::chain_descriptor* chain = competition && m_has_utilities
        ? (competition->active_mechanic == "spaceport" ? &spaceport::spaceport_chain()
                                                       : &spaceport::research_base_chain())
        : nullptr;
    if (chain)
        if (const std::optional<amount> coins = spaceport::get_contract_coins_reward(*chain, contract))
            child("reward_coins_count").set_caption(grouped(*coins));

    const object_info* machine = machine_info();
    std::string picture;
    if (machine) {
        const chain_rocket_info& vehicle = machine->facet<chain_rocket_info>();
        // A model without a name matches nothing, and if several match, the last picture stands.
        // With no match the name is empty and goes to the image as it is.
        if (const auto* models = find_in(m_manager->get_models_info_by_name_line(), vehicle.model_group))
            for (const name_line_model& model : *models)
                if (!model.model_name.empty() && model.model_name == vehicle.model)
                    picture = device_texture(model.launch_icon_name);
    }
    child("prototype_image").set_texture_name(picture);
}

void research_competition_launch_dlg::hide_hint() const
{
    if (m_hint)
        m_hint.hide();
}

// Creates the hint on the first tap and reuses it afterwards. A second tap on the same cell hides
// it, while a tap on another cell moves and refills it. The cell is remembered even after hiding,
// so visibility is tested as well: a third tap shows the hint again.
void research_competition_launch_dlg::toggle_hint(int cell)
{
    if (!m_hint) {
        m_hint = host().create_child("panel_competition_mission_hint");
        m_hint.set_tag("mission_hint");
        m_hint.child("background_hint").set_action([this] { hide_hint(); });
    }
    if (m_hint.visible() && cell == m_active_hint) {
        hide_hint();
    } else {
        fill_hint(cell);
        m_hint.show();
    }
    m_active_hint = cell;
}

void research_competition_launch_dlg::fill_hint(int cell)
{
    if (cell < 1 || cell > additional_mission_cells)
        return errlog("{}[setting_view_hint] incorrect tab index", log_prefix);
    if (m_chances.empty() || m_missions.empty())
        update_mission_info_table();
    // The first three cells open the hint to their right and the others to their left. With the
    // frame at 20, a cell at 100 that is 50 wide puts the hint at 170; a cell at 300 with a hint
    // 200 wide puts it at 320 - 200 = 120.
    const bool is_right = cell <= 3;
    const widget anchor = find_child(fmt::format("add_mission_{}", cell));
    const widget frame = anchor.get_parent();
    // The cell's position is relative to its frame, so the frame's own is added.
    const double x = frame.rect().x + anchor.rect().x;
    m_hint.set_position({is_right ? x + anchor.rect().width : x - m_hint.rect().width, frame.rect().y});
    m_hint.child("right_nose").set_visible(is_right);
    m_hint.child("left_nose").set_visible(!is_right);
    if (cell > count_of(m_missions))
        return;
    const mission_entry& mission = m_missions[cell - 1];
    m_hint.child("mission_name").set_caption(framework().strings().load(mission.mission_name, "Mission name"));
    if (!mission.reward)
        return;
    m_hint.child("multi_count").set_caption("x" + grouped(mission.reward->second));
    if (const object_info* info = find_reward_info(mission.reward->first)) {
        m_hint.child("reward_image").set_texture_name(info->shop_image_path);
        m_hint.child("name").set_caption(info->description);
    }
    const bool is_coins = mission.reward->first == "coins";
    m_hint.child("reward_background").set_visible(!is_coins);
    m_hint.child("reward_coins_background").set_visible(is_coins);
}

// Without a manager the clover counts as locked. The hint is hidden first, as its cell may be
// about to show new chances.
void research_competition_launch_dlg::show_clover_state() const
{
    hide_hint();
    const widget button_image = find_child("clover_image_btn");
    const widget image = find_child("clover_image");
    if (!button_image || !image || !find_child("clover_btn"))
        return;
    const std::string texture =
        get_device_texture_name(m_manager && m_manager->is_clover_active() ? "active_clover_btn" : "locked_clover_btn");
    button_image.set_image_name(texture);
    image.set_image_name(texture);
}

void research_competition_launch_dlg::on_clover()
{
    hide_hint();
    if (!m_manager)
        return;
    if (m_manager->is_clover_active()) {
        framework().dialogs().show_message_box({.type = message_box_local_error,
            .dlg_title = tr("*CityCloverTitle", "Clover luck"),
            .dlg_text = tr("*CityCloverExists", "You already bought clover of luck"),
            .button_text = tr("*CityOKButton", "OK")});
        return;
    }
    // The callback needs both steps: the button changes its picture, and the forced refresh
    // recomputes the chances for the bookmark that is active at that moment.
    show_dialog(clover_dlg_name, clover_dlg_params{guard([this] {
        show_clover_state();
        update_additional_panel(m_active_bookmark, true);
    })});
}

// Goes from refusals to sending: no manager or budget is logged, short money opens a shop window,
// another refusal is logged, a budget in premium currency may need a confirmation, and what is
// left launches at once.
void research_competition_launch_dlg::on_launch()
{
    hide_hint();
    if (!m_manager)
        return errlog("{}[on_click_launch] additional_missions_manager is nil", log_prefix);
    const std::vector<launch_budget>* budgets = get_budgets();
    if (!budgets)
        return errlog("{}[on_click_launch] get_budgets is nil", log_prefix);
    if (m_active_bookmark < 1 || m_active_bookmark > count_of(*budgets))
        return errlog("{}[on_click_launch] incorrect current_budget {}", log_prefix, m_active_bookmark);
    const launch_budget& budget = (*budgets)[m_active_bookmark - 1];
    // The launch's rules say whether it flies: the money of the budget, which may name more currencies than its
    // bookmark shows, among them. Short of it, the shop's window of the tarvbucks where they are short, else of the
    // coins.
    const rule_verdict verdict = framework().cmd_processor().dry_run(launch_command());
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        // Compares with the gold of the whole cost and not with the shown price. With a cost of
        // 500 coins and 20 gold, a player holding 5 gold is sent to the gold window although the
        // bookmark shows coins.
        if (game().gold < budget.gold)
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        else
            m_warning_dialog = framework().dialogs().show_not_enough_coins_dialog();
        return;
    }
    if (!verdict)
        return conlog("{}[on_click_launch] the launch is refused: {}", log_prefix, verdict.reason);
    if (budget.kind != launch_budget::currency::premium || !framework().settings_controller().gold_warning_enabled)
        return launch();
    // Kept in m_warning_dialog so that on_timer can take the question down together with this
    // window. A yes goes straight to launch, without another dry run here.
    m_warning_dialog = framework().dialogs().show_buy_for_tarvbucks_dialog({
        .product = tr("*ResearchCompetitionLaunchMachine", "launch machine"),
        .price = budget.price,
        .ok_callback = guard([this] { launch(); }),
    });
}

// Asks the pad anew on each call, so the command carries the contract that is ready at that time.
// Empty when the pad is gone.
std::string research_competition_launch_dlg::ready_contract() const
{
    const game_object* pad = find_object(object);
    return pad ? spaceport::get_contract_ready_to_launch(*pad) : "";
}

// The bookmarks count from 1 and the command's budgets from 0, so bookmark 1 sends budget 0. The
// arguments must stay the same as in launch, otherwise the dry run would judge another launch than
// the one sent.
vorn_scriptable_command research_competition_launch_dlg::launch_command() const
{
    return create_execute_budget_mission_cmd(object, ready_contract(), m_active_bookmark - 1);
}

void research_competition_launch_dlg::launch()
{
    // m_manager is not tested here because on_launch, the way in, has already done so.
    m_manager->send_execute_budget_mission(object, ready_contract(), m_active_bookmark - 1);
    close();
}

// Closes the window once the competition has no time left. An unknown quest, or one not started or
// already completed, counts as 0 seconds and closes it too. The warning goes first, so that no
// question about a launch outlives the window that would carry it out.
void research_competition_launch_dlg::on_timer(millis tick)
{
    if (!host().attached() || !m_checks.is_due(tick))
        return;
    const vorn_quest* quest = m_competition_quest ? quests_processor().get_quest_by(m_competition_quest) : nullptr;
    const std::int64_t remaining =
        quest && quest->started && !quest->completed ? quest->end_date_time - game().get_server_time_sec() : 0;
    find_child("clover_btn").set_visible(remaining > 0);
    if (remaining > 0)
        return;
    m_warning_dialog.delay_destroy_dialog();
    host().delay_destroy_dialog();
}

} // namespace city::competitions::research
