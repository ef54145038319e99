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

/// A redraw may have taken the cell away; the window must not stay locked for that.
void animate_cell(const order_animations& board, const widget& cell, animator movement)
{
    if (cell)
        cell.set_anchor(size_of(cell.rect()) / 2).add_animator(std::move(movement));
    else
        lock_dialog(board, false);
}

/// Shrinks the cell with a shake when `from` is above `to`, else grows it with a shake. The growth takes no callback:
/// it ends by giving the window back.
void scale_animation_of_cell(
    const order_animations& board, int index, double from, double to, double time, callback then = {})
{
    const widget cell = board.dialog ? board.cell_at(index) : widget();
    if (from > to) {
        const double swing = time / 6;
        if (cell)
            animate_cell(board, cell,
                sequence({rotate(0, shake_angle, swing), rotate(shake_angle, 0, swing), rotate(0, -shake_angle, swing),
                    scale(from, to, time / 2), event(std::move(then))}));
        else // What follows also brings the faded plates back.
            board.dialog.add_animator(sequence({pause(time), event(std::move(then))}));
        return;
    }
    const double swing = time / 10;
    animate_cell(board, cell,
        sequence({scale(0, 0, 0), rotate(0, -shake_angle, 0), scale(from, to, time / 2), rotate(-shake_angle, 0, swing),
            rotate(0, shake_angle, swing), rotate(shake_angle, 0, swing), rotate(0, -shake_angle, swing),
            rotate(-shake_angle, 0, swing), event([board] { lock_dialog(board, false); })}));
}

void shrink_selected_cell(const order_animations& board, callback then)
{
    scale_animation_of_cell(board, board.dialog ? board.selected_index() : 0, 1, 0, scale_time, std::move(then));
}

/// The command's step may move the selection on: it is the cell that was selected before it that comes back.
void send_and_grow(const order_animations& board, const callback& midway)
{
    const int index = board.dialog ? board.selected_index() : 0;
    midway();
    scale_animation_of_cell(board, index, 0, 1, scale_time);
}

/// The deleted order flies into the right edge of the delete button, at its top.
void fly_animation_of_cell(const order_animations& board, int index, double time, callback on_take_off)
{
    const widget cell = (board.dialog ? board.cell_at(index) : widget()).raise();
    vector2 target;
    if (const widget button = board.dialog.find_child("delete_button")) {
        const rectangle to = button.screen_rect();
        target = vector2(to.x + to.width, to.y) - vector2(cell.screen_rect());
    }
    animate_cell(board, cell,
        sequence({pause(pause_before_flight), event(std::move(on_take_off)),
            group({scale(1, 0, time), translate({}, target, time)}), translate({}, {}, 0)}));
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
        // Without both plates the window stays held: there is no plate to bring the board back with.
        if (!order_plate || !waiting_plate)
            return;
        order_plate.set_alpha(0);
        waiting_plate.add_animator(sequence({alpha(1, 0, waiting_fade_time), event(come_back)}));
    });
}

void order_animations::animate_delete_command(const callback& midway) const
{
    // The waiting plate comes first: a delete that is refused at once redraws the board over it.
    const auto come_back = [midway, board = *this] {
        board.dialog.child("waiting_plate")
            .show()
            .set_alpha(0)
            .add_animator(sequence({alpha(0, 0, scale_time / 2), alpha(0, 1, scale_time / 2)}));
        board.order_plate.hide().set_alpha(1);
        send_and_grow(board, midway);
    };
    lock_dialog(*this, true);
    fly_animation_of_cell(*this, dialog ? selected_index() : 0, flight_time, [come_back, board = *this] {
        if (board.dialog && board.order_plate && board.dialog.find_child("waiting_plate"))
            board.order_plate.add_animator(sequence({alpha(1, 0, flight_time), event(come_back)}));
    });
}

} // namespace city
