/*
 * Builds a train tree as one long strip inside a single list cell and keeps it in step with what
 * the player holds. `show_trains` finds the widgets and calls `rebuild`, which measures the strip
 * and refreshes the list; the list's delegate then comes back through `create_cell`, which draws
 * the plates and arrows of the active cells. Pressing a plate opens a research bubble, while the
 * buttons of a train cell craft or produce. `m_tree` picks the table, `m_progress` follows the
 * running bar, and `m_open_bubble` is carried over a rebuild. Nothing is drawn in the strip until
 * `m_controller` is set.
 */
#include "transport/research/train_transport_design.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/transport/transport_controller.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/view_module.h"
#include "support/text.h"

namespace city::transport {
namespace {

using ui_utils::get_device_texture_name;

constexpr std::string_view create_log = "[transport_spinboard::create_cell]";
constexpr std::string_view fill_log = "[transport_spinboard::fill_plate]";
constexpr std::string_view research_progress_background = "blind";
constexpr std::string_view draft_progress_background = "train_draft_progress_bg";
constexpr double locked_alpha = 0.5;

// The position indexes `plate_positions`, so the enum and that array must keep the same order;
// `plate_center` gives "plate_center", the tag the layouts must use.
std::string plate_tag(plate_position position)
{
    return fmt::format("plate_{}", plate_positions[position]);
}

/// A widget that the tree reports when the layout lacks it.
widget required(const widget& parent, std::string_view tag, std::string_view where)
{
    // The log is the only reaction: an empty widget is still returned, and the caller decides
    // whether to go on.
    const widget found = parent.find_child(tag);
    if (!found)
        errlog("{} can't find {}", where, tag);
    return found;
}

} // namespace

train_transport_design::train_transport_design(view_module& page) : m_page(page)
{
    // The list has one cell however long the tree is, so its width has to be set by `rebuild`
    // before each refresh. The callback holds `this`, so this object must outlive the list's use
    // of the delegate.
    m_page.bind_delegate("transport_spinboard_delegate",
        {.get_cell_count = [] { return 1; },
            .create_cell = [this](const widget& list, int, const rectangle& rect) { return create_cell(list, rect); }});
}

// Nothing is cached: a change in what the player holds reaches the plates, arrows and hidden cells
// only when the strip is built again.
bool train_transport_design::holds(std::string_view unlocker) const
{
    return game().get_unlocker(unlocker);
}

// Gives pointers into the tree's own table, in table order, and an empty list for an unknown tree
// name. `strip_width` and `create_cell` both go through it, which keeps the measured width equal
// to what is drawn.
std::vector<const design_cell*> train_transport_design::active_cells() const
{
    std::vector<const design_cell*> cells;
    if (const design_tree* tree = all_cells_info(m_tree))
        for (const design_cell& cell : *tree)
            if (cell.unlock_to_hide.empty() || !holds(cell.unlock_to_hide))
                cells.push_back(&cell);
    return cells;
}

std::vector<const design_arrow*> train_transport_design::active_arrows(const design_cell& cell) const
{
    std::vector<const design_arrow*> arrows;
    for (const design_arrow& arrow : cell.arrows) {
        // `unlock_to_hide` wins: when it is set, `unlock_to_show` is not looked at. With neither
        // set the arrow is present at all times.
        if (!arrow.unlock_to_hide.empty() ? !holds(arrow.unlock_to_hide)
                                          : arrow.unlock_to_show.empty() || holds(arrow.unlock_to_show))
            arrows.push_back(&arrow);
    }
    return arrows;
}

bool train_transport_design::need_update() const
{
    // A bar of a tree that has given way to a research table holds nothing up.
    if (!m_spinboard.visible())
        return true;
    // While the strip is visible, both a speed-up's fill and an unfinished bar hold an update
    // back, so that a rebuild does not cut the animation short.
    return !m_progress.is_force_progress_animation() && m_progress.is_animation_finished();
}

// A cell's width is known only from its loaded layout, so each active cell is loaded into a
// temporary child of the page, read and destroyed. Layouts 300, 200 and 300 wide give 800.
double train_transport_design::strip_width(const widget& page) const
{
    double width = 0;
    for (const design_cell* cell : active_cells()) {
        const widget measured = page.create_child(rectangle{});
        measured.load_content(cell->type);
        width += measured.rect().width;
        measured.destroy();
    }
    return width;
}

widget train_transport_design::create_cell(const widget& list, const rectangle& rect)
{
    const widget container = list.create_child(rect);
    // The strip builds itself once it is laid out, before the page has shown the tree.
    if (!m_controller)
        return container;
    // The left edge of the next cell: with cells 300 and 200 wide, they start at 0 and 300, and
    // `x` ends at 500, the sum that `strip_width` finds.
    double x = 0;
    for (const design_cell* data : active_cells()) {
        const widget cell = container.create_child(rectangle{x, 0, 0, 0});
        cell.load_content(data->type);
        // The cell was created with no size, so its width can be read only after `load_content`;
        // the height is the list's. `draw_plate` passes this rectangle on for placing the bubble.
        const rectangle cell_rect{x, 0, cell.rect().width, rect.height};
        cell.set_rect(cell_rect);
        x += cell_rect.width;
        for (const plate_position position : {plate_top, plate_center, plate_bottom})
            draw_plate(cell, *data, position, cell_rect);
        draw_arrows(cell, *data);
    }
    return container;
}

// Later steps override earlier ones: the table's colour, then grey if the drawing or unlocker is
// not held, then green if it can be started. A yellow research plate not held turns grey, and
// green once `check_requires` is true. A plate without a `ref` keeps its table colour.
design_color train_transport_design::plate_color(const design_plate& plate) const
{
    design_color color = plate.color;
    if (plate.ref.empty())
        return color;
    if (!holds(plate.ref))
        color = design_color::grey;
    // The craft is looked up only when no research matches the contract and `ref`; a research that
    // is found but cannot start does not fall through to it.
    if (const auto research = m_controller->get_research_by_contract_name(plate.contract, plate.ref)) {
        if (!m_controller->research_done(*research) && research->check_requires)
            color = design_color::green;
    } else if (const auto craft = m_controller->fill_craft(plate.ref); craft && craft->can_be_crafted) {
        color = design_color::green;
    }
    return color;
}

void train_transport_design::draw_plate(
    const widget& cell, const design_cell& data, plate_position position, const rectangle& cell_rect)
{
    const auto& item = data.items[position];
    // A cell has three places but need not fill them; an empty one is normal and is not logged.
    if (!item)
        return;
    const std::string_view texture = plate_color_names(plate_color(*item), data.type);
    if (texture.empty())
        return errlog("{} no plate texture for {} in {}", create_log, item->contract, data.type);
    const widget plate = cell.find_child(plate_tag(position));
    if (!plate)
        return;
    plate.show().set_image_name(get_device_texture_name(texture));
    // The action runs long after this call returns, so the plate's data and the rectangle are
    // captured as copies, not as references to the parameters.
    plate.set_action([this, item = *item, plate, cell_rect] { press_plate(item, plate, cell_rect); });
    fill_plate(plate, cell, *item);
}

void train_transport_design::fill_plate(const widget& plate, const widget& cell, const design_plate& data)
{
    const object_info* info = find_info(data.contract);
    if (!info)
        return errlog("{} no object info for {}", fill_log, data.contract);
    if (const widget image = required(plate, "train_image", fill_log))
        image.set_texture_name(get_device_texture_name(info->image_path));
    if (data.is_craft())
        fill_train_plate(plate, cell, data, *info);
    else
        fill_research_plate(plate, data);
}

void train_transport_design::fill_train_plate(
    const widget& plate, const widget& cell, const design_plate& data, const object_info& info)
{
    required(plate, "title_label", fill_log).set_caption(info.description);
    // The tree decides the figure: passengers for "local", coins for anything else. If the
    // controller has no value, the plate is still shown and its label keeps the layout's text.
    if (m_tree == "local") {
        plate.find_child("passengers_plate").show();
        if (const auto passengers = m_controller->get_passangers_productivity(data.contract))
            plate.find_child("passengers_label").set_caption(format_checked("+%d", {*passengers}));
    } else {
        plate.find_child("coins_plate").show();
        if (const auto coins = m_controller->get_income_coins(data.contract))
            plate.find_child("coins_label")
                .set_caption(format_checked("+%s", {framework().formats().format_digit_compact(*coins)}));
    }
    if (const auto stops = m_controller->get_max_stops(data.contract))
        plate.find_child("stops_plate").find_child("stops_label").set_caption(format_checked("%d", {*stops}));

    // The lock look and the text of what is missing both need a craft; without one they stay as
    // the layout has them, but the button is still set up.
    if (const auto craft = m_controller->fill_craft(data.ref)) {
        apply_lock_look(plate, data, !craft->can_be_crafted);
        required(plate, "required_label", fill_log).set_caption(craft->missed_description);
    }
    set_up_train_button(plate, cell, data);
}

void train_transport_design::fill_research_plate(const widget& plate, const design_plate& data)
{
    const auto research = m_controller->get_research_by_contract_name(data.contract, data.ref);
    if (research) {
        apply_lock_look(plate, data, !research->check_requires);
        // The bar runs only for a research that is under way, has its requirements met and is not
        // done; the pointer is used only during the call.
        if (research->research_in_progress && research->check_requires && !m_controller->research_done(*research))
            start_progress(plate, &*research);
    }
    const widget level = required(plate, "level_label", fill_log);
    // The layout's caption is itself the format, so it can be filled once per loaded cell;
    // `rebuild` loads the cells afresh. The level shown is the one being worked on:
    // `current_level` 0 of `need_level` 3 fills in 1 and 3. A research of one level shows no text.
    if (research && research->need_level > 1)
        level.set_caption(format_checked(level.caption(), {research->current_level + 1, research->need_level}));
    else
        level.set_caption("");
}

// A plate whose `ref` is held is left as laid out, with its done mark. Any other loses the mark,
// and only one that has a `ref` and is locked gets the dimmed picture and the lock.
void train_transport_design::apply_lock_look(const widget& plate, const design_plate& data, bool is_locked) const
{
    if (!data.ref.empty() && holds(data.ref))
        return;
    plate.find_child("done_container").hide();
    if (data.ref.empty() || !is_locked)
        return;
    // The picture moves under the `grayscaled` widget, after `fill_plate` has given it its
    // texture. Without that widget it stays where it is, and the lock is shown all the same.
    if (const widget grayscaled = plate.find_child("grayscaled"))
        plate.find_child("train_image").set_parent(grayscaled).set_alpha(locked_alpha);
    plate.find_child("lock_image").show();
}

// Shows one of three buttons, which belong to the cell and not to the plate: create for a train
// that is held or needs no drawing, make for a drawing that can be crafted, and the grey one
// otherwise.
void train_transport_design::set_up_train_button(const widget& plate, const widget& cell, const design_plate& data)
{
    if (data.ref.empty() || holds(data.ref)) {
        // The action name is built now and kept in the callback: a contract "train_a" gives
        // "train_a_contract:create".
        cell.find_child("create_button")
            .show()
            .set_disabled(false)
            .set_action([this, action = fmt::format("{}_contract:create", data.contract)] {
                m_controller->goto_factory_to_produce(action);
            });
        return;
    }
    if (const auto craft = m_controller->fill_craft(data.ref); craft && craft->can_be_crafted) {
        // `ref` is a view, so the tree data it points into must outlive the button. The null
        // research makes `start_progress` use the drawing's background and set no times.
        cell.find_child("make_button").show().set_disabled(false).set_action([this, ref = data.ref, plate] {
            m_controller->produce_craft(ref);
            start_progress(plate, nullptr);
        });
        return;
    }
    // The grey button stays enabled on purpose of its action: a press has to explain what is
    // missing.
    cell.find_child("make_button_grey").show().set_disabled(false).set_action([this, ref = data.ref] {
        explain_drawing(ref);
    });
}

// Asks for the craft again at the time of the press, so the message tells what is missing then,
// not when the strip was built.
void train_transport_design::explain_drawing(std::string_view ref) const
{
    const auto craft = m_controller->fill_craft(ref);
    if (!craft)
        return;
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_text = craft->missed_description.empty()
            ? tr("*TransportResearchNeedComplete", "Need to complete required researches")
            : craft->missed_description,
        .button_text = tr("*CityOKButton", "OK")});
}

