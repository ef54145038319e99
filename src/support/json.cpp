/*
 * Wraps nlohmann values in a lenient read-only view and an owning, writable value, and streams a
 * text to a json_reader. Both ways of parsing first refuse texts nested too deep and hand back a
 * reason; parse_document turns that reason into an error. Views are bare pointers into a document,
 * so they last only while it stays alive and unchanged. In json_value an empty pointer and a held
 * null both read as absent, and writable() creates the held value when a change needs one.
 */
#include "support/json.h"

#include "support/error.h"
#include "support/json_reader.h"
#include "support/text.h"

#include <nlohmann/json.hpp>

namespace city {
namespace {

using json = nlohmann::json;

/// Copying and writing a value recurse, so a hostile document could otherwise exhaust the stack.
constexpr int max_depth = 64;

// Counts open brackets outside quoted texts without checking the syntax: 64 nested arrays pass,
// the 65th bracket ends the scan. A surplus closing bracket takes the count below zero, but the
// parser refuses the text at that bracket.
bool is_too_deep(std::string_view text)
{
    int depth = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < text.size() && depth <= max_depth; ++i) {
        const char c = text[i];
        // A backslash inside a text skips the next character, so an escaped quote does not end the
        // text.
        if (c == '"')
            in_text = !in_text;
        else if (in_text)
            i += c == '\\';
        else
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
    }
    return depth > max_depth;
}

/// Tells a reader the parser's events. Inside an object or array that the reader takes whole, the events build it,
/// as the parser would build the document, and the reader is given it at its end.
class reader_events {
public:
    explicit reader_events(json_reader& reader) : m_reader(reader) {}

