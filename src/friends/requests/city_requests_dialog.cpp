/*
 * Runs the inbox dialog as a list with one row, the content widget, in which each request category
 * is a block with a caption and an inner list. The model calls update_content when its data
 * changes, which rebuilds the blocks, lays them out and restores the scroll position. Inner lists
 * refuse manual scrolling: a drag of the outer list goes through scrolling, which shares it
 * between the outer list and the open blocks. m_outer_pos holds the last settled outer position
 * and has to follow each scroll made here. Tapping a caption starts an animation that on_timer
 * advances and that locks the list until it ends.
 */
#include "friends/requests/city_requests_dialog.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view category_layout = "city_requests_category";
constexpr millis category_animation_step = 200;
// The step is multiplied by the number of categories and capped here: one category takes 200, two
// or more take 400.
constexpr millis category_animation_longest = 400;
/// Opening a block scrolls the list when less than this share of a cell's pitch stays in view below it.
constexpr double open_scroll_share = 0.7;

/// The cells of an open block in view at once, on phones and on tablets.
constexpr int MAX_CATEGORY_SCROLL_CELLS = 3;
constexpr int MAX_CATEGORY_SCROLL_CELLS_TABLE = 4;

constexpr city_requests_dialog::look phone_look{MAX_CATEGORY_SCROLL_CELLS, 30, 30, 170, 7};
constexpr city_requests_dialog::look tablet_look{MAX_CATEGORY_SCROLL_CELLS_TABLE, 50, 50, 255, 5};

// Shared by the outer table and the inner list of each block.
constexpr table_options own_heights{.using_custom_cell_size = true, .set_scroll_area_without_scroll_pos = true};

bool hides_accept_all(vorn_network_type network)
{
    return network == vorn_network_vkontakte || network == vorn_network_moi_mir ||
        network == vorn_network_odnoklassniki;
}

} // namespace

const city_requests_dialog::look& city_requests_dialog::device_look()
{
    return framework().device().is_tablet ? tablet_look : phone_look;
}

// Only the two bevel sizes depend on the device; the animation flag is passed on as it stands.
dialog_init_arg city_requests_dialog::get_dialog_init_arg()
{
    const look& sizes = device_look();
    return {.has_animation = m_has_animation,
        .title_args_bevel_offset = sizes.title_args_bevel_offset,
        .title_args_bevel_width = sizes.title_args_bevel_width};
}

// Prepares bindings, widgets, the model and the cells, in that order. The early exits leave
// m_model empty, which is why later entry points test it before they work.
void city_requests_dialog::on_init_dialog()
{
    m_day_limit_label = load_requests_configuration();
    bind_delegate("requests_table_delegate",
        {
            .get_cell_count = [] { return 1; },
            .create_cell = [this](const widget& list, int,
                               const rectangle& rect) { return create_content_cell(list, rect); },
            .on_scroll = [this] { scrolling(list_widget(child("requests_table")).drag_delta()); },
        });
    bind_action("on_requests_accept_all_button_action", [this] { on_requests_accept_all_button_action(); });
    bind_action("on_requests_room_specific_action", [this] { on_requests_room_specific_action(); });
    if (!load_content(city_requests_dialog_name))
        return close();
    child("requests_accept_all_button").set_unactive_action([this] {
        on_requests_accept_all_button_unactive_action();
    });
    list_widget(child("requests_table")).set_table_options(own_heights);

    if (m_day_limit_label)
        find_child("requests_day_limit_label").set_visible(*m_day_limit_label);
    requests_controller& controller = framework().requests();
    if (!controller.auto_accept_feature_available) {
        // Without the feature, the bevel and the table take over the button's strip. Since y grows
        // upwards, lowering y and adding the same amount to the height keeps the top edge in
        // place: with a button 40 high, y 60 and height 300 become 20 and 340, and the top stays
        // at 360.
        const widget button = find_child("requests_accept_all_button");
        const double room = button.rect().height;
        button.hide();
        for (const std::string_view tag : {"requests_bevel", "requests_table"}) {
            const widget grown = find_child(tag);
            rectangle rect = grown.rect();
            rect.y -= room;
            rect.height += room;
            grown.set_rect(rect);
        }
    }

    m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_neighborhood_manager) {
        errlog("[on_init_dialog] neighborhood_manager is nil");
        return close();
    }
    m_model.emplace(controller);
    // The cells keep a reference to the model, so the model has to be created first and must
    // outlive them.
    m_cells.emplace(*m_model,
        request_cell_actions{
            .accept = [this](const request_cell& data) { on_cell_accept_action(data); },
            .use_object = [this](const request_cell& data) { on_cell_use_request_object(data); },
            .cancel = [this](const request_cell& data) { on_cell_cancel_action(data); },
            .accept_unactive = [this](const request_cell& data) { on_cell_accept_unactive_action(data); },
        },
        find_child("requests_accept_all_button"));
    // The callback is handed over before the first refresh is asked for, so that its result can
    // reach update_content.
    m_model->start([this] { update_content(); });
    refresh_active_requests();
}

