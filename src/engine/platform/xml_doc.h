#pragma once

#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// One element of an XML document: its tag, its attributes and its child elements. Text between elements is not
/// kept: the engine's documents carry their data in attributes.
class xml_node {
public:
    const std::string& get_name() const { return m_name; }
    /// The first child element with that tag, or null.
    const xml_node* find(std::string_view name) const;
    const std::vector<xml_node>& get_childs_vector() const { return m_children; }
    /// The attribute's text, entities resolved, or the default when the element has no such attribute.
    std::string get_attribute(std::string_view name, std::string_view fallback) const;

private:
    friend class xml_reader;

    std::string m_name;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::vector<xml_node> m_children;
};

/// A document read from text. One that is not well formed, or is nested absurdly deep, has no root.
class xml_doc {
public:
    explicit xml_doc(std::string_view text);

    const xml_node* get_root() const { return m_root ? &*m_root : nullptr; }

private:
    std::optional<xml_node> m_root;
};

} // namespace city
