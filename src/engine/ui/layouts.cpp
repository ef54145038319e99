/*
 * Turns JSON descriptions into trees of widgets. The constructor indexes the layout files by name,
 * and `find_layout()` reads a file on its first use and keeps the decoded result. `build()` makes
 * and places one node, and `fill()` applies the properties and calls `build()` for each child, so
 * a subtree is complete before its top widget's control is configured and its script starts.
 * `build_from_resource()` fills a widget that exists already. Widgets with a named action gather
 * in `m_with_named_action` until `check_bindings()` goes through them.
 */
#include "engine/ui/layouts.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/assets.h"
#include "engine/ui/dialog.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/textures.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

/// Gives the blocks of freed widgets to the widgets made next. Windows make and free widgets by the hundred, and a heap
/// that a great many smaller frees have just left behind (a city's state loaded anew) is slow to find a block of a
/// widget's size. Under AddressSanitizer each widget gets fresh memory, so that a stale handle is still caught.
template <class T>
class recycling_allocator {
public:
    using value_type = T;

    recycling_allocator() = default;
    // `allocate_shared` rebinds the allocator to an internal type that holds the widget together
    // with its reference counts, and needs this conversion to do so.
    template <class Other>
    explicit(false) recycling_allocator(const recycling_allocator<Other>&)
    {
    }

    T* allocate(std::size_t count)
    {
        // Each `T` has a list of its own, so a block from it always has the right size and
        // alignment. The list has no lock, which ties the making and freeing of widgets to one
        // thread.
        std::vector<void*>& blocks = spare();
        if (count != 1 || blocks.empty())
            return std::allocator<T>().allocate(count);
        void* block = blocks.back();
        blocks.pop_back();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count)
    {
        std::vector<void*>& blocks = spare();
        // Blocks beyond the 1024th spare one go back to the heap, so closing a huge window does
        // not hold its memory for good. Arrays pass by the list here as they do in `allocate()`.
        if (!does_recycle || count != 1 || blocks.size() >= most_spare)
            return std::allocator<T>().deallocate(block, count);
        blocks.push_back(block);
    }

    // All instances share one list, so a block taken through one may be given back through
    // another.
    friend bool operator==(const recycling_allocator&, const recycling_allocator&) { return true; }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool does_recycle = false;
#else
    static constexpr bool does_recycle = true;
#endif
    static constexpr std::size_t most_spare = 1024;

    /// Never freed: widgets that outlive every other static still give their blocks back.
    static std::vector<void*>& spare()
    {
        static auto* const blocks = new std::vector<void*>();
        return *blocks;
    }
};

/// Where a span of `size` starts in a parent of `room`: `far_side` names the alignment that measures from the far edge.
double align(const std::string& alignment, std::string_view far_side, double offset, double size, double room)
{
    // For a size of 100 in a room of 400 with an offset of 10, "center" gives 160, the far side
    // 290 and any other text, an empty one included, 10.
    if (alignment == "center")
        return (room - size) / 2 + offset;
    return alignment == far_side ? room - size - offset : offset;
}

surf_font_outline_type outline_named(std::string_view name)
{
    using enum surf_font_outline_type;
    return name == "double" ? double_ : name == "single" ? single : none;
}

/// "tile" is "none" or "both" (the two axes).
constexpr int tile_both = 3;

ninepatch_info ninepatch_from(json_view info)
{
    ninepatch_info read{
        .tile_flag = info["tile"].text() == "both" ? tile_both : 0, .draw_center = info["draw_center"].flag(true)};
    for (std::size_t side = 0; side < read.offsets.size(); ++side)
        read.offsets[side] = info["offsets"].at(static_cast<std::int64_t>(side)).number();
    return read;
}

/// True, or the text "true".
bool flag_or_text(json_view value)
{
    return value.flag() || value.text() == "true";
}