    bool null() { return whole(json()); }
    bool boolean(bool value) { return whole(json(value)); }
    bool number_integer(json::number_integer_t value) { return whole(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return whole(json(value)); }
    bool number_float(json::number_float_t value, const std::string&) { return whole(json(value)); }
    bool binary(json::binary_t&) { return false; }
    bool string(std::string& value)
    {
        if (m_held.empty())
            m_reader.on_text(value);
        else
            put(json(std::move(value)));
        return true;
    }
    bool key(std::string& name)
    {
        if (m_held.empty())
            return m_reader.on_key(name) || stop("the reader stopped at the key");
        m_held.back().key = std::move(name);
        return true;
    }
    // The reader is asked only while m_held is empty; inside a value taken whole, && skips the
    // question and the nested container is built too.
    bool start_object(std::size_t) { return start(json::object(), m_held.empty() && m_reader.on_object_start()); }
    bool start_array(std::size_t) { return start(json::array(), m_held.empty() && m_reader.on_array_start()); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool parse_error(std::size_t, const std::string&, const json::exception& failure) { return stop(failure.what()); }

    std::string& problem() { return m_problem; }

private:
    bool stop(std::string problem)
    {
        m_problem = std::move(problem);
        return false;
    }

    // A container under construction. Each level keeps its own key, because a nested object reads
    // other keys before the outer member is stored.
    struct held {
        json value;
        std::string key;
    };

    bool whole(json value)
    {
        put(std::move(value));
        return true;
    }

    // Gives a finished value to the reader, or stores it in the innermost held container. The view
    // points at a local, so a reader that wants to keep the value must copy it. A key that repeats
    // in a held object overwrites the earlier value.
    void put(json value)
    {
        if (m_held.empty())
            return m_reader.on_value(json_view(&value));
        held& into = m_held.back();
        if (into.value.is_array())
            into.value.push_back(std::move(value));
        else
            into.value[into.key] = std::move(value);
    }

    bool start(json empty, bool is_told)
    {
        if (!is_told)
            m_held.push_back({std::move(empty), {}});
        return true;
    }

    // An empty stack means the reader follows this container itself. Otherwise the container
    // leaves the stack before put, so that it lands in its parent or, if outermost, with the
    // reader. For {"a":[1,2]} with the object followed and the array taken whole, the reader hears
    // the object's start, key a, the question about the array, the value [1,2], then the end.
    bool end()
    {
        if (m_held.empty()) {
            m_reader.on_end();
            return true;
        }
        json done = std::move(m_held.back().value);
        m_held.pop_back();
        put(std::move(done));
        return true;
    }

    json_reader& m_reader;
    // Containers being built, outermost first; empty while events go straight to the reader.
    std::vector<held> m_held;
    std::string m_problem;
};

} // namespace

json_view::operator bool() const
{
    return m_value && !m_value->is_null();
}

bool json_view::is_object() const
{
    return m_value && m_value->is_object();
}

bool json_view::is_array() const
{
    return m_value && m_value->is_array();
}

bool json_view::is_text() const
{
    return m_value && m_value->is_string();
}

bool json_view::is_number() const
{
    return m_value && m_value->is_number();
}

// Uses find, as nlohmann's own const operator[] must not be given a missing key.
json_view json_view::operator[](std::string_view key) const
{
    if (!is_object())
        return {};
    const auto found = m_value->find(key);
    return found == m_value->end() ? json_view() : json_view(&*found);
}

json_view json_view::at(std::int64_t index) const
{
    if (!is_array() || index < 0 || index >= std::ssize(*m_value))
        return {};
    return json_view(&(*m_value)[static_cast<std::size_t>(index)]);
}

std::vector<json_view> json_view::elements() const
{
    std::vector<json_view> result;
    if (is_array())
        for (const json& element : *m_value)
            result.emplace_back(&element);
    return result;
}

std::vector<std::pair<std::string_view, json_view>> json_view::members() const
{
    std::vector<std::pair<std::string_view, json_view>> result;
    if (!is_object())
        return result;
    result.reserve(m_value->size());
    for (const auto& [key, value] : m_value->get_ref<const json::object_t&>())
        result.emplace_back(key, json_view(&value));
    return result;
}

std::optional<double> json_view::as_number() const
{
    if (is_number())
        return m_value->get<double>();
    return is_text() ? to_number(m_value->get_ref<const std::string&>()) : std::nullopt;
}

// Goes through double, so 2.7 and "2.7" both give 2, and values beyond 2^53 may lose low bits.
std::optional<std::int64_t> json_view::as_integer() const
{
    const auto value = as_number();
    return value ? std::optional(to_whole(*value)) : std::nullopt;
}

std::optional<std::string> json_view::as_text() const
{
    if (is_text())
        return m_value->get<std::string>();
    if (!is_number())
        return std::nullopt;
    // User ids come as numbers too, and need every one of their 64 bits.
    if (m_value->is_number_unsigned())
        return to_text(m_value->get<std::uint64_t>());
    return m_value->is_number_integer() ? to_text(m_value->get<std::int64_t>()) : to_text(m_value->get<double>());
}

// Texts that spell numbers count as numbers, so "0" is false and "2" true; words other than true
// and false, such as "yes", are absent.
std::optional<bool> json_view::as_bool() const
{
    if (m_value && m_value->is_boolean())
        return m_value->get<bool>();
    if (const auto value = as_number())
        return *value != 0;
    const auto word = as_text();
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

// The sum of two results still fits a 32-bit int. The fallback is clamped too.
int json_view::small(int fallback) const
{
    constexpr std::int64_t bound = 1'000'000'000;
    return static_cast<int>(std::clamp(integer(fallback), -bound, bound));
}

std::string json_view::text(std::string_view fallback) const
{
    auto value = as_text();
    return value ? std::move(*value) : std::string(fallback);
}

// An element with no text form becomes "", so positions match the array.
std::vector<std::string> json_view::texts() const
{
    std::vector<std::string> result;
    for (const json_view element : elements())
        result.push_back(element.text());
    return result;
}

std::vector<std::int64_t> json_view::integers() const
{
    std::vector<std::int64_t> result;
    for (const json_view element : elements())
        result.push_back(element.integer());
    return result;
}

item_amounts json_view::amounts() const
{
    item_amounts result;
    for (const auto& [name, value] : members())
        result.emplace(name, value.integer());
    return result;
}

vector2 json_view::point() const
{
    return {at(0).number(), at(1).number()};
}

rectangle json_view::rect() const
{
    return {at(0).number(), at(1).number(), at(2).number(), at(3).number()};
}

// Missing components count as 255: three give an opaque colour, none give white.
rgba json_view::color() const
{
    return rgba::from_bytes(at(0).number(255), at(1).number(255), at(2).number(255), at(3).number(255));
}

// Bytes that are not UTF-8 are replaced; the library's default would throw.
std::string json_view::dump(int indent) const
{
    return m_value ? m_value->dump(indent, ' ', false, json::error_handler_t::replace) : "null";
}

// Defined here because destroying the unique_ptr needs the complete json type, which the header
// only declares forward.
json_value::json_value() = default;
json_value::json_value(json_value&& other) noexcept = default;
json_value::~json_value() = default;

json_value::json_value(json_view source) : m_value(source ? std::make_unique<json>(*source.m_value) : nullptr) {}

json_value::json_value(const json_value& other) : json_value(other.view()) {}

json_value::json_value(bool value) : m_value(std::make_unique<json>(value)) {}

json_value::json_value(int value) : m_value(std::make_unique<json>(value)) {}

json_value::json_value(std::int64_t value) : m_value(std::make_unique<json>(value)) {}

// 3.0 is stored as the integer 3. 2.5, NaN and numbers beyond the range of to_whole differ from
// what it returns and stay doubles.
json_value::json_value(double value)
{
    const std::int64_t whole = to_whole(value);
    writable() = static_cast<double>(whole) == value ? json(whole) : json(value);
}

json_value::json_value(std::string_view value) : m_value(std::make_unique<json>(value)) {}

// The parameter is a finished copy before the old value is released, so a value can be assigned
// one of its own members.
json_value& json_value::operator=(json_value other) noexcept
{
    m_value = std::move(other.m_value);
    return *this;
}

json_value json_value::object()
{
    json_value result;
    result.writable() = json::object();
    return result;
}

json_value json_value::array()
{
    json_value result;
    result.writable() = json::array();
    return result;
}

std::optional<json_value> json_value::parse(std::string_view text, std::string* problem)
{
    std::string reason = "nested too deep";
    if (!is_too_deep(text)) {
        try {
            json_value result;
            result.writable() = json::parse(text);
            return result;
        } catch (const json::exception& failure) {
            reason = failure.what();
        }
    }
    if (problem)
        *problem = std::move(reason);
    return std::nullopt;
}

// A text that is too deep is refused before the reader hears anything of it.
bool read_json(std::string_view text, json_reader& reader, std::string* problem)
{
    std::string reason = "nested too deep";
    if (!is_too_deep(text)) {
        reader_events events(reader);
        if (json::sax_parse(text, &events))
            return true;
        reason = std::move(events.problem());
    }
    if (problem)
        *problem = std::move(reason);
    return false;
}

json_value json_value::parse_document(std::string_view text, std::string_view file)
{
    std::string problem;
    auto document = parse(text, &problem);
    if (!document)
        fail("{}: {}", file, problem);
    return std::move(*document);
}

// An empty value is stored as null, since writable() creates one to move from. A key that exists
// is overwritten.
json_value& json_value::set(std::string_view key, json_value value)
{
    if (!view().is_object())
        writable() = json::object();
    (*m_value)[std::string(key)] = std::move(value.writable());
    return *this;
}

json_value& json_value::push(json_value value)
{
    if (!view().is_array())
        writable() = json::array();
    m_value->push_back(std::move(value.writable()));
    return *this;
}

json_value& json_value::erase(std::string_view key)
{
    if (view().is_object())
        m_value->erase(std::string(key));
    return *this;
}

// Absent equals absent, whether nothing is held or a null is.
bool json_value::operator==(const json_value& other) const
{
    return view() && other.view() ? *m_value == *other.m_value : !view() && !other.view();
}

json& json_value::writable()
{
    if (!m_value)
        m_value = std::make_unique<json>();
    return *m_value;
}

} // namespace city