// Initialisation may already have closed the dialog or stopped before the model was made; in both
// cases there is nothing to position.
void city_requests_dialog::on_post_init_dialog()
{
    if (m_is_ended || !m_model)
        return;
    list_widget(find_child("requests_table")).set_scroll_pos({0, 0});
    m_outer_pos = 0;
    m_barn_animator.emplace();
    update_room_header();
}

void city_requests_dialog::refresh_active_requests()
{
    if (m_model)
        m_model->refresh_active_requests();
}

void city_requests_dialog::update_dialog()
{
    if (view() && !m_is_ended)
        refresh_active_requests();
}

// A room change brings another set of requests, so besides the refresh the outer list returns to
// the top. m_outer_pos is reset with it, otherwise the scrolling call that follows would measure
// the jump against the old position.
void city_requests_dialog::notify_callback(const notification& event)
{
    if (!m_model || m_is_ended)
        return;
    if (event.is(events::country_room_changed)) {
        refresh_active_requests();
        update_room_header();
        list_widget(find_child("requests_table")).set_scroll_pos({0, 0});
        m_outer_pos = 0;
        scrolling();
    } else if (event.is(neighborhood::events::foreign_neighborhood_info_updated)) {
        refresh_active_requests();
    }
}

// Returns false while the controller reports its request command lock.
bool city_requests_dialog::on_end_dialog()
{
    return !framework().requests().is_request_cmd_locker();
}

void city_requests_dialog::end_dialog()
{
    if (m_model)
        m_model->end();
    lock_interface(false);
    cancel_accept_request_animation();
    // From here on update_content, notify_callback and update_dialog do nothing, so a late answer
    // from the model does not touch the widgets.
    m_is_ended = true;
}

void city_requests_dialog::close_window()
{
    if (!is_barn_animation_started())
        close();
}

// Puts the current room's name in the title and, if another room is open, shows the button for
// requests of specific rooms. The button carries a counter when such requests wait and a plain
// icon when there are none. Without the feature neither the title nor the button is touched.
void city_requests_dialog::update_room_header() const
{
    const requests_controller& controller = framework().requests();
    if (!controller.room_specific_feature_available)
        return;
    const int here = game().room_id;
    bool has_other_opened = false;
    for (const room_description& room : framework().rooms_api().get_rooms_info()) {
        if (room.id == here)
            find_child("dialog_title_caption").set_caption(room.name);
        else
            has_other_opened = has_other_opened || room.opened;
    }
    if (!has_other_opened)
        return;
    const widget button = find_child("requests_room_specific");
    const std::size_t waiting = m_model ? m_model->room_specific_requests.size() : 0;
    button.show();
    button.find_child("requests_room_specific_icon").set_visible(waiting == 0);
    button.find_child("requests_room_specific_icon_counter").set_visible(waiting > 0).set_caption(to_text(waiting));
}

