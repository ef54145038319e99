/*
 * Gives widget handles the operations of lists and pagers by passing them on to the control behind
 * the handle. Changes go through `change_control()` and return a handle, so that calls can be
 * chained; questions go through `ask_control()`, and a few methods fetch the control themselves
 * and return something empty when there is none. A pager holds a handle to its list and asks it
 * for the page numbers. `register_list_widgets()` must run before a layout that names these types
 * is built, or its widgets come out plain.
 */
#include "engine/ui/list.h"

#include "engine/ui/internal/list_control.h"
#include "engine/ui/layouts.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

struct spinboard_control final : list_control {
    // The flag is all that sets this type apart from `table_control`; everything else is shared in
    // `list_control`.
    spinboard_control() : list_control(true) {}
};

struct table_control final : list_control {
    table_control() : list_control(false) {}
};

// Keeps no page numbers of its own, so what it draws follows the list without being told of
// changes. Until `bind()` is called, `list` is an empty handle.
struct pager_control final : drawn_control<pager_look> {
    list_widget list;

    int page_count() const { return ask_control<list_control>(list, &list_control::page_count); }
    int current_page() const { return ask_control<list_control>(list, &list_control::current_page); }

    void configure(json_view) override
    {
        // The action reads `list` when it runs, not now, because `configure()` comes during the
        // build and `bind()` only afterwards.
        owner().set_action([this] { change_control<list_control>(list, &list_control::turn_page); });
    }

    pager_look drawn() const override { return {.page_count = page_count(), .current_page = current_page()}; }
};

} // namespace

void pager_look::describe(property_list& properties) const
{
    properties.emplace_back("page_count", to_text(page_count));
    properties.emplace_back("current_page", to_text(current_page));
}

// Spinboards and tables both qualify, as both controls derive from `list_control`.
list_widget::list_widget(const widget& candidate) : widget(expect_control<list_control>(candidate, "list")) {}

list_widget::self list_widget::set_delegate(list_delegate delegate) const
{
    // The lambda refers to the parameter, so this relies on `change_control()` running it before
    // it returns.
    return change_control<list_control>(*this, [&](list_control& list) { list.set_delegate(std::move(delegate)); });
}

list_widget::self list_widget::set_table_options(const table_options& options) const
{
    return change_control<list_control>(*this, [&](list_control& list) { list.set_options(options); });
}

list_widget::self list_widget::set_using_scroll_to_top_on_cell_create(bool on) const
{
    return change_control<list_control>(*this, [on](list_control& list) {
        // Changes one option in a copy and hands the whole set back, so the other options keep
        // their values and the control learns of the change through `set_options()`.
        table_options options = list.options();
        options.using_scroll_to_top_on_cell_create = on;
        list.set_options(options);
    });
}

list_widget::self list_widget::add_cell() const
{
    return change_control<list_control>(*this, &list_control::add_cell);
}

list_widget::self list_widget::remove_cell(int index) const
{
    return change_control<list_control>(*this, [index](list_control& list) { list.remove_cell(index); });
}

std::vector<widget> list_widget::get_cells() const
{
    // The caller gets a vector of its own and can add or remove cells while walking through it.
    const auto* list = control<list_control>();
    return list ? list->cells() : std::vector<widget>();
}

list_widget::self list_widget::update_layout() const
{
    return change_control<list_control>(*this, &list_control::update_layout);
}

double list_widget::scroll_height() const
{
    return ask_control<list_control>(*this, &list_control::scroll_height);
}

list_widget::self list_widget::set_scroll_pos_validate(vector2 pos, bool /*animate*/) const
{
    // The flag has no effect: the call does the same as `set_scroll_pos()`.
    return set_scroll_pos(pos);
}

widget list_widget::make_cell(int index) const
{
    // Changes the control from a const method: const here covers only the handle, which goes on
    // naming the same widget.
    auto* list = control<list_control>();
    return list ? list->make_cell(index) : widget();
}

list_widget::self list_widget::animated_scroll(vector2 pos) const
{
    return set_scroll_pos(pos);
}

bool list_widget::cell_sliding_internal() const
{
    return ask_control<list_control>(*this, [](const list_control& list) { return list.cell_sliding_internal; });
}

list_widget::self list_widget::set_cell_sliding_internal(bool on) const
{
    // Written straight to the field, unlike the sizes and spacings, which go through setters of
    // the control.
    return change_control<list_control>(*this, [on](list_control& list) { list.cell_sliding_internal = on; });
}

list_widget::self list_widget::update_content() const
{
    return change_control<list_control>(*this, &list_control::rebuild);
}

list_widget::self list_widget::update_content_in_turn() const
{
    return change_control<list_control>(*this, &list_control::rebuild_on_update);
}

int list_widget::cell_count() const
{
    return ask_control<list_control>(*this, [](const list_control& list) { return count_of(list.cells()); });
}

std::int64_t list_widget::cells_made() const
{
    return ask_control<list_control>(*this, &list_control::cells_made);
}

widget list_widget::cell(int index) const
{
    const auto* list = control<list_control>();
    // An index outside the list gives an empty widget, just as a missing control does, so callers
    // can test the result instead of the index.
    const widget* found = list ? element_at(list->cells(), index) : nullptr;
    return found ? *found : widget();
}

int list_widget::visible_count() const
{
    return ask_control<list_control>(*this, &list_control::visible_count);
}

list_widget::self list_widget::set_visible_count(int count) const
{
    return change_control<list_control>(*this, [count](list_control& list) { list.set_visible_count(count); });
}

double list_widget::cell_width() const
{
    return ask_control<list_control>(*this, &list_control::cell_size).x;
}

