// The research page: its start, the type buttons, the research table with its cells, the countdown, and starting and
// speeding up a research. What a tap on a cell does is in transport_research_diagram.cpp.

#include "transport/research/transport_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/transport/transport_controller.h"
#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "transport/research/research_texts.h"

namespace city::transport {
namespace {

using ui_utils::get_device_texture_name;

// Must equal the number of entries in both tables below; the tags button_cell_0 to button_cell_4
// that the type buttons get follow from it.
constexpr int type_button_count = 5;
/// By type button.
constexpr std::array<std::string_view, type_button_count> transport_button_type = {
    "bus", "airplane", "ship", "truck", "rocket"};
// The image names are the type names themselves, so renaming a type also changes the texture that
// its button asks for.
constexpr std::array<std::string_view, type_button_count> transport_image = transport_button_type;
// Cell indices run along the rows, so the cell under index 5 is 9. The diagram source has its own
// constant of this name, and the two have to stay equal.
constexpr int table_columns = 4;
constexpr millis countdown_step = 1000;
constexpr double dimmed_picture = 0.5;

/// The display order of a vehicle type's researches; only buses have one.
const std::vector<std::string_view>& research_sort_type(std::string_view type)
{
    // A research's place here is its cell index. Each name is compared with `contract_name`, so a
    // misspelt one gives an error line in the log and a gap in the table.
    static const std::vector<std::string_view> research_sort_type_bus = {"car_mover", "auto_electrics", "car_engine",
        "car_body", "car_wheels", "onboard_computer", "transmission", "car_interior", "car_tires", "fuel_injection",
        "blended_fuel", "conditioners", "suspension", "recuperative_braking", "hybrid_engine", "interior_lighting",
        "car_dampers", "parktronic", "car_exhaust_system", "car_seats", "stabilizer_suspension", "cruise_control",
        "car_engine_turbine", "car_airbags"};
    static const std::vector<std::string_view> none;
    return type == "bus" ? research_sort_type_bus : none;
}

// Types for which `update_page` hands the page over to the design tree instead of filling the
// table.
bool is_train_any(std::string_view type)
{
    return type == "train" || type == "gambling_train";
}

} // namespace

transport_dlg::transport_dlg()
{
    bind_delegate("button_table_delegate",
        {.get_cell_count = [] { return type_button_count; },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_button_cell(list, index, rect); }});
    bind_delegate("transport_table_delegate",
        {.get_cell_count = [this] { return count_of(m_research_list); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_research_cell(list, index, rect); }});
}

// The type is taken from the controller before the first `update_page`, which chooses between
// table and tree by it. The caption and list rectangles are saved after that call: no pick exists
// yet, so the list has not been opened and its labels still stand where the layout put them.
void transport_dlg::on_init_page()
{
    load_content("transport");
    controller->set_correct_balance_widget_type(view().get_parent());
    m_current_transport_type = controller->transport_type;
    m_chosen_transport_type = controller->transport_type;
    m_research_list = controller->get_research_items();
    // Connects the controller to the page: its update call fetches the researches again instead of
    // redrawing the list at hand.
    controller->set_update_dialog_callabck(guard([this] { update_page_with_reload(); }));
    update_page();

    list_widget(find_child("transport_table")).scroll_to_top();
    list_widget(find_child("button_table")).update_content();
    if (const widget caption = find_child("research_caption"))
        m_info_research_caption_rect = caption.rect();
    if (const widget item = find_child("research_item"))
        m_info_research_item_rect = item.rect();
}

void transport_dlg::start_contract(int)
{
    update_page_with_reload();
}