void train_transport_design::start_progress(const widget& plate, const research_item* research)
{
    const progress_widget bar(plate.find_child("progress_widget"));
    // Set before the check, so a plate without a bar leaves `m_progress` empty instead of pointing
    // at an earlier one. It follows one bar, the last started.
    m_progress = bar;
    if (!bar)
        return;
    bar.set_background_image(research ? research_progress_background : draft_progress_background);
    bar.set_finish_callback([this] { rebuild(); });
    if (research) {
        // The bar wants elapsed time, so the controller's figure is taken as milliseconds left and
        // subtracted. A research of 60 seconds gives 60000; with 45000 left the bar starts at
        // 15000.
        const millis all = m_controller->research_length_time(*research) * ms_per_second;
        bar.set_all_progress_time(all).set_current_progress_time(
            all - m_controller->research_in_progress_time(*research));
    }
    bar.start_animation();
}

void train_transport_design::press_plate(const design_plate& data, const widget& plate, const rectangle& cell_rect)
{
    if (m_progress.is_force_progress_animation())
        return;
    const auto research = m_controller->get_research_by_contract_name(data.contract, data.ref);
    if (!research)
        return;
    // Kept so that `reopen_bubble` can find the same research again after a rebuild.
    m_bubble_contract = data.contract;
    m_bubble_ref = data.ref;
    open_bubble(*research);
    const rectangle plate_rect = plate.rect();
    rectangle placed = m_open_bubble->get_rect();
    // The bubble stands to the right of the plate with their bottom edges level. For a cell at x
    // 300 and a plate at 20, 100 sized 80 by 50, a bubble 120 high goes to x 400, y 30. Cells lie
    // at y 0, so only x needs the cell's offset.
    placed.x = cell_rect.x + plate_rect.x + plate_rect.width;
    placed.y = plate_rect.y + plate_rect.height - placed.height;
    m_open_bubble->set_rect(placed);
}

