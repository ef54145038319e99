/*
 * Draws a board of building plates and ties their buttons to cell controllers. Setup first
 * collects a controller for each cell and position, either the controller's custom ones or ones
 * configured from the page descriptor, and then updates the board, whose delegate calls
 * create_cell. A cell gets its arrows and then its plates; build_plate loads a plate's layout and
 * fill_cell sets its texts, picture, marks and actions. The collected controllers are the shared
 * state: they must be in place before the board updates, and a position without one has no plate.
 */
#include "transport/info/building_chain_info_page.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::transport {
namespace {

// These names are the keys of the controller maps and the argument of plate_at. A new name needs a
// branch there, or it would read the center plate.
const std::vector<std::string> plate_positions = {"top", "bottom", "center"};
constexpr double greyed_alpha = 0.5;

/// The plate's button widget by the type that its controller reports; "fake" is a placeholder that no layout has.
constexpr std::array<std::string_view, 9> button_tags = {"button_buy", "button_buy_gray", "button_goto", "fake",
    "button_upgrade", "button_upgrade_gray", "fake", "fake", "button_build"};

const chain_plate_description& plate_at(const chain_cell_description& cell, std::string_view position)
{
    return position == "top" ? cell.top : position == "bottom" ? cell.bottom : cell.center;
}

std::vector<std::string> texts_of(const std::vector<std::string_view>& names)
{
    return {names.begin(), names.end()};
}

} // namespace

std::string building_chain_info_page::log_prefix(std::string_view function) const
{
    return fmt::format("[{}::{}] ", m_page.name, function);
}

void building_chain_info_page::init_info_page()
{
    const std::string opening = fmt::format("[{}:on_init_page] ", m_page.name);
    bind_delegate("info_spinboard_delegate",
        {.get_cell_count = [this] { return get_cell_count(); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, index, rect); }});
    load_content(m_page.name);

    controller().set_plate_positions(plate_positions);
    controller().init();
    const int custom_count = controller().get_custom_cell_count();
    // A positive count means that the controller brings its own cells; the descriptor's cells are
    // then not read.
    if (custom_count > 0) {
        conlog("{}create custom content controllers for cells. Cell count = {}", opening, custom_count);
        // One slot for each custom cell, even if none of its positions has a controller. Only
        // controllers that exist are stored, so a missing key stands for no plate.
        m_cell_controllers.resize(static_cast<std::size_t>(custom_count));
        for (int index = 0; index < custom_count; ++index)
            for (const std::string& position : plate_positions)
                if (chain_cell_controller* found = controller().get_cell_controller(index, position))
                    m_cell_controllers[static_cast<std::size_t>(index)][position] = found;
    } else {
        conlog("{}fill own content", opening);
        // Failure is possible only on a page that configures by type. The layout is loaded by
        // then, but the board is neither shown nor updated.
        if (!configure_own_content())
            return;
    }

    const widget holder = m_page.spinboard_in_bevel ? find_child("bevel") : view();
    const list_widget spinboard(holder.find_child("info_spinboard"));
    spinboard.show();
    // create_cell reads m_cell_controllers, so this has to follow both branches above.
    spinboard.update_content();
    update_page();
}

// Fills m_cell_controllers from the descriptor. A missing controller ends the setup of a page that
// configures by type; on other pages that position just stays without a plate.
bool building_chain_info_page::configure_own_content()
{
    const int count = get_cell_count();
    for (int index = 0; index < count; ++index) {
        // The count may exceed the described cells, as with the extra tablet cell: with 5
        // described cells and a count of 6, index 5 is logged and gets no slot.
        if (index >= static_cast<int>(m_page.cells.size())) {
            warnlog("{}Warning! not init controller for cell with idx = {}", log_prefix("on_init_page"), index);
            continue;
        }
        const chain_cell_description& cell = m_page.cells[static_cast<std::size_t>(index)];
        if (m_cell_controllers.size() <= static_cast<std::size_t>(index))
            m_cell_controllers.resize(static_cast<std::size_t>(index) + 1);
        for (const std::string& position : plate_positions) {
            const chain_plate_description& plate = plate_at(cell, position);
            chain_cell_controller* configured = configure_plate(index, position, plate);
            if (!configured && m_page.configures_by_type)
                return false;
            if (configured)
                m_cell_controllers[static_cast<std::size_t>(index)][position] = configured;
        }
        if (!cell.arrows.empty())
            controller().set_cell_arrows(index, texts_of(cell.arrows));
    }
    return true;
}

