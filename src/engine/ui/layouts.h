#pragma once

#include "engine/ui/widget.h"
#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace city {

class asset_reader;
struct widget_properties;

/// A description read once, so that building widgets from it reads no JSON but what a special type reads of its own.
struct widget_description {
    using property_value =
        std::variant<bool, double, std::string, rgba, vector2, font_info, ninepatch_info, surf_font_outline_type>;
    struct property {
        property_value value;
        void (*apply)(widget_properties& target, const property_value& value);
    };

    explicit widget_description(json_view source);

    /// The rectangle that the description gives, aligned in a parent of `room` and scaled.
    rectangle place(const rectangle& room, double scale) const;

    json_view source; ///< For the configuration of a special type; it lives as long as the description.
    std::string type;
    bool has_rect = false;
    rectangle rect;
    std::string halign;
    std::string valign;
    std::vector<property> properties; ///< In the order of their names.
    std::optional<std::string> texture_name;
    std::optional<std::string> script;
    std::vector<widget_description> children;
};

/// Builds widgets from descriptions: the layouts that the package holds in layouts/, and inline ones.
///
/// A description has "type" (default "lumo_widget"), "tag", "rect", "halign", "valign", "children", "action", "script"
/// (see `scriptable_widget`) and the starting values of the widget's properties; a special type reads more of its own.
/// Colours are bytes. "9way_info" ("offsets", "tile" "none" or "both", "draw_center") is the ninepatch; a label also
/// reads "outline_color", "outline_soft", "text_shadow" and "text_halign", "text_valign", "text_multiline",
/// "text_truncation", "text_line_spacing".
/// A layout that is a variant of another is `{"same_as": "<layout>"}`, with an optional "scale" for its rectangles.
class layout_manager {
public:
    /// The layouts are the files of "layouts/", each named by its file name, which only one may have.
    explicit layout_manager(const asset_reader& assets);

    /// See `widget::load_content`. A missing layout is a fault.
    bool build_from_resource(std::string_view layout, const widget& target);
    /// The same, with the fonts of what it builds times `font_scale`.
    bool build_from_resource_font_scale(std::string_view layout, const widget& target, double font_scale);

    widget create_widget(const widget& parent, std::string_view type, const rectangle& rect = {});
    /// A name that is given wins over the description's "tag".
    widget create_from_description(json_view description, std::string_view name, const widget& parent);
    widget create_from_string(std::string_view description, std::string_view name, const widget& parent);

    /// A type that is not added here is a plain widget.
    template <class Control>
    void add_widget_type(std::string_view type)
    {
        m_types[std::string(type)] = []() -> widget_control* { return new Control(); };
    }

    /// Whether a layout file of that name exists.
    bool has_layout(std::string_view layout) const { return m_paths.contains(layout); }

    /// Reports the action names that were built since the last call and that no module has bound.
    void check_bindings();

private:
    /// A layout file, read once: layouts do not change while the game runs.
    struct loaded_layout {
        explicit loaded_layout(json_value read) : source(std::move(read)), root(source.view()) {}
        /// A copy's description would still look into this one's source.
        loaded_layout(const loaded_layout&) = delete;
        loaded_layout& operator=(const loaded_layout&) = delete;

        json_value source;
        widget_description root;
    };

    const loaded_layout* find_layout(std::string_view layout);
    widget add_node(const widget& parent, std::string_view type);
    widget build(const widget_description& description, const widget& parent, double scale);
    void fill(const widget& target, const widget_description& description, double scale);

    const asset_reader& m_assets;
    name_map<std::string> m_paths;
    name_map<loaded_layout> m_loaded;
    name_map<widget_control* (*)()> m_types;
    std::vector<widget> m_with_named_action;
};

} // namespace city