// Works from `m_research_list` as it stands and fetches nothing, so callers fill the list first.
// It puts the researches in display order, then shows exactly one of the tree, the table and the
// bevel with the notice.
void transport_dlg::update_page(bool follows)
{
    // Reloads can still come in through callbacks after the page is destroyed or while the tree's
    // bar runs. They leave before anything is cleared, so the shown state stays whole.
    if (!m_tree.need_update() || m_page_destroed)
        return;
    // The pick has to be saved first, because `hide_info_research` resets it. It is put back even
    // when the list can't be reopened now, so that a later redraw can try again.
    const std::optional<int> kept = follows ? m_info_research_pick : std::nullopt;
    hide_info_research();
    m_info_research_pick = kept;
    // No research counts as running until `fill_research_cell` meets one and stores its index; a
    // stale index would keep the countdown going and refuse new starts.
    m_research_idx = -1;

    // This ends the life of every pointer that `item_at` has given out.
    m_sort_reserach_list.clear();
    const auto& order = research_sort_type(m_current_transport_type);
    if (order.empty()) {
        m_sort_reserach_list.assign(m_research_list.begin(), m_research_list.end());
    } else {
        for (const std::string_view name : order) {
            const auto found = std::ranges::find(m_research_list, name, &research_item::contract_name);
            if (found == m_research_list.end())
                errlog("[transport_dlg:update_page] no research {} for its cell", name);
            // A research that isn't found still takes its place as an empty entry. If "car_engine"
            // at 2 were absent, "car_body" would stay at 3 and the later ones would keep their
            // indices too.
            m_sort_reserach_list.push_back(
                found == m_research_list.end() ? std::nullopt : std::optional<research_item>(*found));
        }
    }

    if (is_train_any(m_current_transport_type)) {
        show_info_bevel(false);
        show_transport_table(false);
        // The tree draws from the controller, so it gets it before it is shown.
        m_tree.set_train_controller(*controller);
        m_tree.show_trains(view(), true);
        return;
    }
    m_tree.show_trains(view(), false);
    const bool is_empty = m_sort_reserach_list.empty();
    show_info_bevel(is_empty);
    show_transport_table(!is_empty);
    // Comes last because reopening depends on the drawn table: it looks up the cell's button and
    // reads `m_research_idx`, which filling the cells sets.
    if (kept)
        reopen_info_research(*kept);
}

void transport_dlg::show_info_bevel(bool show) const
{
    const widget bevel = find_child("info_bevel");
    if (!bevel)
        return errlog("[transport_dlg:show_info_bevel] Can't find info_bevel");
    if (!show) {
        bevel.hide();
        return;
    }
    // An already visible bevel keeps the caption it got when it was shown.
    if (bevel.visible())
        return;
    bevel.show();
    bevel.find_child("info_bevel_label")
        .set_caption(tr("*TransportResearchTreeNotAvailable", "Available in the next version "));
}

void transport_dlg::show_transport_table(bool show) const
{
    const list_widget research_table(find_child("transport_table"));
    if (!research_table)
        return errlog("[transport_dlg:show_transport_table] Can't find transport_table");
    research_table.set_visible(show);
    for (int strip = 1; strip <= table_columns; ++strip)
        find_child(fmt::format("strip{}", strip)).set_visible(show);
    if (!show)
        return;
    // The column count is set before the content is rebuilt, so that the cells are laid out in
    // rows of four.
    research_table.set_column_quantity(table_columns);
    research_table.update_content();
}

// While the bar is being forced the reload is put off to the end of its animation, with the same
// `follows`, so the cell is not replaced under the moving bar.
void transport_dlg::update_page_with_reload(bool follows)
{
    if (is_forcing()) {
        m_progress_widget.set_finish_callback(guard([this, follows] { update_page_with_reload(follows); }));
        return;
    }
    // `force_research` clears this flag, and a tap on the running research is ignored until a
    // reload sets it again.
    m_can_force_research = true;
    m_research_list = controller->fill_research(m_chosen_transport_type);
    m_chosen_transport_type = m_current_transport_type;
    update_page(follows);
}

// Compares a freshly read list with the shown one, so a country event that leaves these researches
// as they were redraws nothing and keeps the scroll position and open list.
void transport_dlg::notify_callback(const notification& event)
{
    // The researches are the country's: a refusal, a command run again or an outside change may move them in silence.
    // While one of the window's own commands waits, its answer reloads the page.
    if (!event.is(events::country_state_changed) || controller->is_waiting_for_answer() ||
        controller->fill_research(m_chosen_transport_type) == m_research_list)
        return;
    // Has to come before the reload: `update_page` returns at once while the tree still holds the
    // page back.
    m_tree.follow_records();
    update_page_with_reload(true);
}

// Makes all the type buttons active and then only the chosen one inactive, so the current type
// can't be picked again. The list is fetched here because `update_page` won't do it.
void transport_dlg::on_cell_select(int index)
{
    const std::string_view type = transport_button_type[static_cast<std::size_t>(index)];
    for (int each = 0; each < type_button_count; ++each)
        find_child(fmt::format("button_cell_{}", each)).set_active(true);
    find_child(fmt::format("button_cell_{}", index)).set_active(false);

    m_current_transport_type = std::string(type);
    // The next reload asks for the type that is shown, whatever was asked for before.
    m_chosen_transport_type = m_current_transport_type;
    m_research_list = controller->fill_research(type);
    // Ends the forced state of the bar that belonged to the former type; otherwise reloads of the
    // new type would go on waiting for it.
    if (is_forcing())
        m_progress_widget.set_force_progress_animation(false);
    // Every type button shows a research table: the tree gives way to it even while one of its bars runs.
    m_tree.show_trains(view(), false);
    // Called without `follows`, which drops the player's pick: index 3 means another research once
    // the type has changed.
    update_page();
}