// Binds the member at compile time, so applying the property later needs neither its name nor the
// JSON. The lambda captures nothing and thus converts to the plain function pointer in `property`.
// `std::get` finds the right type because value and function are made together from the same
// `Value`.
template <auto Member, class Value>
widget_description::property set(Value value)
{
    return {std::move(value), [](widget_properties& target, const widget_description::property_value& given) {
                target.*Member = std::get<Value>(given);
            }};
}

// The same for one part of a member, leaving its other parts as they are: "font_size" does not
// touch the font's file.
template <auto Member, auto Part, class Value>
widget_description::property set(Value value)
{
    return {std::move(value), [](widget_properties& target, const widget_description::property_value& given) {
                (target.*Member).*Part = std::get<Value>(given);
            }};
}

/// Nothing for a member that is no property of every widget: a special type reads those itself.
std::optional<widget_description::property> read_property(std::string_view name, json_view value)
{
    using properties = widget_properties;
    // clang-format off
    if (name == "tag") return set<&properties::tag>(value.text());
    if (name == "caption") return set<&properties::caption>(value.text());
    if (name == "visible") return set<&properties::visible>(value.flag(true));
    if (name == "action") return set<&properties::action_name>(value.text());
    if (name == "image_name") return set<&properties::image_name>(value.text());
    if (name == "active") return set<&properties::active>(value.flag(true));
    if (name == "disabled") return set<&properties::disabled>(value.flag());
    if (name == "alpha") return set<&properties::alpha>(value.number(1));
    if (name == "color") return set<&properties::color>(value.color());
    if (name == "font_size") return set<&properties::font, &font_info::size>(value.number());
    if (name == "font_face") return set<&properties::font, &font_info::file>(value.text());
    // Replaces the whole font, yet "font_face" and "font_size" still win beside it: properties are
    // applied in the order of their names, and "font" sorts before both.
    if (name == "font") return set<&properties::font>(font_info{value["size"].number(), value["face"].text()});
    if (name == "outline_type") return set<&properties::outline_type>(outline_named(value.text()));
    if (name == "shadow_color") return set<&properties::shadow, &text_shadow::color>(value.color());
    if (name == "shadow_size") return set<&properties::shadow, &text_shadow::size>(value.point());
    if (name == "inner_shadow") return set<&properties::shadow, &text_shadow::inner>(value.flag());
    if (name == "inner_shadow_offset") return set<&properties::shadow, &text_shadow::inner_offset>(value.point());
    if (name == "text_adjust_font_size") return set<&properties::text_adjust_font_size>(value.flag());
    if (name == "stretch") return set<&properties::stretch>(value.flag());
    if (name == "rotated") return set<&properties::rotated>(value.flag());
    if (name == "9way_info") return set<&properties::ninepatch>(ninepatch_from(value));
    if (name == "outline_color") return set<&properties::border_color>(value.color());
    if (name == "outline_soft") return set<&properties::text_style, &text_layout::outline_soft>(value.flag());
    if (name == "text_shadow") return set<&properties::text_style, &text_layout::shadow>(flag_or_text(value));
    if (name == "text_halign") return set<&properties::text_style, &text_layout::halign>(value.text());
    if (name == "text_valign") return set<&properties::text_style, &text_layout::valign>(value.text());
    if (name == "text_multiline") return set<&properties::text_style, &text_layout::multiline>(value.flag(true));
    if (name == "text_truncation") return set<&properties::text_style, &text_layout::truncation>(value.text());
    if (name == "text_line_spacing") return set<&properties::text_style, &text_layout::line_spacing>(value.text());
    if (name == "h_mirror") return set<&properties::h_mirror>(value.flag());
    if (name == "v_mirror") return set<&properties::v_mirror>(value.flag());
    if (name == "hit_image") return set<&properties::hit_image>(value.text());
    if (name == "hit_zone_only_image") return set<&properties::hit_zone_only_image>(value.flag());
    // clang-format on
    return std::nullopt;
}

} // namespace