list_widget::self list_widget::set_cell_width(double width) const
{
    return change_control<list_control>(*this, [width](list_control& list) { list.set_cell_width(width); });
}

double list_widget::cell_height() const
{
    return ask_control<list_control>(*this, &list_control::cell_size).y;
}

list_widget::self list_widget::set_cell_height(double height) const
{
    return change_control<list_control>(*this, [height](list_control& list) { list.set_cell_height(height); });
}

double list_widget::item_spacing() const
{
    return ask_control<list_control>(*this, &list_control::item_spacing);
}

double list_widget::bottom_fade() const
{
    return ask_control<list_control>(*this, &list_control::bottom_fade);
}

double list_widget::bounds_size() const
{
    return ask_control<list_control>(*this, &list_control::bounds_size);
}

list_widget::self list_widget::set_bounds_size(double size) const
{
    return change_control<list_control>(*this, [size](list_control& list) { list.set_bounds_size(size); });
}

list_widget::self list_widget::set_item_spacing(double spacing) const
{
    return change_control<list_control>(*this, [spacing](list_control& list) { list.set_item_spacing(spacing); });
}

list_widget::self list_widget::set_enable_horizontal_scroll(bool enabled) const
{
    return change_control<list_control>(
        *this, [enabled](list_control& list) { list.can_scroll_horizontally = enabled; });
}

int list_widget::column_quantity() const
{
    // The column quantity is what the control calls its rows, and `set_column_quantity()` writes
    // that same value. `rows_count()` asks the control for a separate figure.
    return ask_control<list_control>(*this, &list_control::rows);
}

list_widget::self list_widget::set_column_quantity(int count) const
{
    return change_control<list_control>(*this, [count](list_control& list) { list.set_rows(count); });
}

list_widget::self list_widget::set_pre_scroll_begin_callback(callback on_begin) const
{
    // There is one slot for this callback, so a new one replaces the one before.
    return change_control<list_control>(
        *this, [&on_begin](list_control& list) { list.on_pre_scroll_begin = std::move(on_begin); });
}

rectangle list_widget::scroll_area() const
{
    const rectangle own = rect();
    // Never lower than the list itself: content 1000 high in a list of 400 gives 1000, and content
    // 150 high gives 400. The origin is the list's own corner, not its place in the parent.
    return {0, 0, own.width, std::max(scroll_height(), own.height)};
}

vector2 list_widget::scroll_pos() const
{
    return ask_control<list_control>(*this, &list_control::scroll_pos);
}

double list_widget::drag_delta() const
{
    return ask_control<list_control>(*this, &list_control::drag_delta);
}

bool list_widget::is_manual_scroll() const
{
    return ask_control<list_control>(*this, &list_control::is_manual_scroll);
}

list_widget::self list_widget::set_scroll_pos(vector2 pos) const
{
    return change_control<list_control>(*this, [pos](list_control& list) { list.set_scroll_pos(pos); });
}

double list_widget::virtual_horizontal_position() const
{
    return ask_control<list_control>(*this, &list_control::virtual_horizontal_position);
}

double list_widget::virtual_scroll_width() const
{
    return ask_control<list_control>(*this, &list_control::virtual_scroll_width);
}

list_widget::self list_widget::set_virtual_scroll_width(double width) const
{
    return change_control<list_control>(*this, [width](list_control& list) { list.set_virtual_scroll_width(width); });
}

list_widget::self list_widget::set_ignore_validation_x_position(bool ignore) const
{
    return change_control<list_control>(
        *this, [ignore](list_control& list) { list.set_ignore_validation_x_position(ignore); });
}

list_widget::self list_widget::center_on_cell(int index, bool /*animate*/) const
{
    return change_control<list_control>(*this, [index](list_control& list) { list.center_on_cell(index); });
}

int list_widget::active_page() const
{
    // The same figure that a bound pager shows as its current page.
    return ask_control<list_control>(*this, &list_control::current_page);
}

int list_widget::rows_count() const
{
    return ask_control<list_control>(*this, &list_control::rows_count);
}

list_widget::self list_widget::set_active_page(double page) const
{
    // The page is a double although `active_page()` answers in whole pages, so a fraction reaches
    // `go_to_page()` unrounded.
    return change_control<list_control>(*this, [page](list_control& list) { list.go_to_page(page); });
}

pager_widget::pager_widget(const widget& candidate) : widget(expect_control<pager_control>(candidate, "pager")) {}

void pager_widget::bind(const widget& list) const
{
    // The conversion puts the widget through the same check as any other `list_widget`. Binding
    // again replaces the former list.
    change_control<pager_control>(*this, [&](pager_control& pager) { pager.list = list_widget(list); });
}

int pager_widget::page_count() const
{
    return ask_control<pager_control>(*this, &pager_control::page_count);
}

int pager_widget::current_page() const
{
    return ask_control<pager_control>(*this, &pager_control::current_page);
}

void scroll_into_view(const widget& target)
{
    // Starts at the parent, so a target that is itself a list does not scroll its own content. The
    // walk goes on to the root because lists can stand inside lists, and each of them may hide the
    // target.
    for (widget outer = target.get_parent(); outer; outer = outer.get_parent())
        if (auto* list = outer.control<list_control>())
            list->bring_into_view(center_of(target.screen_rect()));
}

void register_list_widgets(layout_manager& layouts)
{
    // These names are matched exactly against a description's "type". Registering a name again
    // replaces its control for widgets built later, while existing ones keep theirs.
    layouts.add_widget_type<spinboard_control>("lumo_spinboard");
    layouts.add_widget_type<table_control>("lumo_table");
    layouts.add_widget_type<pager_control>("lumo_pager");
}

} // namespace city
