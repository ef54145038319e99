#include "engine/ui/layouts.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialog.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/widget_node.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/files.h"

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
    template <class Other>
    explicit(false) recycling_allocator(const recycling_allocator<Other>&)
    {
    }

    T* allocate(std::size_t count)
    {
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
        if (!does_recycle || count != 1 || blocks.size() >= most_spare)
            return std::allocator<T>().deallocate(block, count);
        blocks.push_back(block);
    }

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
    if (alignment == "center")
        return (room - size) / 2 + offset;
    return alignment == far_side ? room - size - offset : offset;
}

rectangle resolve_rect(json_view description, const rectangle& parent, double scale)
{
    const rectangle given = description["rect"].rect();
    const vector2 offset = vector2(given) * scale;
    const vector2 size = size_of(given) * scale;
    return {align(description["halign"].text(), "right", offset.x, size.x, parent.width),
        align(description["valign"].text(), "top", offset.y, size.y, parent.height), size.x, size.y};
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

void set_property(widget_properties& target, std::string_view name, json_view value)
{
    // clang-format off
    if (name == "tag") target.tag = value.text();
    else if (name == "caption") target.caption = value.text();
    else if (name == "visible") target.visible = value.flag(true);
    else if (name == "action") target.action_name = value.text();
    else if (name == "image_name") target.image_name = value.text();
    else if (name == "active") target.active = value.flag(true);
    else if (name == "disabled") target.disabled = value.flag();
    else if (name == "alpha") target.alpha = value.number(1);
    else if (name == "color") target.color = value.color();
    else if (name == "font_size") target.font.size = value.number();
    else if (name == "font_face") target.font.file = value.text();
    else if (name == "font") target.font = {value["size"].number(), value["face"].text()};
    else if (name == "outline_type") target.outline_type = outline_named(value.text());
    else if (name == "shadow_color") target.shadow.color = value.color();
    else if (name == "shadow_size") target.shadow.size = value.point();
    else if (name == "inner_shadow") target.shadow.inner = value.flag();
    else if (name == "inner_shadow_offset") target.shadow.inner_offset = value.point();
    else if (name == "text_adjust_font_size") target.text_adjust_font_size = value.flag();
    else if (name == "stretch") target.stretch = value.flag();
    else if (name == "rotated") target.rotated = value.flag();
    else if (name == "9way_info") target.ninepatch = ninepatch_from(value);
    else if (name == "outline_color") target.border_color = value.color();
    else if (name == "outline_soft") target.text_style.outline_soft = value.flag();
    else if (name == "text_shadow") target.text_style.shadow = flag_or_text(value);
    else if (name == "text_halign") target.text_style.halign = value.text();
    else if (name == "text_valign") target.text_style.valign = value.text();
    else if (name == "text_multiline") target.text_style.multiline = value.flag(true);
    else if (name == "text_truncation") target.text_style.truncation = value.text();
    else if (name == "text_line_spacing") target.text_style.line_spacing = value.text();
    else if (name == "h_mirror") target.h_mirror = value.flag();
    else if (name == "v_mirror") target.v_mirror = value.flag();
    else if (name == "hit_image") target.hit_image = value.text();
    else if (name == "hit_zone_only_image") target.hit_zone_only_image = value.flag();
    // clang-format on
}

} // namespace

layout_manager::layout_manager(const city_data& data)
{
    for (auto& [name, path] : list_files(data.folder() + "/layouts", ".json"))
        if (const auto [other, is_new] = m_paths.emplace(name, path); !is_new)
            fail("{}: the layout is also in {}", path, other->second);
    for (const auto& section : data.sections("missing_textures"))
        for (std::string& name : section.content.texts())
            m_missing_textures.insert(std::move(name));
    for (const auto& section : data.sections("opaque_parts"))
        for (const auto& [texture, parts] : section.content.members()) {
            auto& rects = m_opaque_parts[std::string(texture)];
            for (const json_view part : parts.elements())
                rects.push_back(part.rect());
        }
    for (const auto& section : data.sections("texture_sizes"))
        for (const auto& [name, size] : section.content.members())
            m_texture_sizes[std::string(name)] = size.point();
}

