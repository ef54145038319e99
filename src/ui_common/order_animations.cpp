#include "ui_common/order_animations.h"

#include "engine/ui/animation.h"

namespace city {
namespace {

using namespace animation;

constexpr double shake_angle = 10;

// In seconds.
constexpr double scale_time = 0.3;
constexpr double flight_time = 0.3;
constexpr double pause_before_flight = 0.1;
constexpr double purchase_delay = 0.3;
constexpr double plate_return_time = 0.1;
constexpr double plate_hold_time = 0.6;
constexpr double pause_after_completion = 2;
constexpr double waiting_fade_time = scale_time / 2 + scale_time / 10;

void lock_dialog(const order_animations& board, bool locked)
{
    board.dialog.child("data_bevel").set_disabled(locked);
}

widget selected_cell(const order_animations& board)
{
    return board.dialog ? board.cell_at(board.selected_index()) : widget();
}

/// A redraw may have taken the cell away; the window must not stay locked for that.
void animate_cell(const order_animations& board, const widget& cell, animator movement)
{
    if (cell)
        cell.set_anchor(size_of(cell.rect()) / 2).add_animator(std::move(movement));
    else
        lock_dialog(board, false);
}

void shrink_selected_cell(const order_animations& board, callback then)
{
    constexpr double swing = scale_time / 6;
    if (const widget cell = selected_cell(board))
        animate_cell(board, cell,
            sequence({rotate(0, shake_angle, swing), rotate(shake_angle, 0, swing), rotate(0, -shake_angle, swing),
                scale(1, 0, scale_time / 2), event(std::move(then))}));
    else // What follows also brings the faded plates back.
        board.dialog.add_animator(sequence({pause(scale_time), event(std::move(then))}));
}

void grow_cell(const order_animations& board, int index)
{
    constexpr double swing = scale_time / 10;
    animate_cell(board, board.dialog ? board.cell_at(index) : widget(),
        sequence(
            {scale(0, 0, 0), rotate(0, -shake_angle, 0), scale(0, 1, scale_time / 2), rotate(-shake_angle, 0, swing),
                rotate(0, shake_angle, swing), rotate(shake_angle, 0, swing), rotate(0, -shake_angle, swing),
                rotate(-shake_angle, 0, swing), event([board] { lock_dialog(board, false); })}));
}

/// The command's step may move the selection on: it is the cell that was selected before it that comes back.
void send_and_grow(const order_animations& board, const callback& midway)
{
    const int index = board.dialog ? board.selected_index() : 0;
    midway();
    grow_cell(board, index);
}

void fly_selected_cell(const order_animations& board, callback on_take_off)
{
    const widget cell = selected_cell(board).raise();
    const rectangle button = board.dialog.child("delete_button").screen_rect();
    const vector2 target = vector2(button.x + button.width, button.y) - vector2(cell.screen_rect());
    animate_cell(board, cell,
        sequence({pause(pause_before_flight), event(std::move(on_take_off)),
            group({scale(1, 0, flight_time), translate({}, target, flight_time)}), translate({}, {}, 0)}));
}

void finish_completion(const order_animations& board, const order_animations::completion& steps)
{
    send_and_grow(board, steps.midway);
    board.dialog.child("info_bevel").add_animator(group({translate({}, {}, 0), alpha(1, 1, 0)}));
    board.order_plate.add_animator(sequence({alpha(0, 1, plate_return_time), alpha(1, 1, plate_hold_time),
        event(steps.on_plate_back), pause(pause_after_completion), event(steps.on_end)}));
}

} // namespace

double order_animations::measure_rise(std::string_view reward_label) const
{
    const widget progress = dialog.child("rank_button").child("progress_image");
    return progress.screen_rect().y - dialog.child(reward_label).screen_rect().y;
}

void order_animations::animate_complete_command(const completion& steps) const
{
    const auto leave = [board = *this, steps] {
        board.order_plate.add_animator(alpha(1, 0, scale_time * 2));
        shrink_selected_cell(board, [=] { finish_completion(board, steps); });
    };
    lock_dialog(*this, true);
    dialog.child("info_bevel")
        .add_animator(sequence({pause(steps.was_bought ? purchase_delay : 0), event(leave),
            translate({}, {0, steps.rise}, scale_time), alpha(0, 0, 0)}));
}

void order_animations::animate_force_command(const callback& midway) const
{
    const widget waiting_plate = dialog.child("waiting_plate");
    const auto come_back = [=, board = *this] {
        send_and_grow(board, midway);
        const auto restore_waiting_plate = [=] { waiting_plate.add_animator(alpha(0, 1, waiting_fade_time)); };
        board.order_plate.add_animator(sequence({alpha(0, 1, scale_time / 2), event(restore_waiting_plate)}));
    };
    lock_dialog(*this, true);
    shrink_selected_cell(*this, [=, order_plate = order_plate] {
        order_plate.set_alpha(0);
        waiting_plate.add_animator(sequence({alpha(1, 0, waiting_fade_time), event(come_back)}));
    });
}

void order_animations::animate_delete_command(const callback& midway) const
{
    const auto come_back = [midway, board = *this] {
        send_and_grow(board, midway);
        board.dialog.child("waiting_plate")
            .show()
            .set_alpha(0)
            .add_animator(sequence({alpha(0, 0, scale_time / 2), alpha(0, 1, scale_time / 2)}));
        board.order_plate.hide().set_alpha(1);
    };
    lock_dialog(*this, true);
    fly_selected_cell(*this, [come_back, order_plate = order_plate] {
        order_plate.add_animator(sequence({alpha(1, 0, flight_time), event(come_back)}));
    });
}

} // namespace city