// Called by the model after a refresh. An empty inbox closes the dialog unless requests for
// specific rooms are waiting; then the empty plate takes the table's place, so that the player can
// still reach them.
void city_requests_dialog::update_content()
{
    if (m_is_ended)
        return;
    create_content();
    const widget limit = find_child("requests_day_limit_label");
    if (limit.visible()) {
        const int left = m_model->answers_available;
        limit.set_caption(left != 0
                ? city_utils::format_with_check(tr("*CityRequestsAllowedAnswers", "You can answer to %d letters"), left)
                : tr("*RequestEmptyAvailabel", "Empty availabel"));
    }
    update_accept_all_requests_button();
    lock_interface(false);

    const widget table = find_child("requests_table");
    const widget plate = find_child("requests_empty_plate");
    if (m_model->category_infos.empty()) {
        if (!m_model->room_specific_requests.empty()) {
            table.hide();
            plate.show();
        } else {
            close_window();
            // Closing can end the dialog at once, and the rest must not run after that. If a barn
            // animation holds the window open, the method goes on.
            if (m_is_ended)
                return;
        }
    } else {
        table.show();
        plate.hide();
    }
    close_dialog_with_check();
}

void city_requests_dialog::update_accept_all_requests_button() const
{
    const widget button = find_child("requests_accept_all_button");
    if (hides_accept_all(framework().networks().get_current_network_type()))
        button.hide();
    // A button hidden here or during initialisation stays hidden, and its label needs no update.
    if (!button.visible())
        return;
    const requests_controller& controller = framework().requests();
    button.set_active(!m_model->category_infos.empty() && m_model->auto_accept_params.active);
    std::string label;
    // The gifts-only setting takes precedence over the wording that promises gifts in return.
    if (controller.auto_accept_only_gifts)
        label = tr("*CityAcceptAllGiftRequests", "Accept all gift requests");
    else if (m_model->auto_accept_params.response)
        label = tr("*CityAcceptAllRequestsAndSend", "Accept all requests and send gifts");
    else
        label = tr("*CityAcceptAllRequests", "Accept all requests");
    button.find_child("requests_accept_all_label").set_caption(label);
}

void city_requests_dialog::create_content()
{
    const list_widget table(child("requests_table"));
    // Height and position are read before the rebuild, because updating the table replaces
    // m_content and its blocks.
    const double old_height = m_content ? m_content.rect().height : 0;
    const double old_pos = table.scroll_pos().y;
    // A running animation holds the rectangles of the old blocks and cannot continue on new ones.
    // Its normal end, which enables the table again, is skipped, so the next line does that.
    m_animation.reset();
    table.set_disabled(false);
    table.update_content();
    const double shift = update_category_position();
    const double new_height = content_height();
    // Keep what the player was looking at; what a block could not take back moves the list.
    const double pos = new_height < old_height ? old_pos : old_pos + shift;
    table.set_scroll_pos({0, pos});
    m_outer_pos = table.scroll_pos().y;
    scrolling();
}

// The content starts with no height; update_category_position sets it once the heights of all
// blocks are known.
widget city_requests_dialog::create_content_cell(const widget& list, const rectangle& rect)
{
    m_content = list.create_child({0, 0, rect.width, 0});
    for (category_record& record : m_model->category_infos)
        build_block(record, m_content);
    return m_content;
}

void city_requests_dialog::build_block(category_record& record, const widget& content)
{
    const look& sizes = device_look();
    const widget block = content.create_child(category_layout);
    block.set_tag(fmt::format("category_{}", record.category.tag));
    record.widget = block;
    const widget caption = block.find_child("category_caption");
    caption.set_height(sizes.caption_height);
    caption.find_child("category_label")
        .set_caption(city_utils::format_with_check("%s (%d)", record.category.name, count_of(record.requests)));
    // The tag is captured instead of the record, so a tap looks the category up anew and is
    // ignored if it is gone.
    caption.set_action([this, tag = record.category.tag] { on_category_open(tag); });
    record.container = block.find_child("category_container");
    // The new container has no delegate or cells yet. Clearing the flag makes
    // update_category_content fill it when the block is open or next opened.
    record.updated = false;
    const list_widget inner(record.container);
    inner.set_table_options(own_heights);
    const double pitch = inner.cell_height() + inner.item_spacing();
    const int count = count_of(record.requests);
    // The height in view is capped, the full height is not. On a phone, with a pitch of 100 and
    // five requests, they are 300 and 500, so 200 has to be scrolled inside the block.
    record.height = pitch * std::min(count, sizes.max_category_scroll_cells);
    record.height_full = pitch * count;
    block.set_height(sizes.caption_height);
}