vector2 layout_manager::texture_size(std::string_view name) const
{
    const vector2* size = find_in(m_texture_sizes, name);
    return size ? *size : default_texture_size;
}

json_view layout_manager::find_layout(std::string_view layout)
{
    if (const auto* loaded = find_in(m_loaded, layout))
        return loaded->view();

    json_view found;
    if (const auto* path = find_in(m_paths, layout))
        run_hook(layout, [&] { found = m_loaded.emplace(layout, read_json_file(*path)).first->second.view(); });
    else
        report_fault("no layout \"{}\"", layout);
    return found;
}

bool layout_manager::build_from_resource(std::string_view layout, const widget& target)
{
    json_view root = target ? find_layout(layout) : json_view();
    const double scale = root["scale"].number(1);
    if (const auto original = root["same_as"].as_text())
        root = find_layout(*original);
    if (!root)
        return false;

    if (root["rect"]) {
        const rectangle old = target.rect();
        target.set_rect(resolve_rect(root, target.get_parent().rect(), scale));
        if (size_of(old) != vector2())
            target.set_position(vector2(old));
    }
    fill(target, root, scale);
    if (auto* control = target.control<widget_control>())
        control->on_changed();
    return true;
}

bool layout_manager::build_from_resource_font_scale(std::string_view layout, const widget& target, double font_scale)
{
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
    if (auto* control = created.control<widget_control>())
        control->configure({});
    return created;
}

widget layout_manager::create_from_description(json_view description, std::string_view name, const widget& parent)
{
    const widget created = build(description, parent, 1);
    return name.empty() ? created : created.set_tag(name);
}

widget layout_manager::create_from_string(std::string_view description, std::string_view name, const widget& parent)
{
    std::string problem;
    if (const auto parsed = json_value::parse(description, &problem))
        return create_from_description(parsed->view(), name, parent);
    report_fault("bad description of \"{}\": {}", name, problem);
    return {};
}

widget layout_manager::add_node(const widget& parent, std::string_view type)
{
    widget_node* outer = parent.node();
    if (!outer)
        return {};
    auto node = std::allocate_shared<widget_node>(recycling_allocator<widget_node>());
    node->type = type;
    outer->append(node);
    if (const auto* make_control = find_in(m_types, type))
        framework().windows().attach(node->handle(), std::unique_ptr<widget_control>((*make_control)()));
    return node->handle();
}

widget layout_manager::build(json_view description, const widget& parent, double scale)
{
    const widget created = add_node(parent, description["type"].text("lumo_widget"));
    widget_node* node = created.node();
    if (!node)
        return {};
    node->rect = resolve_rect(description, node->parent->rect, scale);
    fill(created, description, scale);
    if (!node->image_name.empty() && !description["rect"]) {
        const vector2 natural = texture_size(node->image_name) * scale;
        node->rect.width = natural.x;
        node->rect.height = natural.y;
    }
    if (node->control)
        node->control->configure(description);
    if (const auto script = description["script"].as_text())
        start_widget_script(created, *script);
    return created;
}

void layout_manager::fill(const widget& target, json_view description, double scale)
{
    widget_node& node = *target.node();
    // The texture and the children come after the properties, wherever they stand among the members.
    json_view texture;
    json_view children;
    for (const auto& [name, value] : description.members())
        if (name == "texture_name")
            texture = value;
        else if (name == "children")
            children = value;
        else
            set_property(node, name, value);
    if (const auto texture_name = texture.as_text())
        target.set_texture_name(*texture_name);
    if (!node.action_name.empty())
        m_with_named_action.push_back(target);
    for (const json_view child : children.elements())
        build(child, target, scale);
}

const std::vector<rectangle>* layout_manager::find_opaque_parts(std::string_view texture) const
{
    return find_in(m_opaque_parts, texture);
}

void layout_manager::check_bindings()
{
    for (const widget& button : std::exchange(m_with_named_action, {}))
        if (const widget_node* node = button.node(); node && !node->action_name.empty() && !node->find_action())
            report_fault("nothing binds the action \"{}\" of \"{}\"", node->action_name, node->tag);
}

} // namespace city