void train_transport_design::open_bubble(const research_item& research)
{
    if (m_open_bubble && m_open_bubble->is_open())
        m_open_bubble->on_destroy();
    // The bubble is made inside the list's only cell, so after a refresh it must be opened again
    // in the new one.
    m_open_bubble = create_research_bubble(research, *m_controller, m_spinboard.cell(0));
    m_open_bubble->init();
    // The research is copied into the callback, since the callers pass a local that is gone by the
    // time the player presses.
    m_open_bubble->force_callback = [this, item = research] { force(item); };
}

void train_transport_design::follow_records()
{
    // A speed-up's fill ends in a rebuild of its own.
    if (m_progress.is_force_progress_animation())
        return;
    m_progress = {};
}

void train_transport_design::reopen_bubble(const rectangle& placed)
{
    // The record is looked up anew, so the bubble shows the research as it is after the change; if
    // it is no longer found, the bubble stays closed.
    const auto research = m_controller->get_research_by_contract_name(m_bubble_contract, m_bubble_ref);
    if (!research)
        return;
    open_bubble(*research);
    m_open_bubble->set_rect(placed);
}

void train_transport_design::force(const research_item& item)
{
    if (m_progress.is_force_progress_animation())
        return;
    // The fill starts before the controller is told, so `follow_records` and `need_update` already
    // see a forced animation if that call leads back to them.
    m_progress.force_progress();
    m_controller->force_research(item);
}