// The delegate finds its record by tag on each call, so it holds no pointer into the model's list.
// A vanished category counts as empty, and an index without a request gets a bare widget.
list_delegate city_requests_dialog::create_delegate(const std::string& category_tag)
{
    return {
        .get_cell_count =
            [this, category_tag] {
                const category_record* record = find_record(category_tag);
                return record ? count_of(record->requests) : 0;
            },
        .create_cell =
            [this, category_tag](const widget& list, int index, const rectangle& rect) {
                const category_record* record = find_record(category_tag);
                const received_request* request = record ? element_at(record->requests, index) : nullptr;
                if (!request)
                    return list.create_child(rect);
                const widget cell = m_cells->create_request_cell(list, *request, rect);
                return cell.set_tag(fmt::format("{}_{}", cell.tag(), index));
            },
        .allow_manual_scroll = [] { return false; },
    };
}

// The pointer leads into the model's own list, so use it at once and do not keep it across a
// refresh.
category_record* city_requests_dialog::find_record(std::string_view tag)
{
    if (!m_model)
        return nullptr;
    const auto found = std::ranges::find(
        m_model->category_infos, tag, [](const category_record& each) { return std::string_view(each.category.tag); });
    return found == m_model->category_infos.end() ? nullptr : &*found;
}

double city_requests_dialog::content_height() const
{
    return m_content ? m_content.rect().height : 0;
}

// Distance from the top of the content to the top of the block, whereas y is measured from the
// bottom. With content 400 high, a block at y 30 and 330 high starts 40 below the top.
double city_requests_dialog::block_top(const category_record& record) const
{
    const rectangle rect = record.widget.rect();
    return content_height() - rect.y - rect.height;
}

// Lays the blocks out in two passes, because a y measured from the bottom needs the total height
// first. With captions of 30, spacing 10, a margin of 30 and a second block open by 300, the
// blocks start at 0 and 40, the total is 400 and their y values are 370 and 30. Returns the sum of
// what the open blocks could not scroll themselves.
double city_requests_dialog::update_category_position()
{
    const look& sizes = device_look();
    const list_widget table(child("requests_table"));
    const double spacing = table.item_spacing();
    double shift = 0;
    double top = 0;
    std::vector<std::pair<double, double>> places; // Top and height of each block.
    for (category_record& record : m_model->category_infos) {
        const double height = sizes.caption_height + (record.open ? record.height : 0);
        if (record.open)
            shift += update_category_content(record);
        places.emplace_back(top, height);
        top += height + spacing;
    }
    const double height = (places.empty() ? 0 : top - spacing) + sizes.bottom_margin;
    if (m_content)
        m_content.set_height(height);
    for (std::size_t index = 0; index < places.size(); ++index) {
        category_record& record = m_model->category_infos[index];
        const auto [block_top, block_height] = places[index];
        record.widget.set_rect({0, height - block_top - block_height, m_content.rect().width, block_height});
        record.widget.find_child("category_caption").set_position({0, block_height - sizes.caption_height});
        record.container.set_height(block_height - sizes.caption_height);
    }
    // The scroll windows are computed from the new rectangles, so they come after the layout.
    table.update_layout();
    update_category_scroll();
    return shift;
}

double city_requests_dialog::update_category_content(category_record& record)
{
    double shift = 0;
    const list_widget inner(record.container);
    if (!record.updated) {
        record.updated = true;
        inner.set_delegate(create_delegate(record.category.tag));
        inner.update_content();
        inner.scroll_to_top();
        double pos = record.scroll.pos;
        if (pos > 0) {
            // Positions count from the block's first cell: the cells in view stay in view when others are removed,
            // and what lies past the block's shortened end moves the outer list on instead.
            const double end = inner.scroll_area().height - record.height;
            if (record.height_full < record.old_full_height && end > 0 && pos > end) {
                shift = pos - end;
                pos = end;
            }
            inner.set_scroll_pos({0, pos});
        }
    }
    record.widget.find_child("category_up").set_visible(record.open);
    record.widget.find_child("category_down").set_visible(!record.open);
    return shift;
}

