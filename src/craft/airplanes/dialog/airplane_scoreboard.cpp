/*
 * Builds a cell's departure board once, then fills and steps it while the plane is away. The
 * constructor grows both boards' cells from template cells in the layout. show_flight picks the
 * board that fits the capital and stores its digits, labels and end time in m_timer_data. That
 * optional is the switch for the rest: the updates do nothing while it is empty, and hide empties
 * it. Later steps count down to the stored end time and rewrite the unit labels and the price only
 * when they change.
 */
#include "craft/airplanes/dialog/airplane_scoreboard.h"

#include "craft/airplanes/airplane_destination.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "support/containers.h"
#include "support/text.h"
#include "support/utf8.h"
#include "ui_common/price_labels.h"

namespace city::craft {
namespace {

constexpr int capital_cells_count_short = 11;
constexpr int timer_cells_count = 4;

struct time_unit {
    std::int64_t seconds;
    std::string_view key;
    std::string_view default_text;
};

// A countdown is split by a unit's seconds, and its label is looked up by key with the default
// text beside it.
constexpr time_unit day{86400, "*CityCraftAirplaneTimerDay", "Day"};
constexpr time_unit hour{3600, "*CityCraftAirplaneTimerHour", "Hour"};
constexpr time_unit minute{60, "*CityCraftAirplaneTimerMinute", "Min"};
constexpr time_unit second{1, "*CityCraftAirplaneTimerSecond", "Sec"};

// Larger unit first, as get_format_time divides by the first and splits the remainder by the
// second.
std::array<time_unit, 2> units_of(timer_state state)
{
    switch (state) {
    case timer_state::days: return {day, hour};
    case timer_state::hours: return {hour, minute};
    default: return {minute, second};
    }
}

double get_cells_delta()
{
    // Added to a cell's width when the next one is placed, so that off a phone neighbours overlap
    // by 2.
    return framework().device().is_phone ? 0 : -2;
}

/// Grows a row of cells from the one that the layout has: to the right for `step` 1, to the left for -1.
void build_row(const widget& board, std::string_view row, int template_number, int count, int step)
{
    const auto cell_tag = [row](int number) { return fmt::format("scoreboard_{}_cell_{}", row, number); };
    const widget first = board.child(cell_tag(template_number));
    if (!first)
        return;

    // The template is reused as the first cell. The timer row starts at cell 4 and runs left
    // through 3, 2 and 1, so number 1 is still the leftmost digit.
    rectangle rect = first.rect();
    for (int i = 0; i < count; ++i) {
        const int number = template_number + i * step;
        const widget cell = i == 0 ? first : board.create_child(rect);
        cell.load_content("craft_airplanes_scoreboard_cell");
        cell.set_rect(rect).set_tag(cell_tag(number));
        // The character gets a tag with its row and number, such as timer_character_3, by which
        // show_flight and show_capital find it straight from the board.
        cell.child("character").set_tag(fmt::format("{}_character_{}", row, number));
        rect.x += step * (rect.width + get_cells_delta());
    }
}

void init_scoreboard(const widget& board, int capital_cells_count)
{
    build_row(board, "capital", 1, capital_cells_count, 1);
    build_row(board, "timer", timer_cells_count, timer_cells_count, -1);
    // Raised after the rows are built, or the cells created there would lie over it.
    board.child("colon").raise();
}

} // namespace

scoreboard_time get_format_time(std::int64_t seconds)
{
    using enum timer_state;
    // The bounds are strict: exactly 86400 seconds still reads as 24 hours 00 minutes, and 3600 as
    // 60 minutes 00 seconds.
    const timer_state state = seconds > day.seconds ? days : seconds > hour.seconds ? hours : mins;
    const auto [larger, smaller] = units_of(state);
    // Past the end the input is negative, and -5 would otherwise give -5 as the last digit.
    const std::int64_t time = std::max<std::int64_t>(seconds, 0);
    const std::int64_t whole = time / larger.seconds;
    const std::int64_t rest = time % larger.seconds / smaller.seconds;
    // For 93784 seconds the units are days and hours: whole is 1, rest is 7384 / 3600 = 2, and the
    // digits are 0, 1, 0, 2.
    return {state, {whole / 10, whole % 10, rest / 10, rest % 10}};
}

airplane_scoreboard::airplane_scoreboard(const widget& cell) : m_view(cell.child("scoreboard_widget"))
{
    init_scoreboard(m_view.child("scoreboard_short"), capital_cells_count_short);
    init_scoreboard(m_view.child("scoreboard_long"), capital_max_length);
}

void airplane_scoreboard::show_flight(const airplane_order& order, callback on_force)
{
    m_view.show().child("force_button").set_action(std::move(on_force));
    // Comes before the timer data, whose digits, labels and colon must belong to the board chosen
    // here.
    const widget board = show_capital(get_capital_by_code(order.target_country.value_or("")));
    const auto digit = [&](int number) { return board.child("timer_character_" + to_text(number)); };

    const std::int64_t now = game().get_server_time_sec();
    // A whole new value leaves state and force_cost empty, so the first update below writes the
    // unit labels and the price whatever the last flight showed.
    m_timer_data = timer_data{.airplane_idx = order.airplane_idx,
        .end_time = now + order.get_cooldown_time(),
        .timers = {digit(1), digit(2), digit(3), digit(4)},
        .time_labels = {board.child("time_label_1"), board.child("time_label_2")},
        .force_label = m_view.child("force_label"),
        .colon = board.child("colon")};
    update_cell_timer(now);
}

void airplane_scoreboard::hide()
{
    m_view.hide();
    m_timer_data.reset();
}

/// Spells the name against the right edge of the board that fits it, and answers that board.
widget airplane_scoreboard::show_capital(std::string_view capital) const
{
    // Split by character, not by byte, so a letter of several bytes takes one cell.
    const std::vector<std::string> letters = utf8::characters(capital);
    const bool is_long = count_of(letters) > capital_cells_count_short;
    const widget short_board = m_view.child("scoreboard_short").set_visible(!is_long);
    const widget long_board = m_view.child("scoreboard_long").set_visible(is_long);
    const widget board = is_long ? long_board : short_board;

    const int board_length = is_long ? capital_max_length : capital_cells_count_short;
    // A name of 5 letters on the board of 11 gets 6 blanks: cells 1 to 6 are cleared and the first
    // letter goes to cell 7. A name longer than the board has no blanks and loses its tail.
    const int blanks = std::max(board_length - count_of(letters), 0);
    for (int i = 0; i < board_length && !letters.empty(); ++i) {
        const std::string* letter = element_at(letters, i - blanks);
        board.child("capital_character_" + to_text(i + 1)).set_caption(letter ? *letter : "");
    }
    return board;
}

void airplane_scoreboard::update_cell_timer(std::int64_t server_time)
{
    if (!m_timer_data)
        return;
    const scoreboard_time time = get_format_time(m_timer_data->end_time - server_time);
    for (std::size_t i = 0; i < time.times.size(); ++i)
        m_timer_data->timers[i].set_caption(to_text(time.times[i]));
    update_time_labels(time.state);
    // Set before the price is asked, since update_force_label takes the cost at this moment.
    m_timer_data->stepped_at = game().get_server_time_msec();
    update_force_label();
}

void airplane_scoreboard::update_force_price()
{
    if (m_timer_data)
        update_force_label();
}

void airplane_scoreboard::update_time_labels(timer_state state)
{
    // An empty state differs from any unit pair, so the first call always writes. The callers have
    // checked that m_timer_data is there.
    if (std::exchange(m_timer_data->state, state) == state)
        return;
    const auto units = units_of(state);
    for (std::size_t i = 0; i < units.size(); ++i)
        m_timer_data->time_labels[i].set_caption(tr(units[i].key, units[i].default_text));
}

void airplane_scoreboard::update_force_label()
{
    const amount cost =
        airplanes_manager().data().get_force_order_cost_at(m_timer_data->airplane_idx, m_timer_data->stepped_at);
    if (std::exchange(m_timer_data->force_cost, cost) != cost)
        show_force_price(m_timer_data->force_label, cost);
}

void airplane_scoreboard::set_colon_visible(bool visible) const
{
    if (m_timer_data)
        m_timer_data->colon.set_visible(visible);
}

} // namespace city::craft