// `has_rect` tells a missing rectangle from one of zeros, which `build()` needs to know for
// images. Names that are not recognised are skipped here but stay readable in `source`, which a
// control gets in `configure()`.
widget_description::widget_description(json_view source)
    : source(source), type(source["type"].text("lumo_widget")), has_rect(bool(source["rect"])),
      rect(source["rect"].rect()), halign(source["halign"].text()), valign(source["valign"].text()),
      script(source["script"].as_text())
{
    // The texture and the children come after the properties, wherever they stand among the members.
    for (const auto& [name, value] : source.members())
        if (name == "texture_name")
            texture_name = value.as_text();
        else if (name == "children")
            for (const json_view child : value.elements())
                children.emplace_back(child);
        else if (auto read = read_property(name, value))
            properties.push_back(std::move(*read));
}

// The scale applies to the offset and size but not to the room. At scale 0.5, a rectangle 200 wide
// with x 20 and "right" in a room of 800 becomes 100 wide at 800 - 100 - 10 = 690.
rectangle widget_description::place(const rectangle& room, double scale) const
{
    const vector2 offset = vector2(rect) * scale;
    const vector2 size = size_of(rect) * scale;
    return {align(halign, "right", offset.x, size.x, room.width), align(valign, "top", offset.y, size.y, room.height),
        size.x, size.y};
}

layout_manager::layout_manager(const asset_reader& assets) : m_assets(assets)
{
    for (std::string& path : assets.list("layouts", ".json")) {
        // For "layouts/shop.json" the name starts at 8 and has 17 - 8 - 5 = 4 characters, "shop".
        // Without a slash, `npos + 1` wraps to 0 and the name starts with the path.
        const std::size_t start = path.rfind('/') + 1;
        std::string name = path.substr(start, path.size() - start - std::string_view(".json").size());
        // The message is made from the two paths, since `name` may have been moved from even when
        // nothing was inserted.
        if (const auto [other, is_new] = m_paths.emplace(std::move(name), path); !is_new)
            fail("{}: the layout is also in {}", path, other->second);
    }
}

const layout_manager::loaded_layout* layout_manager::find_layout(std::string_view layout)
{
    if (const loaded_layout* loaded = find_in(m_loaded, layout))
        return loaded;

    // Stays null when the name is unknown or the file cannot be read. Nothing is stored then, so
    // the next request tries again.
    const loaded_layout* found = nullptr;
    if (const auto* path = find_in(m_paths, layout))
        run_hook(layout, [&] { found = &m_loaded.emplace(layout, read_json_asset(m_assets, *path)).first->second; });
    else
        report_fault("no layout \"{}\"", layout);
    return found;
}

bool layout_manager::build_from_resource(std::string_view layout, const widget& target)
{
    const loaded_layout* variant = target ? find_layout(layout) : nullptr;
    // The scale comes from the variant and the widgets from the layout it names: `{"same_as":
    // "shop", "scale": 0.5}` builds "shop" at half size. This goes one step only, as a "same_as"
    // or "scale" in "shop" itself is not looked at.
    const double scale = variant ? variant->source["scale"].number(1) : 1;
    const auto original = variant ? variant->source["same_as"].as_text() : std::nullopt;
    const loaded_layout* found = original ? find_layout(*original) : variant;
    if (!found)
        return false;

    // This reference must outlast `fill()`, where a script may load further layouts. It does,
    // because a `loaded_layout` can be neither copied nor moved, so the map cannot relocate it.
    const widget_description& root = found->root;
    if (root.has_rect) {
        // A target that already has a size keeps its position and takes only the new size: one of
        // 300 by 200 at (50, 60) stays at (50, 60) when the layout is 400 by 300. A target without
        // a size takes the layout's position too.
        const rectangle old = target.rect();
        target.set_rect(root.place(target.get_parent().rect(), scale));
        if (size_of(old) != vector2())
            target.set_position(vector2(old));
    }
    // Adds to the children that the target already has; nothing is cleared first.
    fill(target, root, scale);
    // Comes last, so that the control sees the final size, caption and children; a window fits its
    // frame to them here.
    if (auto* control = target.control<widget_control>())
        control->on_changed();
    return true;
}