void city_requests_dialog::update_category_scroll()
{
    // Windows of the outer position, counted with what the open blocks before hold out of sight: within a block's
    // window the drag scrolls its inner list.
    const int visible = device_look().max_category_scroll_cells;
    const list_widget table(child("requests_table"));
    const double outer_limit = std::max(content_height() - table.rect().height, 0.0);
    double hidden = 0;
    for (category_record& record : m_model->category_infos) {
        record.widget.find_child("category_up").set_visible(record.open);
        record.widget.find_child("category_down").set_visible(!record.open);
        if (count_of(record.requests) > visible)
            record.scroll.scrollable = true;
        const list_widget inner(record.container);
        const double range =
            record.open && record.updated ? std::max(inner.scroll_area().height - inner.rect().height, 0.0) : 0;
        // A block near the end of the content cannot reach the top of the view, so its window
        // opens at the outer limit. With an outer limit of 300 and two open blocks that each hide
        // 200, at tops 0 and 340, the windows are 0 to 200 and 500 to 700.
        record.scroll.left = std::min(block_top(record), outer_limit) + hidden;
        record.scroll.right = record.scroll.left + range;
        hidden += range;
    }
}

// Turns the outer position and all inner ones into a single position, adds the movement, and
// divides the sum again. Without an argument the movement is whatever the table has moved since
// m_outer_pos, so a call right after that was updated just brings the lists into line.
void city_requests_dialog::scrolling(std::optional<double> asked)
{
    if (!m_model)
        return;
    const list_widget table(child("requests_table"));
    const double moved = asked.value_or(table.scroll_pos().y - m_outer_pos);
    double wanted = m_outer_pos;
    double hidden = 0;
    for (const category_record& record : m_model->category_infos)
        if (record.open && record.scroll.scrollable) {
            wanted += list_widget(record.container).scroll_pos().y;
            hidden += record.scroll.right - record.scroll.left;
        }
    const double outer_limit = std::max(content_height() - table.rect().height, 0.0);
    wanted = std::clamp(wanted + moved, 0.0, outer_limit + hidden);

    double passed = 0;
    std::optional<double> held;
    for (const category_record& record : m_model->category_infos) {
        if (!record.open || !record.scroll.scrollable)
            continue;
        const list_widget inner(record.container);
        const double range = record.scroll.right - record.scroll.left;
        // Blocks past the wanted position rest at their start, blocks before it at their end, and
        // at most one is caught in between. That one holds the outer list still: with windows 0 to
        // 200 and 500 to 700, a wanted 600 puts the first inner list at 200, the second at 100 and
        // the outer list at 500 - 200 = 300.
        if (held || wanted <= record.scroll.left) {
            inner.set_scroll_pos({0, 0});
        } else if (wanted < record.scroll.right) {
            inner.set_scroll_pos({0, wanted - record.scroll.left});
            held = record.scroll.left - passed;
        } else {
            inner.set_scroll_pos({0, range});
            passed += range;
        }
    }
    table.set_scroll_pos({0, held.value_or(wanted - passed)});
    m_outer_pos = table.scroll_pos().y;
}

void city_requests_dialog::on_category_open(const std::string& category_tag)
{
    category_record* record = find_record(category_tag);
    // Taps during an animation are dropped, since its saved rectangles describe the layout before
    // it began.
    if (!record || m_animation)
        return;
    if (record->open)
        close_category(*record);
    else
        open_category(*record);
}

void city_requests_dialog::open_category(category_record& record)
{
    // A block that has not been filled since it was built opens without animation, as it has no
    // cells to show until the end step creates them.
    start_category_animation(record, record.height, !record.updated);
}

void city_requests_dialog::close_category(category_record& record)
{
    start_category_animation(record, -record.height, false);
}

