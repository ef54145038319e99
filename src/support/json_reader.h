#pragma once

#include "support/json.h"

#include <string>
#include <string_view>

namespace city {

/// What a JSON text holds, told in the order of the text as it is read, with no document built in between.
class json_reader {
public:
    virtual ~json_reader() = default;

    /// An object or array begins: true to be told what it holds, false to be given it whole, as one value, at its end.
    virtual bool on_object_start() = 0;
    virtual bool on_array_start() = 0;
    /// The object or array that the reader chose to be told of ends.
    virtual void on_end() = 0;
    /// The name of the object's next member, which the reader may take; false stops the reading.
    virtual bool on_key(std::string& key) = 0;
    /// A text, which the reader may take.
    virtual void on_text(std::string& text) = 0;
    /// Any other value: null, true, false, a number, or an object or array given whole.
    virtual void on_value(json_view value) = 0;
};

/// False for a text that is not JSON, or is nested absurdly deep, as `json_value::parse` would refuse it, and where the
/// reader stopped; `problem` then says where and why. What the reader was told before stands.
bool read_json(std::string_view text, json_reader& reader, std::string* problem = nullptr);

} // namespace city