// Finds the controller for one plate and copies the description into it. Null means that none was
// found, and then nothing has been written.
chain_cell_controller* building_chain_info_page::configure_plate(
    int index, std::string_view position, const chain_plate_description& plate)
{
    chain_cell_controller* made = nullptr;
    if (m_page.configures_by_type) {
        // An empty type name only earns a log line: the lookup below still runs with it, and a
        // null result fails like any other.
        if (plate.cell_controller_type.empty())
            conlog("{}Use defult cell controller for cell with index={}and position={}", log_prefix("on_init_page"),
                index, position);
        made = controller().get_cell_controller_by_type(plate.cell_controller_type);
        if (!made) {
            errlog("{}ERROR! Can't get plate controller with name {}", log_prefix("on_init_page"),
                plate.cell_controller_type);
            return nullptr;
        }
    } else {
        made = controller().get_cell_controller(index, position);
        if (!made)
            return nullptr;
    }

    // An empty list leaves the controller's own object types in place, while the layout name and
    // the level fields below are overwritten in any case.
    if (!plate.object_types.empty())
        made->set_object_type(texts_of(plate.object_types));
    made->plate_type = std::string(plate.plate_type);
    made->level_max = plate.level_max;
    made->level_min = plate.level_min;
    made->level_shift = plate.level_shift;
    // The client string wins; the translation under the same key, with its default text, is used
    // only when that string is empty.
    const std::string described = get_client_string(plate.description_key);
    made->description_text = described.empty() ? tr(plate.description_key, "object information") : described;
    // Picture, title and tab belong to pages that configure by type; elsewhere the controller
    // keeps its own. An empty field below also leaves the controller's value alone.
    if (!m_page.configures_by_type)
        return made;
    if (!plate.custom_image.empty())
        made->image_path = std::string(plate.custom_image);
    if (!plate.title_key.empty())
        made->title_text = tr(plate.title_key, plate.default_title);
    if (!plate.goto_tab.empty())
        made->goto_tab_name = std::string(plate.goto_tab);
    return made;
}

// Counts the cells to draw, which on a tablet is one more than there are cells with content: a
// descriptor count of 4 gives 5 there and 4 on a phone.
int building_chain_info_page::get_cell_count() const
{
    const int custom = controller().get_custom_cell_count();
    const int count = custom == chain_info_controller::custom_cell_count_none ? m_page.cell_count : custom;
    // One more on tablets, so that the last cell of the chain can be scrolled fully into view.
    return count + (controller().is_tablet() ? 1 : 0);
}

// The index must already be within m_cell_controllers, as it is not checked here; a position
// without a controller gives null.
chain_cell_controller* building_chain_info_page::find_controller(int index, std::string_view position) const
{
    const auto& plates = m_cell_controllers[static_cast<std::size_t>(index)];
    const auto found = plates.find(position);
    return found == plates.end() ? nullptr : found->second;
}

widget building_chain_info_page::create_cell(const widget& spinboard, int index, const rectangle& rect) const
{
    const widget cell = spinboard.create_child(rect);
    // Children are placed relative to the cell, so the origin is 0, 0 and not the cell's place on
    // the board.
    const rectangle inside{0, 0, rect.width, rect.height};
    show_arrows(cell, index, inside);
    // The arrows are already drawn at this point, so a cell without a slot, such as the extra one
    // on tablets, is returned with no plates.
    if (index < 0 || index >= static_cast<int>(m_cell_controllers.size())) {
        warnlog("{}Warning! controllers. Array index out of bounds. idx = {}", log_prefix("create_cell"), index);
        return cell;
    }
    const double correction = controller().is_tablet() ? m_page.top_correction_tablet : m_page.top_correction_phone;
    for (const std::string& position : controller().get_plate_positions()) {
        // No child is made for a missing controller. notify_callback relies on that when it
        // matches children to positions.
        if (!find_controller(index, position)) {
            warnlog("{}Warning! Empty plate controller for cell with idx ={}, position ={}", log_prefix("create_cell"),
                index, position);
            continue;
        }
        rectangle placed = inside;
        // Only the top plate is moved; others start at the cell's origin. With a height of 200 and
        // a correction of 10, its y becomes 110.
        if (position == "top")
            placed.y += rect.height / 2 + correction;
        build_plate(cell.create_child(placed), index, position);
    }
    return cell;
}

