/*
 * Keeps a scratch ticket's state in a control and turns it into a look to draw. The player's
 * touches and `add_scratch_pos` both end in `scratch`, which counts the point, marks a square of a
 * grid laid over the clean area and, once enough squares are marked, sets the cleaned flag and
 * runs the callback. The handle's methods keep no state of their own: they reach the control
 * through `change_control` and `ask_control`.
 */
#include "engine/offers/scratch_widget.h"

#include "engine/log.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "engine/ui/view_module.h"
#include "support/text.h"

namespace city {
namespace {

/// The share of the clean area's squares that must be scratched.
constexpr double cleaned_share = 0.6;

struct scratch_control final : drawn_control<scratch_look> {
    scratch_look drawn() const override
    {
        scratch_look look{.ticket_image = ticket_image,
            .scratched = points,
            .cleaned = is_cleaned,
            .lock_ui = lock_ui,
            .pass_touch = pass_touch,
            .eraser_image = eraser_image,
            .eraser_size = eraser_size};
        const rectangle area = clean_rect();
        const double side = square_side();
        // Squares are kept as column and row and become rectangles only here: with the area at x =
        // 10 and a side of 20, column 2 starts at x = 50.
        for (const auto& [column, row] : squares)
            look.wiped.push_back({area.x + column * side, area.y + row * side, side, side});
        return look;
    }

    bool takes_touches() const override { return !lock_ui && !pass_touch; }

    void handle_touch(const touch_event& touch) override
    {
        // Either flag stops the player's touches only; points from `add_scratch_pos` go straight
        // to `scratch` and count even while locked.
        if (lock_ui || pass_touch)
            return;
        // The touch comes in screen coordinates, while `scratch` and `clean_rect` work in the
        // widget's own.
        scratch(touch.point - vector2(owner().screen_rect()));
    }

    void scratch(vector2 point)
    {
        // Counted before the area test, so points outside the clean area and repeated points raise
        // `scratched_count` too.
        ++points;
        const rectangle area = clean_rect();
        const double side = square_side();
        if (point.x < area.x || point.y < area.y || point.x > area.x + area.width || point.y > area.y + area.height)
            return;
        const auto column = static_cast<int>((point.x - area.x) / side);
        const auto row = static_cast<int>((point.y - area.y) / side);
        squares.emplace(column, row);
        // Squares cut by the area's edge count as whole ones: an area of 100 by 50 with a side of
        // 20 has 5 * 3 = 15 squares, so the ninth distinct one reaches the share of 0.6.
        const double total = std::ceil(area.width / side) * std::ceil(area.height / side);
        // An area without width or height has a total of 0 and never becomes clean; the flag keeps
        // the callback from running again.
        if (is_cleaned || total <= 0 || static_cast<double>(squares.size()) < cleaned_share * total)
            return;
        // Set before the callback runs, so that a callback which asks `is_cleaned` or scratches
        // again finds the ticket already clean.
        is_cleaned = true;
        // The hook runs a copy, so the callback may replace `on_cleaned` without destroying the
        // function that is running.
        run_hook("scratch_widget", [copy = on_cleaned] { call_if_set(copy); });
    }

    /// The clean area in the widget's own coordinates.
    rectangle clean_rect() const
    {
        // Turns the fractions into layout units: an x of 0.25 in a widget 200 wide gives 50.
        const rectangle size = owner().rect();
        return {clean_area.x * size.width, clean_area.y * size.height, clean_area.width * size.width,
            clean_area.height * size.height};
    }

    /// The squares of the clean area that are counted, and wiped, are the eraser's size.
    double square_side() const { return std::max(1.0, eraser_size); }

    std::string ticket_image;
    std::string eraser_image;
    double eraser_size = 1;
    // In fractions of the widget's size; the default covers the whole widget.
    rectangle clean_area{0, 0, 1, 1};
    callback on_cleaned;
    // Column and row, counted from the clean area's corner. Being a set, it counts a square once
    // however often it is scratched.
    std::set<std::pair<int, int>> squares;
    int points = 0;
    bool is_cleaned = false;
    bool lock_ui = false;
    bool pass_touch = false;
};

} // namespace

void scratch_look::describe(property_list& properties) const
{
    properties.emplace_back("ticket_image", ticket_image);
    properties.emplace_back("scratched", to_text(scratched));
    properties.emplace_back("cleaned", to_text(cleaned));
    properties.emplace_back("lock_ui", to_text(lock_ui));
    properties.emplace_back("pass_touch", to_text(pass_touch));
}

scratch_widget::scratch_widget(const widget& candidate)
    : widget(expect_control<scratch_control>(candidate, "scratch widget"))
{
}

scratch_widget::self scratch_widget::set_image(
    std::string_view ticket_image, std::string_view eraser_image, double eraser_size) const
{
    // Marked squares keep their column and row, so a new eraser size also changes where they are
    // drawn and how many make up the total.
    return change_control<scratch_control>(*this, [&](scratch_control& scratch) {
        scratch.ticket_image = ticket_image;
        scratch.eraser_image = eraser_image;
        scratch.eraser_size = eraser_size;
    });
}

scratch_widget::self scratch_widget::set_cleaned_callabck(callback on_cleaned) const
{
    return change_control<scratch_control>(
        *this, [&](scratch_control& scratch) { scratch.on_cleaned = std::move(on_cleaned); });
}

scratch_widget::self scratch_widget::set_clean_area(double x, double y, double width, double height) const
{
    return change_control<scratch_control>(*this, [&](scratch_control& scratch) {
        scratch.clean_area = {x, y, width, height};
    });
}

scratch_widget::self scratch_widget::add_scratch_pos(vector2 point) const
{
    return change_control<scratch_control>(*this, [point](scratch_control& scratch) { scratch.scratch(point); });
}

scratch_widget::self scratch_widget::set_lock_ui(bool locked) const
{
    return change_control<scratch_control>(*this, [locked](scratch_control& scratch) { scratch.lock_ui = locked; });
}

scratch_widget::self scratch_widget::set_pass_touch(bool passes) const
{
    return change_control<scratch_control>(*this, [passes](scratch_control& scratch) { scratch.pass_touch = passes; });
}

int scratch_widget::scratched_count() const
{
    return ask_control<scratch_control>(*this, [](const scratch_control& scratch) { return scratch.points; });
}

bool scratch_widget::is_cleaned() const
{
    return ask_control<scratch_control>(*this, [](const scratch_control& scratch) { return scratch.is_cleaned; });
}

void register_scratch_widget(layout_manager& layouts)
{
    // A widget of this layout type gets a `scratch_control`, the type that the handle's
    // constructor expects.
    layouts.add_widget_type<scratch_control>("lumo_scratch_widget");
}

} // namespace city