bool layout_manager::build_from_resource_font_scale(std::string_view layout, const widget& target, double font_scale)
{
    // Remembered so that only the children added by this call are scaled. Loading twice into one
    // target would otherwise scale the first load's fonts again.
    const std::vector<widget> before = target.children();
    if (!build_from_resource(layout, target))
        return false;
    if (font_scale == 1)
        return true;
    for (const widget& each : target.children())
        if (std::ranges::find(before, each) == before.end())
            scale_fonts(each, font_scale);
    return true;
}

widget layout_manager::create_widget(const widget& parent, std::string_view type, const rectangle& rect)
{
    const widget created = add_node(parent, type).set_rect(rect);
    // Called even without a description, since a control may do its set-up there, as the pager
    // does with its action.
    if (auto* control = created.control<widget_control>())
        control->configure({});
    return created;
}

widget layout_manager::create_from_description(json_view description, std::string_view name, const widget& parent)
{
    const widget created = build(widget_description(description), parent, 1);
    // The name is set after the build, so a script that starts during it still finds the
    // description's own tag.
    return name.empty() ? created : created.set_tag(name);
}

widget layout_manager::create_from_string(std::string_view description, std::string_view name, const widget& parent)
{
    std::string problem;
    // The parsed JSON ends with this call, so a control has to copy whatever it wants to keep from
    // what `configure()` gives it.
    if (const auto parsed = json_value::parse(description, &problem))
        return create_from_description(parsed->view(), name, parent);
    report_fault("bad description of \"{}\": {}", name, problem);
    return {};
}

widget layout_manager::add_node(const widget& parent, std::string_view type)
{
    widget_node* outer = parent.node();
    // A widget cannot exist without a parent. The empty handle makes `build()` stop too, with the
    // whole subtree left out.
    if (!outer)
        return {};
    auto node = std::allocate_shared<widget_node>(recycling_allocator<widget_node>());
    node->type = type;
    // Has to come before the node is used further, as `build()` places it by `node->parent->rect`.
    outer->append(node);
    if (const auto* make_control = find_in(m_types, type))
        framework().windows().attach(node->handle(), std::unique_ptr<widget_control>((*make_control)()));
    return node->handle();
}

widget layout_manager::build(const widget_description& description, const widget& parent, double scale)
{
    const widget created = add_node(parent, description.type);
    widget_node* node = created.node();
    if (!node)
        return {};
    // Placed before `fill()`, because the children are aligned in this rectangle.
    node->rect = description.place(node->parent->rect, scale);
    fill(created, description, scale);
    // An image without a rectangle takes its texture's size: 64 by 32 at scale 0.5 becomes 32 by
    // 16. This has to follow `fill()`, which sets `image_name`.
    if (!node->image_name.empty() && !description.has_rect) {
        const vector2 natural = texture_size(node->image_name) * scale;
        node->rect.width = natural.x;
        node->rect.height = natural.y;
    }
    // The control finds its properties and children in place, and the script after it finds a
    // configured control.
    if (node->control)
        node->control->configure(description.source);
    if (description.script)
        start_widget_script(created, *description.script);
    return created;
}

void layout_manager::fill(const widget& target, const widget_description& description, double scale)
{
    // The target must have a node; both callers make sure of that before they come here.
    widget_node& node = *target.node();
    for (const widget_description::property& each : description.properties)
        each.apply(node, each.value);
    if (description.texture_name)
        target.set_texture_name(*description.texture_name);
    // Only noted, not checked: the code that binds the name may run after the layout is built.
    if (!node.action_name.empty())
        m_with_named_action.push_back(target);
    for (const widget_description& child : description.children)
        build(child, target, scale);
}

void layout_manager::check_bindings()
{
    // Taking the list out first means that each entry is looked at once, and that widgets built
    // meanwhile wait for the next call. Widgets that are gone or have lost their action name are
    // passed over.
    for (const widget& button : std::exchange(m_with_named_action, {}))
        if (const widget_node* node = button.node(); node && !node->action_name.empty() && !node->find_action())
            report_fault("nothing binds the action \"{}\" of \"{}\"", node->action_name, node->tag);
}

} // namespace city
