/*
 * Keeps the state document as a tree of named nodes and converts it from and to JSON. Text is read
 * by a streaming reader that builds the nodes directly; when an object's names are out of order,
 * the text is parsed into a document and goes through `merge`, so both ways must apply the same
 * rules. Attributes stay in a vector in the order they were added, with an index of places beside
 * it once there are more than 16. Code that changes the attribute vector must keep that index in
 * step, since lookups trust it whenever it is not empty.
 */
#include "engine/model/state_node.h"

#include "support/containers.h"
#include "support/json_reader.h"
#include "support/name_lookups.h"

#include <algorithm>

namespace city {
namespace {

constexpr std::string_view text_key = "$text";
/// Up to this many members are searched one by one; more are found by name.
constexpr std::size_t searched_members = 16;

// A string gives its own characters without quotes, and other values their JSON: "abc" becomes
// abc, 5 becomes 5.
std::string text_or_json(json_view value)
{
    auto text = value.as_text();
    return text ? std::move(*text) : value.dump();
}

} // namespace

// Reading is merging into an empty node, so null content gives a node that has only its name.
state_node state_node::from_json(std::string name, json_view content)
{
    state_node node(std::move(name));
    node.merge(content);
    return node;
}

/// Makes the nodes in place as the text is read, as `from_json` makes them from the document, while each object's
/// names come in order and once, as our own writing gives them. The document applies them in that order, the last of
/// a name counting: a text that has them otherwise stops the reader, and is parsed.
class state_node::text_reader final : public json_reader {
public:
    explicit text_reader(std::string name) : m_root(std::move(name)) {}

    bool on_object_start() override
    {
        if (m_open.empty()) {
            m_open.push_back({&m_root});
            return true;
        }
        // `into` refers to an element of the stack, so it must not be used after the push, which
        // may move the elements. Since names strictly ascend, no child of this name exists yet in
        // an object, and appending does what `merge` does by looking for one.
        opened& into = m_open.back();
        if (!into.is_array && into.key.starts_with('$'))
            return false;
        m_open.push_back({&into.node->append(state_node(into.key))});
        return true;
    }

    bool on_array_start() override
    {
        // An array in an array or at the top, and a "$name" value, are texts of JSON.
        if (m_open.empty() || m_open.back().is_array || m_open.back().key.starts_with('$'))
            return false;
        m_open.push_back({m_open.back().node, true, m_open.back().key});
        return true;
    }

    bool on_key(std::string& key) override
    {
        opened& into = m_open.back();
        // Names must strictly ascend: "a" then "b" goes on, while "b" then "a", or "a" twice, sets
        // the flag that sends `parse` to the document. `has_key` is needed because an empty first
        // name would otherwise compare equal to the initial empty key and be refused.
        if (into.has_key && key <= into.key)
            return !(m_is_out_of_order = true);
        into.key = std::move(key);
        into.has_key = true;
        return true;
    }

    void on_text(std::string& text) override { put(std::move(text)); }

    void on_value(json_view value) override
    {
        // A null element of an array still counts as a child, an empty one, while a null member of
        // an object leaves nothing, just as in `merge`.
        if (value)
            put(text_or_json(value));
        else if (m_open.empty())
            m_root = state_node(m_root.get_name());
        else if (m_open.back().is_array)
            m_open.back().node->append(state_node(m_open.back().key));
    }

    void on_end() override { m_open.pop_back(); }

    state_node& result() { return m_root; }
    bool is_out_of_order() const { return m_is_out_of_order; }

private:
    /// An object being read, whose members go to the node, or an array, whose elements are the node's children.
    struct opened {
        state_node* node;
        bool is_array = false;
        /// The name of the object's member being read, or of each of the array's elements.
        std::string key;
        bool has_key = false;
    };

    void put(std::string value)
    {
        // A scalar at the top is the root's text, and one in an array becomes a child with that
        // text. Only one "$" is taken off a member's name, so "$$a" sets the attribute "$a".
        if (m_open.empty())
            return m_root.set_text(std::move(value));
        opened& into = m_open.back();
        if (into.is_array)
            into.node->append(state_node(into.key)).set_text(std::move(value));
        else if (into.key == text_key)
            into.node->set_text(std::move(value));
        else
            into.node->put_attribute(
                into.key.starts_with('$') ? std::string_view(into.key).substr(1) : into.key, std::move(value));
    }