widget transport_dlg::create_button_cell(const widget& table, int index, const rectangle& rect)
{
    const widget cell = table.create_child(rect);
    cell.load_content("button_table_cell");
    cell.set_rect(rect);
    const widget button = cell.find_child("button_cell");
    // The index goes into the tag so that `on_cell_select` can find each button from the page.
    button.set_tag(fmt::format("button_cell_{}", index)).set_action([this, index] { on_cell_select(index); });
    const std::string_view type = transport_button_type[static_cast<std::size_t>(index)];
    cell.find_child("type_transport")
        .set_image_name(get_device_texture_name(transport_image[static_cast<std::size_t>(index)]));
    if (type == m_current_transport_type)
        button.set_active(false);
    return cell;
}

// Null for an index outside the list and for a gap in it, so callers need one check for both. The
// pointer leads into `m_sort_reserach_list` and lasts only until the next `update_page`; callbacks
// that run later take a copy or the index instead.
const research_item* transport_dlg::item_at(int index) const
{
    const auto* entry = element_at(m_sort_reserach_list, index);
    return entry && *entry ? &**entry : nullptr;
}

widget transport_dlg::cell_button(int index) const
{
    return find_child(fmt::format("transport_button_cell_{}", index));
}

widget transport_dlg::create_research_cell(const widget& table, int index, const rectangle& rect)
{
    const research_item* item = item_at(index);
    // A gap still returns a widget, an empty one without content or tap, because the table expects
    // a cell for the index.
    if (!item) {
        errlog("[transport_dlg:transport_table_delegate] no research for cell {}", index);
        return table.create_child(rect);
    }
    const widget cell = table.create_child(rect);
    cell.load_content("transport_table_cell");
    cell.set_rect(rect);
    fill_research_cell(cell, index, *item);
    return cell;
}

// Fills a cell in layers: background and bar by state, then the icon, the start button and the
// lock. Later steps override earlier ones, so their order matters.
void transport_dlg::fill_research_cell(const widget& cell, int index, const research_item& item)
{
    // Button, background, icon and start button share this tap, and `transport_table_cell_select`
    // works out from the research's state what it means.
    const auto tap = [this, index] { transport_table_cell_select(index); };
    // True for a cell with no other below it. With 10 researches that is 6 to 9: 8 and 9 form the
    // short last row, and nothing stands under 6 and 7.
    const bool is_last_row = index + table_columns >= count_of(m_sort_reserach_list);
    const auto background = [&](const cell_textures& family) {
        cell.find_child("cell_bg")
            .set_image_name(get_device_texture_name(is_last_row ? family.last_normal : family.normal))
            .set_pressed_image(get_device_texture_name(is_last_row ? family.last_pressed : family.pressed));
    };
    const bool is_free = item.unlocks_for_start().empty() && item.require_buildings().empty();
    const bool is_highlighted = controller->is_heed_highlight(item);

    cell.find_child("transport_button_cell").set_tag(fmt::format("transport_button_cell_{}", index)).set_action(tap);
    cell.find_child("cell_bg").set_action(tap);

    if (item.research_in_progress) {
        background(blue_family);
        // The countdown finds its label through this index, and a value other than -1 also blocks
        // the start of another research.
        m_research_idx = index;
        cell.find_child("detail_icon").set_alpha(dimmed_picture);
        cell.find_child("research_progress_bg").show();
        cell.find_child("research_progress_label")
            .set_caption(tr("*TransportResearchTreeResearchInProgress", "Research in progress"));
        cell.find_child("level_label").set_caption(level_text(item.current_level + 1, item.need_level));
        const millis left = controller->research_in_progress_time(item);
        // Kept in seconds for the countdown, while the controller's remaining time and the bar
        // below are in milliseconds.
        m_process_end = to_seconds(left);
        cell.find_child("research_progress_timer_label")
            .set_caption(framework().formats().format_time_as_flash(m_process_end));
        m_progress_widget = progress_widget(cell.find_child("progress_widget"));
        // The length comes in seconds and is scaled for the bar. A research of 600 seconds with
        // 150000 ms left gives a total of 600000 and starts the bar at 450000.
        const millis total = controller->research_length_time(item) * ms_per_second;
        m_progress_widget.set_background_image("development_progress_background")
            .set_all_progress_time(total)
            .set_current_progress_time(total - left)
            .start_animation();
    } else {
        // Completion outranks the highlight, so a finished research is green even if the
        // controller highlights it.
        background(item.is_complete() ? green_family : is_highlighted ? blue_family : grey_family);
    }
    cell.find_child("level_research").set_caption(level_text(item.current_level, item.need_level));

    const widget icon = cell.find_child("type_research_icon").set_action(tap);
    const auto icon_images = [&](std::string_view normal, std::string_view pressed) {
        icon.set_image_name(get_device_texture_name(normal)).set_pressed_image(get_device_texture_name(pressed));
    };
    // The icon tells what a tap will do: speed up, nothing, start, or show what is needed. A
    // finished research has the same image for both states because its tap is ignored.
    if (item.research_in_progress) {
        icon_images("accelerate_0", "accelerate_1");
    } else if (item.is_complete()) {
        icon_images("diamonds_2_check", "diamonds_2_check");
        const double lift = framework().device().is_tablet ? 5 : 3;
        rectangle moved = icon.rect();
        // Moves one edge and shortens the icon by the same amount, so y + height stays put: with a
        // lift of 3, y 10 and height 30 become 13 and 27, and the sum is still 40.
        moved.y += lift;
        moved.height -= lift;
        icon.set_rect(moved);
    } else if (item.unlocks_for_start().empty()) {
        icon_images("study_0", "study_1");
    } else {
        icon_images("see_diagram_0", "see_diagram_1");
    }

    const widget start = cell.find_child("start_button");
    const object_info* contract = find_info(item.contract_name);
    // The start button replaces the icon and level only before the first level, for a contract
    // that asks for it, and while this research isn't running.
    const bool shows_start = item.current_level == 0 && contract &&
        contract->facet<vehicle_contract_info>().show_start_button && !item.research_in_progress;
    if (shows_start) {
        start.show();
        start.find_child("start_label").set_caption(tr("*TransportResearchTreeStart", "Start"));
        cell.find_child("level_research_bg").hide();
        icon.hide();
    }
    // The index is appended to the button's own tag, which keeps the start buttons of different
    // cells apart.
    start.set_tag(fmt::format("{}_{}", start.tag(), index)).set_action(tap);

    cell.find_child("lock_bg").hide();
    widget picture;
    if (is_free) {
        cell.find_child("lock").hide();
        picture = cell.find_child("detail_icon").set_texture_name(item.image_name);
    } else {
        picture = cell.find_child("grayscaled_detail_icon").set_texture_name(item.image_name);
        // Replaces whichever background was set above: a cell that still needs an unlock or
        // building and isn't highlighted ends up in locked grey.
        if (!is_highlighted)
            background(grey_locked_family);
    }
    picture.set_ready_progress_as_indicator();

    const widget name = cell.find_child("cell_label");
    name.set_caption(item.name).set_tag(fmt::format("cell_label{}", index));
    for (const widget& label : {cell.find_child("research_progress_label"), cell.find_child("level_label"),
             cell.find_child("research_progress_timer_label"), name})
        label.set_text_adjust_font_size(true);
}

