/*
 * Finds widgets by a path of steps and makes such paths for widgets. A path is walked from the
 * left: the first step searches the front window, the bubble and the desktop in turn, and each
 * later one searches below the widget found so far, until a step finds nothing or the path ends.
 * The reverse way tries short paths first and checks them with the same lookup.
 */
#include "headless/widget_path.h"

#include "engine/engine.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/internal/list_control.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::headless {
namespace {

/// "tag" or "tag[position]".
struct path_step {
    // For "tab[2]" the tag is "tab" and the position 2. If no integer stands in the brackets, they
    // stay part of the tag. The tag is a view into the path, which must outlive the step.
    explicit path_step(std::string_view text) : tag(text)
    {
        if (const auto open = text.rfind('['); open != text.npos && text.ends_with(']'))
            if ((position = to_integer(text.substr(open + 1, text.size() - open - 2))))
                tag = text.substr(0, open);
    }

    std::string_view tag;
    std::optional<std::int64_t> position;
};

void collect(const widget& root, std::vector<widget>& all)
{
    all.push_back(root);
    for (const widget& child : root.children())
        collect(child, all);
}

widget pick(const std::vector<widget>& widgets, std::int64_t position)
{
    const widget* found = element_at(widgets, position);
    return found ? *found : widget();
}

// A position counts hidden widgets too. Without one, a shown widget wins over hidden ones before
// it, and the first hidden one is taken only if none is shown.
widget pick_tagged(std::vector<widget> candidates, const path_step& step)
{
    std::erase_if(candidates, [&](const widget& each) { return each.tag() != step.tag; });
    if (step.position)
        return pick(candidates, *step.position);
    const widget* shown = find_first(candidates, is_shown);
    return shown ? *shown : pick(candidates, 0);
}

widget front_window()
{
    if (const window modal = framework().windows().get_active_modal_dialog())
        return modal;
    // Later children lie in front, hence the search from the back.
    const auto all = desktop().children();
    const auto front = std::find_if(all.rbegin(), all.rend(), [](const widget& each) { return bool(window(each)); });
    return front == all.rend() ? widget() : *front;
}

widget first_step(const path_step& step)
{
    const std::pair<std::string_view, widget> scopes[] = {
        {"@window", front_window()}, {"@bubble", framework().scene_view().get_bubble()}, {"@desktop", desktop()}};
    for (const auto& [name, scope] : scopes)
        if (step.tag == name)
            return scope;
    // The order decides between equal tags: even a hidden match in the front window wins over a
    // shown one on the desktop.
    for (const auto& [name, scope] : scopes)
        if (const widget found = pick_tagged(subtree(scope), step))
            return found;
    return {};
}

// The parent must be alive, which walk ensures: its subtree then begins with itself, and that
// entry is erased below.
widget next_step(const widget& parent, const path_step& step)
{
    if (step.tag == "*")
        return pick(parent.children(), step.position.value_or(0));
    // In a list a number is the index of a cell, and one out of range finds nothing; elsewhere it
    // is an ordinary tag.
    if (const auto index = to_integer(step.tag); index && parent.control<list_control>()) {
        const list_widget list(parent);
        // A cell that waits to be made on demand is made, as a scroll to it would.
        return *index >= 0 && *index < list.cell_count() ? list.make_cell(static_cast<int>(*index)) : widget();
    }
    auto below = subtree(parent);
    below.erase(below.begin());
    return pick_tagged(std::move(below), step);
}

/// What the path leads to, and how much of it was walked.
std::pair<widget, std::string_view> walk(std::string_view path)
{
    widget found;
    for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const path_step step(path.substr(begin, end - begin));
        found = begin == 0 ? first_step(step) : next_step(found, step);
        // The returned part includes the failed step: "orders/0" if "orders/0/send_button" finds
        // no cell 0.
        if (!found || end == path.size())
            return {found, path.substr(0, end)};
        begin = end + 1;
    }
}

} // namespace

widget find_widget(std::string_view path)
{
    return walk(path).first;
}

widget require_widget(std::string_view path)
{
    const auto [found, walked] = walk(path);
    if (found)
        return found;
    const widget front = front_window();
    fail("there is no widget {} ({})", walked, front ? front.tag() + " is in front" : "no window is open");
}

// Tries the tag alone, then the tag below the parent's path, and last the place among all
// siblings, which "*" counts the same way. A tag is used only if looking it up leads back to this
// very widget.
std::string path_of(const widget& target)
{
    const widget parent = target.get_parent();
    if (!parent)
        return "@desktop";
    const std::string tag = target.tag();
    if (!tag.empty() && find_widget(tag) == target)
        return tag;
    const std::string outer = path_of(parent);
    if (const std::string by_tag = outer + "/" + tag; !tag.empty() && find_widget(by_tag) == target)
        return by_tag;
    const auto siblings = parent.children();
    return fmt::format("{}/*[{}]", outer, std::ranges::find(siblings, target) - siblings.begin());
}

bool is_shown(const widget& target)
{
    // The desktop ends the climb and counts as shown without a look at its own visibility.
    return target == desktop() || (target.visible() && is_shown(target.get_parent()));
}

std::vector<widget> subtree(const widget& root)
{
    std::vector<widget> all;
    if (root)
        collect(root, all);
    return all;
}

} // namespace city::headless
