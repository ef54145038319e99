/*
 * Cuts scenario text into lines of words, then reads a step's words as typed values. A reader
 * moves one cursor through the text and notes how each word was written; `step_arguments` later
 * takes those words from the left by shrinking a span. The span owns nothing, so the parsed lines
 * must outlive it. Malformed input ends in `fail` at either stage.
 */
#include "headless/scenario/script.h"

#include "support/error.h"

namespace city::headless {
namespace {

constexpr std::pair<std::string_view, millis> time_units[] = {
    {"ms", 1}, {"s", 1000}, {"m", 60'000}, {"h", 3'600'000}, {"d", 86'400'000}};
/// Some thirty years: far from where the clocks would overflow.
constexpr double longest_time = 1e12;

int as_small(std::int64_t number)
{
    if (!std::in_range<int>(number))
        fail("{} is out of range", number);
    return static_cast<int>(number);
}

// Holds a view of the text and a reference to the file name, so both must outlive it.
class script_reader {
public:
    script_reader(std::string_view text, const std::string& file, int first_line)
        : m_text(text), m_file(file), m_line(first_line)
    {
    }

    bool at_end() const { return m_position == m_text.size(); }

    // A `#` begins a comment only where a word could begin: `a#b` is one word. The line's number
    // is that of its first line, though a bracket may carry it over several.
    script_line read_line()
    {
        script_line line{m_file, m_step_line = m_line};
        const std::size_t begin = m_position;
        while (!at_line_end() && peek() != '#') {
            if (at_blank())
                take();
            else
                line.words.push_back(read_word());
        }
        while (!at_line_end())
            take();
        line.source = trimmed(m_text.substr(begin, m_position - begin));
        if (!at_end())
            take();
        return line;
    }

private:
    // Does not check for the end, so callers test `at_end` or `at_line_end` first.
    char peek() const { return m_text[m_position]; }
    bool at_line_end() const { return at_end() || peek() == '\n'; }
    bool at_blank() const { return peek() == ' ' || peek() == '\t' || peek() == '\r'; }
    bool at_bracket() const { return peek() == '{' || peek() == '['; }

    char take()
    {
        m_line += peek() == '\n';
        return m_text[m_position++];
    }

    script_word read_word()
    {
        // The first character alone decides both flags: `key={"a":1}` is not JSON as a word,
        // though its bracket is read whole.
        script_word word{.is_json = at_bracket(), .is_quoted = peek() == '"'};
        while (!at_line_end() && !at_blank()) {
            if (peek() == '"')
                word.text += read_quoted();
            else if (at_bracket() && (word.text.empty() || word.text.ends_with('=')))
                word.text += read_bracketed();
            else
                word.text += take();
        }
        return word;
    }

    // The quote must close on its own line. `\n` becomes a line end; after any other backslash the
    // next character stands for itself.
    std::string read_quoted()
    {
        std::string text;
        for (take(); !at_line_end();) {
            const char next = take();
            if (next == '"')
                return text;
            const bool is_escape = next == '\\' && !at_line_end();
            const char meant = is_escape ? take() : next;
            text += is_escape && meant == 'n' ? '\n' : meant;
        }
        fail("{}:{}: a quote is not closed", m_file, m_line);
    }

    // Returns the text as written, quotes and escapes included, for the JSON parser. Both kinds of
    // bracket share one depth, so a mismatched pair is not noticed here.
    std::string_view read_bracketed()
    {
        const std::size_t begin = m_position;
        for (int depth = 0; !at_end();) {
            // Brackets inside quotes must not count: in `{"a":"}"}` only the last one brings the
            // depth back to 0.
            if (peek() == '"') {
                read_quoted();
                continue;
            }
            depth += at_bracket() - (peek() == '}' || peek() == ']');
            take();
            if (depth == 0)
                return m_text.substr(begin, m_position - begin);
        }
        // By now the cursor is at the end of the text, so the error names the line where the step
        // began.
        fail("{}:{}: a bracket is not closed", m_file, m_step_line);
    }

    std::string_view m_text;
    const std::string& m_file;
    std::size_t m_position = 0;
    int m_line;
    int m_step_line = 0;
};

} // namespace

// Blank lines are dropped but still counted, so the numbers match the file.
std::vector<script_line> parse_script(std::string_view text, const std::string& file, int first_line)
{
    std::vector<script_line> lines;
    for (script_reader reader(text, file, first_line); !reader.at_end();)
        if (script_line line = reader.read_line(); !line.source.empty())
            lines.push_back(std::move(line));
    return lines;
}

bool step_arguments::accept(std::string_view keyword)
{
    if (!at(keyword))
        return false;
    m_words = m_words.subspan(1);
    return true;
}

std::string step_arguments::word(std::string_view what)
{
    if (empty())
        fail("{} is missing", what);
    // `exchange` moves the span on and hands back the old one, whose first word is copied out.
    return std::exchange(m_words, m_words.subspan(1)).front().text;
}

std::string step_arguments::word_or(std::string_view fallback)
{
    return empty() ? std::string(fallback) : word("");
}

std::int64_t step_arguments::integer()
{
    const std::string text = word("a number");
    if (const auto number = to_exact_integer(text))
        return *number;
    fail("\"{}\" is no whole number", text);
}

std::int64_t step_arguments::count()
{
    const std::int64_t number = integer();
    if (number < 0)
        fail("{} is below 0", number);
    return number;
}

int step_arguments::small()
{
    return as_small(integer());
}

int step_arguments::small_count()
{
    return as_small(count());
}

bool step_arguments::flag()
{
    if (accept("false"))
        return false;
    if (!accept("true"))
        fail("true or false is missing");
    return true;
}

millis step_arguments::time()
{
    const std::string text = word("a time");
    for (const auto& [unit, length] : time_units) {
        const auto count = text.ends_with(unit) ? to_number(text.substr(0, text.size() - unit.size())) : std::nullopt;
        // A missing number counts as -1, which gives a negative time and lets the next unit be
        // tried. `2s` fails `ms`, then gives 2 * 1000 = 2000.
        if (const double time = count.value_or(-1) * static_cast<double>(length); time >= 0 && time <= longest_time)
            return std::llround(time);
    }
    fail("\"{}\" is no time such as 250ms, 2s, 10m, 1h or 3d", text);
}

millis step_arguments::passing_time()
{
    // Copied before `time` takes the word, because the error quotes it.
    const std::string text = next();
    const millis length = time();
    if (length == 0)
        fail("{} passes no time, and the step would wait for nothing", text);
    return length;
}

json_value step_arguments::json()
{
    std::string problem;
    if (auto parsed = json_value::parse(word("the JSON"), &problem))
        return std::move(*parsed);
    fail("bad JSON: {}", problem);
}

command_params step_arguments::params(bool keys_may_repeat)
{
    command_params params;
    while (!empty() && !at_json()) {
        const std::string pair = word("");
        // Only the first `=` splits: `a=b=c` gives the key `a` and the value `b=c`.
        const std::size_t equals = pair.find('=');
        if (equals == pair.npos)
            fail("\"{}\" is no KEY=VALUE", pair);
        if (!keys_may_repeat && params.find(pair.substr(0, equals)))
            fail("{} is given twice", pair.substr(0, equals));
        params.add(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return params;
}

void step_arguments::require_end() const
{
    if (!empty())
        fail("\"{}\" is one word too many", m_words.front().text);
}

std::string shown_bytes(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char each : text) {
        // Where `char` is signed, UTF-8 bytes from 0x80 would be negative and pass for control
        // bytes.
        const auto byte = static_cast<unsigned char>(each);
        if ((byte < 0x20 && each != '\n' && each != '\t') || byte == 0x7f)
            shown += fmt::format("\\x{:02x}", byte);
        else
            shown += each;
    }
    return shown;
}

} // namespace city::headless
