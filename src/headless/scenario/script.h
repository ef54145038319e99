#pragma once

#include "engine/commands/command.h"
#include "support/json.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

struct script_word {
    std::string text;       ///< Without its quotes.
    bool is_json = false;   ///< Written bare, in brackets.
    bool is_quoted = false; ///< Begins with a quote.
};

/// A step of a scenario; without words, a comment on a line of its own.
struct script_line {
    std::string file;
    int number = 0;
    std::string source;
    std::vector<script_word> words;
};

/// The text as a message shows it: a control byte other than a line's end or a tab, which would end the message or
/// move the terminal's cursor, is written as `\xNN`.
std::string shown_bytes(std::string_view text);

/// Raises an error with file and line for a quote or bracket that is left open.
std::vector<script_line> parse_script(std::string_view text, const std::string& file, int first_line = 1);

/// A step's words, taken from the left. Whatever is missing or malformed raises an error.
class step_arguments {
public:
    explicit step_arguments(std::span<const script_word> words) : m_words(words) {}

    bool empty() const { return m_words.empty(); }
    std::size_t size() const { return m_words.size(); }
    bool at(std::string_view keyword) const { return !empty() && m_words.front().text == keyword; }
    bool at_json() const { return !empty() && m_words.front().is_json; }
    /// At JSON or a quoted text, such as a body.
    bool at_body() const { return at_json() || (!empty() && m_words.front().is_quoted); }
    /// The next word, which stays; there must be one.
    const std::string& next() const { return m_words.front().text; }
    /// Takes the next word if it is that one.
    bool accept(std::string_view keyword);

    /// `what` names the word in the error.
    std::string word(std::string_view what);
    std::string word_or(std::string_view fallback);
    /// A whole number, as commands read one: no fraction, exponent or word.
    std::int64_t integer();
    /// A whole number from 0: a count or an amount of money.
    std::int64_t count();
    int small();
    int small_count();
    bool flag();
    millis time();
    /// A time that passes: a wait or a jump of none would wait for nothing.
    millis passing_time();
    json_value json();
    /// KEY=VALUE words, up to the end or to bare JSON. A key said twice fails, unless it may repeat: an opener's
    /// lists of words are the key said again.
    command_params params(bool keys_may_repeat = false);

    void require_end() const;

private:
    std::span<const script_word> m_words;
};

} // namespace city::headless
