#pragma once

#include "support/json.h"
#include "support/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// A node of the state document: a name, text attributes, a text (often JSON) and children.
///
/// Written as JSON, a node is an object. A scalar member is an attribute, an object is a child, and an array is one
/// child per element. "$text" is the node's text and any other "$name" an attribute; where such a value is not a
/// string, the text is its JSON, so that data files and scenarios need no escaping.
class state_node {
public:
    using attribute = std::pair<std::string, std::string>;

    explicit state_node(std::string name = "") : m_name(std::move(name)) {}
    static state_node from_json(std::string name, json_view content);
    /// The node that `from_json` makes of the parsed text, read straight into the nodes; nothing for a text that is not
    /// JSON, and `problem` then says where and why.
    static std::optional<state_node> parse(std::string name, std::string_view text, std::string* problem = nullptr);
    json_value to_json() const;
    /// Attributes are replaced, an object merges into the child of its name, and an array adds children.
    void merge(json_view content);
    /// These changes, as an answer names them, with what they leave out taken from the node as stored: the
    /// children of one name are replaced as a whole.
    state_node completed_from(const state_node& stored) const;

    const std::string& get_name() const { return m_name; }
    const std::string& text() const { return m_text; }
    void set_text(std::string text) { m_text = std::move(text); }

    const std::vector<attribute>& attributes() const { return m_attributes; }
    const std::string* find_attribute(std::string_view name) const;
    std::string get_attribute(std::string_view name, std::string_view fallback = "") const;
    std::int64_t get_integer(std::string_view name, std::int64_t fallback = 0) const;
    double get_number(std::string_view name, double fallback = 0) const;
    bool get_flag(std::string_view name, bool fallback = false) const;
    state_node& set_attribute(std::string_view name, text_value value);
    void remove_attribute(std::string_view name);

    /// For a node whose attributes are all quantities, such as the storage.
    item_amounts get_amounts() const;
    void set_amounts(const item_amounts& amounts);

    const std::vector<state_node>& get_childs_vector() const { return m_children; }
    const state_node* find(std::string_view name) const;
    state_node* find(std::string_view name);
    /// The first child of that name, added when there is none. Adding a child moves its siblings in memory.
    state_node& child(std::string_view name);
    state_node& append(state_node child);
    /// Every child of that name goes.
    void remove_children(std::string_view name);

    /// Of a whole state or response: the child "country", or null.
    const state_node* get_country_node() const { return find("country"); }
    /// The country node's child of that name, or null.
    const state_node* find_in_country(std::string_view name) const;

    /// The same name, text, attributes and children; where the attributes are looked up from is not compared.
    bool operator==(const state_node& other) const;
    /// The same, but for the form of the values: an attribute that reads as a number is that number ("1.0" and "1"
    /// are alike), and the attributes may stand in another order.
    bool holds_values_of(const state_node& other) const;

private:
    class text_reader;

    const attribute* find_own_attribute(std::string_view name) const;
    void put_attribute(std::string_view name, std::string value);
    /// Where each attribute stands, kept only while there are so many that a search would cost.
    void index_attributes();

    std::string m_name;
    std::string m_text;
    std::vector<attribute> m_attributes;
    hashed_name_map<std::size_t> m_attribute_places;
    std::vector<state_node> m_children;
};

} // namespace city