// The position must have a controller, which both callers check, since the layout name is read
// through it unchecked. An empty name loads nothing, and fill_cell then logs an error and stops.
void building_chain_info_page::build_plate(const widget& plate, int index, std::string_view position) const
{
    // Taken before the layout is loaded and set again afterwards, so the plate keeps its place
    // whatever size the layout brings.
    const rectangle placed = plate.rect();
    if (const std::string& layout = find_controller(index, position)->plate_type; !layout.empty())
        plate.load_content(layout);
    plate.set_rect(placed);
    fill_cell(plate, index, position);
}

void building_chain_info_page::notify_callback(const notification& event)
{
    // A refusal, a command run again or an outside change may move the level that a plate's building asks: each
    // drawn plate is built again where it stands.
    if (!event.is(events::country_level_changed) || m_destroyed)
        return;
    const widget holder = m_page.spinboard_in_bevel ? find_child("bevel") : view();
    const list_widget spinboard(holder.find_child("info_spinboard"));
    // The board can hold more cells than there are controller slots, and find_controller does not
    // check its index, so the smaller count is the limit.
    const int count = std::min(spinboard.cell_count(), static_cast<int>(m_cell_controllers.size()));
    for (int index = 0; index < count; ++index) {
        const widget cell = spinboard.cell(index);
        if (!cell)
            continue;
        // The arrows come first, then a plate for each position that has a controller, in their order.
        const std::vector<widget> parts = cell.children();
        // Child 0 is the arrow plate, which show_arrows creates even when there are no arrows to
        // show.
        std::size_t next = 1;
        for (const std::string& position : controller().get_plate_positions()) {
            const chain_cell_controller* plate = find_controller(index, position);
            if (!plate || next >= parts.size())
                continue;
            // The child is counted before the layout check because create_cell makes one for each
            // controller, even one without a layout. Skipping it uncounted would shift the later
            // positions onto wrong plates.
            const widget drawn = parts[next++];
            if (plate->plate_type.empty())
                continue;
            // The old content has to go first, or the layout would be loaded on top of it. This
            // also restores captions that served as patterns and were already filled.
            drawn.remove_childs();
            build_plate(drawn, index, position);
        }
    }
}

void building_chain_info_page::show_arrows(const widget& cell, int index, const rectangle& rect) const
{
    const widget arrows = cell.create_child(rect);
    arrows.load_content("arrows_plate");
    arrows.set_rect(rect);
    const std::vector<std::string>* tags = controller().get_cell_arrows(index);
    if (!tags || tags->empty())
        return warnlog(
            "{}Warning! cell_arrows. Arrows array is empty for cell with idx = {}", log_prefix("create_cell"), index);
    for (const std::string& tag : *tags) {
        if (tag.empty())
            continue;
        if (const widget arrow = arrows.find_child(tag))
            arrow.show();
        else
            warnlog("{}can't find arrow with name  '{}' for cell with idx = {}", log_prefix("create_cell"), tag, index);
    }
}

// Fills a plate whose layout is already loaded, since the widgets are looked up by name. A bad
// index, a missing controller or an empty layout name is logged and leaves the plate as it is.
void building_chain_info_page::fill_cell(const widget& plate, int index, std::string_view position) const
{
    if (index < 0 || index >= static_cast<int>(m_cell_controllers.size()))
        return errlog("{}Error! controllers. Array index out of bounds. idx = {}", log_prefix("fill_cell"), index);
    const chain_cell_controller* controller = find_controller(index, position);
    if (!controller)
        return errlog(
            "{}Error! controller is nil for cell with idx ={}, position ={}", log_prefix("fill_cell"), index, position);
    if (controller->plate_type.empty())
        return errlog(
            "{}plate_type is empty for plate with idx = {}, position = {}", log_prefix("fill_cell"), index, position);

    plate.find_child("title_label").show().set_caption(controller->get_title());
    plate.find_child("item_image")
        .show()
        .set_texture_name(controller->get_object_image_path())
        .set_ready_progress_as_indicator();
    // The number is an index into button_tags: 0 shows button_buy and 4 shows button_upgrade. A
    // number outside the table shows no button.
    const int button_type = controller->get_button_type();
    if (button_type >= 0 && button_type < static_cast<int>(button_tags.size()))
        plate.find_child(button_tags[static_cast<std::size_t>(button_type)]).show();
    // The shift is the number of stages that do not count for this plate: with a shift of 2, stage
    // 2 shows no check mark and stage 3 does.
    if (m_page.shows_check_mark && controller->get_object_current_stage_num() - controller->level_shift > 0)
        plate.find_child("check_icon").show();
    show_level_marks(plate, *controller);
    set_button_actions(plate, *controller);
    if (m_page.shows_plate_state)
        show_plate_state(plate, *controller);
}

