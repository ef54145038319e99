/*
 * Wraps a layout name and an initialiser into a delegate. Each cell becomes a child of the list at
 * the given rectangle before `init_cell` sees it, then is returned.
 */
#include "engine/ui/list_delegate.h"

namespace city {

list_delegate cells_from(
    std::string layout, std::function<int()> get_cell_count, std::function<void(int, const widget&)> init_cell)
{
    auto create_cell = [layout = std::move(layout), init_cell = std::move(init_cell)](
                           const widget& list, int index, const rectangle& rect) {
        const widget cell = list.create_child(layout, rect);
        init_cell(index, cell);
        return cell;
    };
    return {std::move(get_cell_count), std::move(create_cell)};
}

} // namespace city