void train_transport_design::draw_arrows(const widget& cell, const design_cell& data) const
{
    for (const design_arrow* arrow : active_arrows(data)) {
        const bool is_lit = arrow->ref.empty() || holds(arrow->ref);
        const std::string_view texture = arrow_color_names(is_lit ? arrow->color : design_color::grey, arrow->type);
        const widget piece = cell.find_child(arrow->type);
        // A missing texture or piece costs only this arrow; the rest of the cell is still drawn.
        if (texture.empty() || !piece) {
            errlog("{} can't draw {}", create_log, arrow->type);
            continue;
        }
        piece.set_image_name(get_device_texture_name(texture)).show();
    }
}

void train_transport_design::show_trains(const widget& page, bool show)
{
    // `rebuild` measures on this page and `switch_tree` finds its buttons there, so this method
    // has to run before either.
    m_page_widget = page;
    const widget local = page.find_child("train_button_local");
    const widget world = page.find_child("train_button_world");
    if (!local || !world)
        errlog("[transport_spinboard::show_trains] can't find the tree buttons");
    local.set_visible(show).set_action([this] { switch_tree("local"); });
    world.set_visible(show).set_action([this] { switch_tree("world"); });
    // Done once only, because `switch_tree` swaps these images afterwards: setting them on each
    // show would turn the local button green again while the world tree is shown.
    if (!m_is_first_show_done) {
        local.set_image_name(get_device_texture_name(train_type_button_colors[button_enable]))
            .set_pressed_image(get_device_texture_name(train_type_button_colors[button_disable]));
        world.set_image_name(get_device_texture_name(train_type_button_colors[button_disable]))
            .set_pressed_image(get_device_texture_name(train_type_button_colors[button_enable]));
    }
    page.find_child("horizontal_separator").set_visible(show);
    m_spinboard = list_widget(page.find_child("transport_spinboard"));
    m_spinboard.set_visible(show);
    if (show)
        rebuild();
    m_is_first_show_done = true;
}