// Stacks one mark for each level from level_min to level_max, both included. The layout's
// level_active gives the first rectangle and level_item_space the gap; without either, or with no
// maximum, nothing is drawn.
void building_chain_info_page::show_level_marks(const widget& plate, const chain_cell_controller& controller) const
{
    const widget marks = plate.find_child("level_plate");
    const widget first = marks.find_child("level_active");
    const widget gap = marks.find_child("level_item_space");
    if (!first || !gap || controller.level_max <= 0)
        return;
    rectangle at = first.rect();
    for (int level = controller.level_min; level <= controller.level_max; ++level) {
        // At stage 4 with a shift of 2, two levels are reached: marks 1 and 2 load the active
        // layout and mark 3 the inactive one.
        const int reached = controller.get_object_current_stage_num() - controller.level_shift;
        const widget mark = marks.create_child(at);
        mark.load_content(level > reached ? "info_level_plate_inactive" : "info_level_plate_active");
        mark.set_rect(at);
        const widget label = mark.find_child("level_label");
        // The caption from the layout is the pattern, and the level fills its directive.
        label.set_caption(format_checked(label.caption(), {level}));
        // With marks 20 high and a gap of 5, y grows by 25 from one mark to the next.
        at.y += at.height + gap.rect().height;
    }
}

void building_chain_info_page::set_button_actions(const widget& plate, const chain_cell_controller& controller) const
{
    // The page outlives none of its plates, and the cell controllers live as long as the page.
    const chain_cell_controller* target = &controller;
    // The actions capture the pointer by value, because the reference parameter is gone once this
    // method returns.
    plate.find_child("button_buy").set_action([target] { plate_buy_action(*target); });
    plate.find_child("button_buy_gray").set_action([target] { plate_buy_gray_action(*target); });
    plate.find_child("button_goto").set_action([target] { plate_goto_action(*target); });
    plate.find_child("button_upgrade").set_action([target] { plate_upgrade_action(*target); });
    plate.find_child("button_upgrade_gray").set_action([target] { plate_upgrade_gray_action(*target); });
    // Build and upgrade end in the same controller call, while the two gray buttons have actions
    // that do nothing.
    plate.find_child("button_build").set_action([target] { plate_build_action(*target); });
    // This action also needs the page itself, whose descriptor decides whether the box has a
    // title.
    plate.find_child("info_button").set_action([this, target] { plate_info_action(*target); });
}

void building_chain_info_page::plate_info_action(const chain_cell_controller& controller) const
{
    message_box_params box{.type = message_box_plain,
        .dlg_text = controller.description_text,
        .button_text = tr("*CityOKButton", "OK"),
        .on_close_callback = [] {}};
    if (m_page.info_box_has_title)
        box.dlg_title = tr("*CityBusStationBuyBusPageAlertTitle", "Information");
    framework().dialogs().show_message_box(std::move(box));
}

// Adds lock, count and greying to a plate that fill_cell has already given its picture and
// caption.
void building_chain_info_page::show_plate_state(const widget& plate, const chain_cell_controller& controller) const
{
    if (controller.is_plate_locked()) {
        plate.find_child("lock_image").show();
        plate.find_child("lock_label").show().set_caption(controller.require_message());
    }
    const amount current = controller.count_cur();
    const amount most = controller.count_max();
    if (most >= 0 || current > 0) {
        plate.find_child("image_count").show();
        const widget label = plate.find_child("label_count");
        // A maximum of 0 shows the bare current count. Otherwise the caption is a pattern for both
        // numbers: "%d/%d" with 2 and 5 becomes "2/5".
        label.set_caption(most == 0 ? to_text(current) : format_checked(label.caption(), {current, most}));
    }
    const widget image = plate.find_child("item_image");
    const widget grayscaled = plate.find_child("grayscaled");
    // The picture moves under the "grayscaled" widget, so both must exist in the layout; if either
    // is missing, it stays as it was.
    if (controller.is_image_grayscaled() && image && grayscaled)
        image.set_parent(grayscaled).set_alpha(greyed_alpha);
}

} // namespace city::transport
