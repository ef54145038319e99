#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// A lenient look at a JSON value that somebody else owns. It never throws: what is missing, null or of the wrong
/// type reads as absent, numbers may come as texts and texts as numbers.
class json_view {
public:
    json_view() = default;
    explicit json_view(const nlohmann::json* value) : m_value(value) {}

    /// Present and not null.
    explicit operator bool() const;
    bool is_object() const;
    bool is_array() const;
    bool is_text() const;
    bool is_number() const;

    json_view operator[](std::string_view key) const;
    json_view at(std::int64_t index) const;
    /// The elements of an array; none for anything else.
    std::vector<json_view> elements() const;
    /// The members of an object, in key order; none for anything else.
    std::vector<std::pair<std::string_view, json_view>> members() const;

    std::optional<double> as_number() const;
    std::optional<std::int64_t> as_integer() const;
    std::optional<std::string> as_text() const;
    std::optional<bool> as_bool() const;

    double number(double fallback = 0) const { return as_number().value_or(fallback); }
    std::int64_t integer(std::int64_t fallback = 0) const { return as_integer().value_or(fallback); }
    /// For counts, levels and positions: saturates at the bounds of `int`, less a margin for arithmetic.
    int small(int fallback = 0) const;
    bool flag(bool fallback = false) const { return as_bool().value_or(fallback); }
    std::string text(std::string_view fallback = "") const;

    std::vector<std::string> texts() const;
    std::vector<std::int64_t> integers() const;
    item_amounts amounts() const;
    vector2 point() const;
    rectangle rect() const;
    /// From three or four components of 0 to 255.
    rgba color() const;

    /// One record per element, each made by its constructor from a `json_view`.
    template <class Record>
    std::vector<Record> records() const
    {
        std::vector<Record> result;
        for (const json_view element : elements())
            result.emplace_back(element);
        return result;
    }

    /// Compact; with an indent, one member or element a line, nested that many blanks deeper.
    std::string dump(int indent = -1) const;

private:
    friend class json_value;
    const nlohmann::json* m_value = nullptr;
};

/// A JSON value of our own: a parsed document, or one being written.
class json_value {
public:
    json_value();
    json_value(json_view source);
    json_value(bool value);
    json_value(int value);
    json_value(std::int64_t value);
    /// Whole values are written bare.
    json_value(double value);
    json_value(std::string_view value);
    json_value(const std::string& value) : json_value(std::string_view(value)) {}
    json_value(const char* value) : json_value(std::string_view(value)) {}
    json_value(const json_value& other);
    json_value(json_value&& other) noexcept;
    json_value& operator=(json_value other) noexcept;
    ~json_value();

    static json_value object();
    static json_value array();
    /// Nothing for a text that is not JSON, or is nested absurdly deep; `problem` then says where and why.
    static std::optional<json_value> parse(std::string_view text, std::string* problem = nullptr);

    /// For one of our own data files, named `file`: raises an error that names the file, the line and the reason.
    static json_value parse_document(std::string_view text, std::string_view file);

    /// These turn a value of another type into an object, or an array.
    json_value& set(std::string_view key, json_value value);
    /// Sets the key only where the value is there, as a saved record leaves out what it never heard of.
    template <class Value>
    json_value& set_present(std::string_view key, const std::optional<Value>& value)
    {
        return value ? set(key, json_value(*value)) : *this;
    }
    json_value& push(json_value value);
    json_value& erase(std::string_view key);

    json_view view() const { return json_view(m_value.get()); }
    json_view operator[](std::string_view key) const { return view()[key]; }
    std::string dump(int indent = -1) const { return view().dump(indent); }

    bool operator==(const json_value& other) const;

private:
    nlohmann::json& writable();

    std::unique_ptr<nlohmann::json> m_value;
};

} // namespace city