void train_transport_design::rebuild()
{
    if (!m_spinboard)
        return;
    // The strip's cells are made again, and an open bubble with them, drawn from its research as it now stands.
    const bool has_bubble = m_open_bubble && m_open_bubble->is_open();
    const rectangle placed = has_bubble ? m_open_bubble->get_rect() : rectangle{};
    // The order matters: the width must be set before the refresh lays the strip out, and the
    // bubble comes back last because it needs the new cell.
    m_spinboard.set_cell_width(strip_width(m_page_widget));
    m_spinboard.update_content();
    if (has_bubble)
        reopen_bubble(placed);
}

void train_transport_design::switch_tree(std::string_view tree)
{
    const widget local = m_page_widget.find_child("train_button_local");
    const widget world = m_page_widget.find_child("train_button_world");
    if (!local || !world)
        return errlog("[transport_spinboard::switch_tree] can't find the tree buttons");
    if (tree == m_tree)
        return vrblog("general", "[transport_spinboard::switch_tree] the {} tree is shown already", tree);
    // Set before `rebuild`, which picks its cells by this name. The bubble is also closed before
    // it, or `rebuild` would find it open and bring it back.
    m_tree = std::string(tree);
    // The other tree has not the plate that the bubble stood beside.
    if (m_open_bubble && m_open_bubble->is_open())
        m_open_bubble->on_destroy();
    // Local's images are saved first, as the next step overwrites them with world's; a second
    // switch puts both buttons back as they were.
    const std::string local_image = local.image_name();
    const std::string local_pressed = local.pressed_image();
    local.set_image_name(world.image_name()).set_pressed_image(world.pressed_image());
    world.set_image_name(local_image).set_pressed_image(local_pressed);
    if (!m_spinboard)
        return;
    rebuild();
    // The trees differ in length, so a scroll position from one has no meaning in the other; the
    // new tree is shown from its start.
    m_spinboard.set_active_page(0);
}

} // namespace city::transport