    state_node m_root;
    /// Each points into its parent's children, which grow only once it is closed.
    std::vector<opened> m_open;
    bool m_is_out_of_order = false;
};

std::optional<state_node> state_node::parse(std::string name, std::string_view text, std::string* problem)
{
    // The reader gets a copy of the name, because the second pass may still need it.
    text_reader reader(name);
    if (read_json(text, reader, problem))
        return std::move(reader.result());
    // Any other stop means that the text cannot be read, and `read_json` was given `problem` to
    // fill. Only the order of names is worth a second pass, which starts from the text again and
    // drops the nodes made so far.
    if (!reader.is_out_of_order())
        return std::nullopt;
    const std::optional<json_value> document = json_value::parse(text, problem);
    return document ? std::optional(from_json(std::move(name), document->view())) : std::nullopt;
}

void state_node::merge(json_view content)
{
    // Content that is not an object becomes the text, so an element [1,2] of an array gives a
    // child with the text "[1,2]".
    if (content && !content.is_object())
        m_text = text_or_json(content);

    const auto members = content.members();
    m_attributes.reserve(members.size());
    // The members of an object have distinct names, so a large one finds the children that it merges into by name.
    const bool is_large = members.size() > searched_members;
    // Holds positions and not pointers, because appending a child may move the others. For
    // children that share a name `try_emplace` keeps the first, the one that `child` would find.
    hashed_name_map<std::size_t> child_places;
    if (is_large)
        for (std::size_t i = 0; i < m_children.size(); ++i)
            child_places.try_emplace(m_children[i].m_name, i);
    const auto child_of = [&](std::string_view name) -> state_node& {
        if (!is_large)
            return child(name);
        // The size before the append is the place that the new child is about to take: with three
        // children it gets place 3.
        const auto [place, is_new] = child_places.try_emplace(std::string(name), m_children.size());
        return is_new ? append(state_node(std::string(name))) : m_children[place->second];
    };

    for (const auto& [key, value] : members) {
        // A null member changes nothing; it does not remove the attribute or child of that name.
        if (!value)
            continue;
        // The "$" names are tested before the kind of the value, so an object or array under
        // "$name" is kept as JSON text and makes no children. An empty array adds nothing.
        if (key == text_key)
            m_text = text_or_json(value);
        else if (key.starts_with('$'))
            set_attribute(key.substr(1), text_or_json(value));
        else if (value.is_object())
            child_of(key).merge(value);
        else if (!value.is_array())
            set_attribute(key, text_or_json(value));
        else
            for (const json_view element : value.elements())
                append(from_json(std::string(key), element));
    }
}

json_value state_node::to_json() const
{
    // Children of one name are written together, so the order a, b, a is read back with both a
    // side by side.
    name_map<std::vector<const state_node*>> groups;
    for (const state_node& each : m_children)
        groups[each.m_name].push_back(&each);

    auto result = json_value::object();
    // An attribute that shares its name with a child is written with a "$" to keep the two apart:
    // attribute and child "level" become "$level" and "level". A name that already starts with "$"
    // gets a second one, which reading takes off again.
    for (const auto& [name, value] : m_attributes)
        result.set(groups.contains(name) || name.starts_with('$') ? "$" + name : name, value);
    if (!m_text.empty())
        result.set(text_key, m_text);

    for (const auto& [name, nodes] : groups) {
        // A single child is written as an object without an array; reading either form gives one
        // child.
        if (nodes.size() == 1) {
            result.set(name, nodes.front()->to_json());
            continue;
        }
        auto list = json_value::array();
        for (const state_node* each : nodes)
            list.push(each->to_json());
        result.set(name, std::move(list));
    }
    return result;
}

const std::string* state_node::find_attribute(std::string_view name) const
{
    // Lookups from outside are noted here; the node's own searches use `find_own_attribute`, which
    // notes nothing.
    name_lookups::note(m_name, name);
    const attribute* found = find_own_attribute(name);
    return found ? &found->second : nullptr;
}

const state_node::attribute* state_node::find_own_attribute(std::string_view name) const
{
    // An empty index means that there are few attributes, not that there are none. The pointer
    // returned holds only until the attributes change.
    if (m_attribute_places.empty())
        return find_first(m_attributes, [&](const attribute& each) { return each.first == name; });
    const std::size_t* place = find_in(m_attribute_places, name);
    return place ? &m_attributes[*place] : nullptr;
}

void state_node::index_attributes()
{
    // Rebuilt from nothing, since a removal shifts the places behind it. With 16 attributes the
    // index stays empty; the 17th brings it into being, and falling back to 16 drops it.
    m_attribute_places.clear();
    if (m_attributes.size() <= searched_members)
        return;
    m_attribute_places.reserve(m_attributes.size());
    for (std::size_t i = 0; i < m_attributes.size(); ++i)
        m_attribute_places.emplace(m_attributes[i].first, i);
}

std::string state_node::get_attribute(std::string_view name, std::string_view fallback) const
{
    const std::string* value = find_attribute(name);
    return value ? *value : std::string(fallback);
}

std::int64_t state_node::get_integer(std::string_view name, std::int64_t fallback) const
{
    const std::string* value = find_attribute(name);
    // The fallback serves both a missing attribute and one whose text is not an integer.
    return value ? to_integer(*value).value_or(fallback) : fallback;
}

double state_node::get_number(std::string_view name, double fallback) const
{
    const std::string* value = find_attribute(name);
    return value ? to_number(*value).value_or(fallback) : fallback;
}

bool state_node::get_flag(std::string_view name, bool fallback) const
{
    const std::string* value = find_attribute(name);
    // Other texts are read as numbers: "2" is true and "0" false, while "yes" gives the fallback.
    if (value && (*value == "true" || *value == "false"))
        return *value == "true";
    return get_number(name, fallback) != 0;
}

state_node& state_node::set_attribute(std::string_view name, text_value value)
{
    put_attribute(name, value.text());
    return *this;
}

void state_node::put_attribute(std::string_view name, std::string value)
{
    // A replaced value keeps its place, so the order and the index stay valid and names stay
    // unique.
    if (auto* found = const_cast<attribute*>(find_own_attribute(name))) {
        found->second = std::move(value);
        return;
    }
    m_attributes.emplace_back(name, std::move(value));
    if (!m_attribute_places.empty())
        m_attribute_places.emplace(name, m_attributes.size() - 1);
    else if (m_attributes.size() > searched_members)
        index_attributes();
}

item_amounts state_node::get_amounts() const
{
    item_amounts amounts;
    // A text that is not an integer counts as 1 when it is "true" and as 0 otherwise.
    for (const auto& [name, value] : m_attributes)
        amounts.emplace(name, to_integer(value).value_or(value == "true"));
    return amounts;
}

void state_node::set_amounts(const item_amounts& amounts)
{
    m_attributes.clear();
    for (const auto& [name, quantity] : amounts)
        m_attributes.emplace_back(name, to_text(quantity));
    index_attributes();
}

const state_node* state_node::find(std::string_view name) const
{
    name_lookups::note(m_name, name);
    return find_first(m_children, [&](const state_node& each) { return each.m_name == name; });
}

state_node* state_node::find(std::string_view name)
{
    return const_cast<state_node*>(std::as_const(*this).find(name));
}

state_node& state_node::child(std::string_view name)
{
    state_node* found = find(name);
    return found ? *found : append(state_node(std::string(name)));
}

state_node& state_node::append(state_node child)
{
    return m_children.emplace_back(std::move(child));
}

state_node state_node::completed_from(const state_node& stored) const
{
    state_node whole = *this;
    for (const auto& [name, value] : stored.attributes())
        if (!find_attribute(name))
            whole.set_attribute(name, value);
    // The search is in this node and not in `whole`: with two stored children "item" and none
    // here, the first one appended to `whole` would hide the second. A child present here is not
    // completed in depth.
    for (const state_node& child : stored.get_childs_vector())
        if (!find(child.get_name()))
            whole.append(child);
    if (m_text.empty())
        whole.set_text(stored.text());
    return whole;
}

bool state_node::operator==(const state_node& other) const
{
    return m_name == other.m_name && m_text == other.m_text && m_attributes == other.m_attributes &&
        m_children == other.m_children;
}

bool state_node::holds_values_of(const state_node& other) const
{
    const auto alike = [](const std::string& value, const std::string& other_value) {
        if (value == other_value)
            return true;
        // Texts that differ are alike only if both are numbers and equal; two different words
        // fail.
        const auto number = to_number(value);
        return number && number == to_number(other_value);
    };
    const auto has_own = [&](const attribute& each) {
        const attribute* found = other.find_own_attribute(each.first);
        return found && alike(each.second, found->second);
    };
    // Names are unique within a node, so equal counts and a match for each attribute here leave
    // none over on the other side. Children are compared by position.
    return m_name == other.m_name && m_text == other.m_text && m_attributes.size() == other.m_attributes.size() &&
        std::ranges::all_of(m_attributes, has_own) &&
        std::ranges::equal(m_children, other.m_children,
            [](const state_node& child, const state_node& other_child) { return child.holds_values_of(other_child); });
}

const state_node* state_node::find_in_country(std::string_view name) const
{
    const state_node* country = get_country_node();
    return country ? country->find(name) : nullptr;
}

void state_node::remove_children(std::string_view name)
{
    std::erase_if(m_children, [&](const state_node& child) { return child.m_name == name; });
}

void state_node::remove_attribute(std::string_view name)
{
    // Places behind the removed attribute have moved, so the index is rebuilt, but only if
    // something went.
    if (std::erase_if(m_attributes, [&](const attribute& each) { return each.first == name; }) > 0)
        index_attributes();
}

} // namespace city