void transport_dlg::on_timer(millis tick)
{
    update_research_progress_timer(tick);
}

// `m_num_tick` is the tick that has to be passed before the next step. After a step at 5000 the
// next comes with the first tick above 6000, and each takes one second off the label.
void transport_dlg::update_research_progress_timer(millis tick)
{
    if (m_research_idx == -1 || tick <= m_num_tick)
        return;
    m_num_tick = tick + countdown_step;
    m_process_end -= 1;
    // With 2.5 seconds left the steps give 1.5, 0.5 and -0.5, and the last one reloads. The
    // refilled cell then takes its time from the controller, not from this local count.
    if (m_process_end <= 0)
        return update_page_with_reload();
    cell_button(m_research_idx)
        .find_child("research_progress_timer_label")
        .set_caption(framework().formats().format_time_as_flash(m_process_end));
}

// One research runs at a time, so a running one is reported before the index is even looked at.
// Nothing is redrawn here; the new state appears with the next reload.
void transport_dlg::try_start_research(int index)
{
    const research_item* item = item_at(index);
    if (m_research_idx != -1)
        return show_msg_research_already_in_process();
    if (!item)
        return;
    m_chosen_transport_type = m_current_transport_type;
    controller->start_research(*item);
}

void transport_dlg::show_msg_research_already_in_process() const
{
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_text = tr("*TransportResearchTreeAlredyInProcess", "Another research is executing. Wait for completion"),
        .button_text = tr("*CityOKButton", "OK"),
        .on_close_callback = [] {}});
}

// The bar is forced before the controller gets the command, so a reload that answers it finds the
// animation running and waits for its end. A second call during the animation returns without
// another command.
void transport_dlg::force_research(int index)
{
    if (m_progress_widget) {
        if (is_forcing())
            return;
        m_progress_widget.force_progress();
        m_can_force_research = false;
    }
    if (const research_item* item = item_at(index))
        controller->force_research(*item);
}

} // namespace city::transport