// The sign of end gives the direction: the height to add when opening, or its negative when
// closing. The open flag changes at once, while the sizes follow on later ticks.
void city_requests_dialog::start_category_animation(category_record& record, double end, bool instant)
{
    const bool opening = end > 0;
    record.open = opening;
    const millis longest =
        std::min<millis>(category_animation_step * count_of(m_model->category_infos), category_animation_longest);
    const list_widget table(child("requests_table"));
    block_animation running{
        .end = end,
        .duration = instant ? 0 : longest,
        .tag = record.category.tag,
        .content_height = content_height(),
        .scroll_start = table.scroll_pos(),
        .scroll_target = table.scroll_pos(),
    };
    for (const category_record& each : m_model->category_infos)
        running.blocks.push_back(each.widget.rect());

    if (opening) {
        const list_widget inner(record.container);
        const double pitch = open_scroll_share * (inner.cell_height() + inner.item_spacing());
        const double bottom = block_top(record) + record.widget.rect().height;
        const double view_bottom = table.scroll_pos().y + table.rect().height;
        const double room = view_bottom - bottom;
        if (room < pitch) {
            // Brings the start of the opened cells into view. With a table 400 high at position 0
            // and a pitch share of 70, a caption ending at 380 leaves 20, so the target is 70. One
            // ending at 450 lies below the view, so the target is 450 - 400 + 70 = 120.
            const double base = room < 0 ? bottom - table.rect().height : table.scroll_pos().y;
            running.scroll_target.y = base + pitch;
        }
    }
    m_animation = std::move(running);
    table.set_disabled(true);
}

void city_requests_dialog::on_timer(millis tick)
{
    if (m_animation)
        category_animate(tick);
}

void city_requests_dialog::category_animate(millis tick)
{
    block_animation& running = *m_animation;
    if (!running.first_tick)
        running.first_tick = tick;
    const millis elapsed = tick - *running.first_tick;
    if (elapsed < running.duration) {
        const double k = static_cast<double>(elapsed) / static_cast<double>(running.duration);
        const double value = running.end * k + running.begin * (1 - k);
        const vector2 scroll = running.scroll_target * k + running.scroll_start * (1 - k);
        return category_animation_pulse(value, scroll);
    }
    category_animation_pulse(running.end, running.scroll_target);
    // The tag is copied because running refers into m_animation, which the next line destroys.
    const std::string tag = running.tag;
    m_animation.reset();
    if (category_record* record = find_record(tag); record && record->open)
        update_category_content(*record);
    // A block filled just now has a scroll range for the first time, so the windows are computed
    // again before scrolling relies on them.
    update_category_scroll();
    child("requests_table").set_disabled(false);
    scrolling();
}

// Applies the value to the rectangles saved at the start, so rounding does not add up over ticks.
// The content grows at its top: blocks above the animated one rise by the value, that block keeps
// its y and changes height, and those below stay. At 150, a block above at y 370 moves to 520.
void city_requests_dialog::category_animation_pulse(double value, vector2 scroll)
{
    const block_animation& running = *m_animation;
    const look& sizes = device_look();
    value = std::ceil(value);
    m_content.set_height(running.content_height + value);
    bool is_above = true;
    for (std::size_t index = 0; index < m_model->category_infos.size() && index < running.blocks.size(); ++index) {
        const category_record& record = m_model->category_infos[index];
        rectangle rect = running.blocks[index];
        if (record.category.tag == running.tag) {
            is_above = false;
            rect.height += value;
            record.widget.set_rect(rect);
            record.widget.find_child("category_caption").set_position({0, rect.height - sizes.caption_height});
            record.container.set_height(std::max(rect.height - sizes.caption_height, 0.0));
        } else if (is_above) {
            rect.y += value;
            record.widget.set_rect(rect);
        }
    }
    const list_widget table(child("requests_table"));
    table.update_layout();
    table.set_scroll_pos(scroll);
    // Recording the position the table really took keeps the next scrolling call from treating
    // this move as a drag.
    m_outer_pos = table.scroll_pos().y;
    update_category_scroll();
}

void register_city_requests_dialog(engine& host)
{
    host.modules().add<city_requests_dialog>(city_requests_dialog_name);
}

} // namespace city
