/*
 * Parses the text in which a command declares its keys, such as "item=ID:thing [mode=on|off]", and
 * judges values by the forms declared there. The constructor of `command_keys` takes the text
 * apart word by word and makes a `value_form` of what follows each equals sign; a malformed
 * declaration raises an error at that point. Afterwards `command_processor` asks by key for the
 * form and for the kind of record named. The functions for kinds each build a `key_kind` from a
 * test of a value, a description, and a function that gives other values.
 */
#include "engine/commands/command_keys.h"

#include "support/containers.h"
#include "support/error.h"
#include "support/text.h"

namespace city {
namespace {

/// A key's, a family's or a kind's name.
bool is_name(std::string_view text)
{
    // Capitals are refused, so a mistyped form such as "NUM" raises an error in `value_form`
    // instead of passing for a literal word.
    return !text.empty() && std::ranges::all_of(text, [](char each) {
        return (each >= 'a' && each <= 'z') || (each >= '0' && each <= '9') || each == '_';
    });
}

/// A whole number from 0, as the rules read one.
bool is_whole_number(std::string_view text)
{
    const std::optional<std::int64_t> number = to_exact_integer(text);
    return number && *number >= 0;
}

} // namespace

// Gives the pieces as they were written. Empty ones are skipped, so "3,,5," gives 3 and 5, and an
// empty text gives an empty list; one bad piece, as in "3,x", makes the whole result empty.
std::optional<std::vector<std::string>> whole_number_pieces(std::string_view list)
{
    std::vector<std::string> pieces;
    for (std::string& piece : split_keeping_empty(list, ',')) {
        if (piece.empty())
            continue;
        if (!is_whole_number(piece))
            return std::nullopt;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

value_form::value_form(std::string_view shown) : m_shown(shown)
{
    if (shown == "N" || shown == "ID")
        m_kind = whole_number;
    else if (shown == "INT")
        m_kind = signed_number;
    else if (shown == "N,N")
        m_kind = whole_numbers;
    else if (shown == "TEXT" || shown == "TYPE")
        m_kind = any_text;
    else {
        // Anything else is read as literal words: "on|off" takes exactly those two. An empty word,
        // as in "on|", is refused because it is no name.
        m_kind = words;
        m_words = split_keeping_empty(shown, '|');
        if (!std::ranges::all_of(m_words, is_name))
            fail("\"{}\" is no form of a value: N, ID, INT, N,N, TEXT, TYPE or words between |", shown);
    }
}

bool value_form::takes(std::string_view value) const
{
    switch (m_kind) {
    case whole_number: return is_whole_number(value);
    case signed_number: return to_exact_integer(value).has_value();
    case whole_numbers: return whole_number_pieces(value).has_value();
    case words: return contains(m_words, value);
    case any_text: break;
    }
    return true;
}

void value_form::check(std::string_view key, std::string_view value) const
{
    if (!takes(value))
        fail("{}={} is not {} ({})", key, value, described(), m_shown);
}

std::string value_form::described() const
{
    switch (m_kind) {
    case whole_number: return "a whole number from 0";
    case signed_number: return "a whole number";
    case whole_numbers: return "a list of whole numbers from 0 joined by commas";
    case words: {
        // Returning here keeps the list below from being empty. Two words read "on or off", three
        // read "one of a, b or c".
        if (m_words.size() == 1)
            return m_words.front();
        std::vector<std::string> first(m_words.begin(), m_words.end() - 1);
        return fmt::format("{}{} or {}", first.size() == 1 ? "" : "one of ", join(first, ", "), m_words.back());
    }
    case any_text: break;
    }
    return "any text";
}

command_keys::command_keys(std::string_view text) : m_text(text)
{
    // The loop refuses an empty word, which is also why two spaces in a row in a declaration raise
    // an error.
    if (text.empty())
        return;
    for (std::string_view word : split_keeping_empty(text, ' ')) {
        const std::string_view given = word;
        if (word == "[KEY=VALUE...]") {
            // Lets `declares` accept any key. Such a key gets no form, so `form_of` gives null for
            // it.
            m_passes_others_on = true;
            continue;
        }
        const bool is_optional = word.starts_with('[') && word.ends_with(']');
        if (is_optional)
            word = word.substr(1, word.size() - 2);
        // The brackets must be off before this, so that "[k=N...]" is understood. The dots are not
        // recorded: a repeated key has the same form and mark as a single one.
        if (word.ends_with("..."))
            word.remove_suffix(3);
        const std::size_t equals = word.find('=');
        std::string_view kind;
        const std::size_t colon = word.find(':');
        // Cuts the kind off before the form is read: "item=ID:thing" leaves "item=ID" and the kind
        // "thing". With no equals sign, or a colon ahead of it, nothing is cut and the check below
        // raises an error.
        if (colon != std::string_view::npos && colon > equals) {
            kind = word.substr(colon + 1);
            word = word.substr(0, colon);
        }
        std::string_view name = word.substr(0, equals);
        // "{}" is too short to be a family, and its braces then fail as a key's name.
        const bool is_family = name.size() > 2 && name.starts_with('{') && name.ends_with('}');
        if (is_family)
            name = name.substr(1, name.size() - 2);
        const bool is_key = is_name(name);
        if (is_family && !kind.empty())
            fail("\"{}\" marks a family of keys in \"{}\": the keys that a family stands for name no record", given,
                text);
        if ((colon != std::string_view::npos && !is_name(kind)) || word.find(':') != std::string_view::npos)
            fail("\"{}\" marks no kind of record in \"{}\"; a key that names one is KEY=VALUE:KIND", given, text);
        // Families and keys are compared apart, so a family may share its name with a key.
        const bool is_repeated = is_family
            ? std::ranges::any_of(m_families, [name](const family_use& use) { return use.family == name; })
            : contains(m_names, name);
        // The size test catches a missing form, both in "k=" and in "k=:thing", from which the
        // kind has been cut by now.
        if (!is_key || equals == std::string_view::npos || equals + 1 == word.size() || is_repeated)
            fail("\"{}\" declares no key of its own in \"{}\"; keys are KEY=VALUE, [KEY=VALUE], KEY=VALUE... or "
                 "{{FAMILY}}=VALUE",
                given, text);
        value_form form(word.substr(equals + 1));
        if (is_family)
            m_families.push_back({std::string(name), !is_optional, std::move(form)});
        else {
            // Names and forms must grow together, since `form_of` uses a name's position to pick
            // its form.
            m_names.emplace_back(name);
            m_forms.push_back(std::move(form));
        }
        if (!kind.empty())
            m_marks.push_back({std::string(name), std::string(kind)});
        // A family keeps its own required flag in `m_families` instead of being listed here.
        if (!is_optional && !is_family)
            m_required.emplace_back(name);
    }
}

const value_form* command_keys::form_of(std::string_view key) const
{
    const auto found = std::ranges::find(m_names, key);
    return found == m_names.end() ? nullptr : &m_forms[static_cast<std::size_t>(found - m_names.begin())];
}

// An empty result means that the key names no record. The view leads into this object's marks and
// must not outlive them.
std::string_view command_keys::kind_of(std::string_view key) const
{
    const marked_key* marked = find_first(m_marks, [key](const marked_key& each) { return each.key == key; });
    return marked ? std::string_view(marked->kind) : std::string_view();
}

// For a size of 3, "0" to "2" are taken, while "3", "-1" and "x" give empty. A size of 0 takes
// nothing.
std::optional<std::size_t> index_into(std::string_view value, std::size_t size)
{
    const std::optional<std::int64_t> position = to_exact_integer(value);
    if (!position || *position < 0 || static_cast<std::uint64_t>(*position) >= size)
        return std::nullopt;
    return static_cast<std::size_t>(*position);
}

// The size is asked for anew at each test, with the command's own parameters. An error raised by
// `list_size` passes through the test, but is caught when the other values are made.
key_kind index_kind(std::string described, std::function<std::size_t(const command_params& params)> list_size)
{
    return {[list_size](std::string_view value, const command_params& params) {
                return index_into(value, list_size(params)).has_value();
            },
        std::move(described), [list_size](const command_params& params) {
            // The positions just outside the list: for 3 entries, "-1" and "3", both of which the
            // test refuses.
            std::vector<std::string> others{"-1"};
            try {
                others.push_back(to_text(list_size(params)));
            } catch (const error&) {
                // The command names no such list: its rules refuse it whatever the index.
            }
            return others;
        }};
}

key_kind text_of_kind(std::string described,
    std::function<std::optional<std::string>(const command_params& params)> expected,
    std::function<std::vector<std::string>(const command_params& params)> others)
{
    return {[expected](std::string_view value, const command_params& params) {
                // Without an expected text no value passes, not even an empty one.
                const std::optional<std::string> text = expected(params);
                return text && *text == value;
            },
        std::move(described), std::move(others)};
}

key_kind bonus_ids_kind(
    std::string described, std::function<std::optional<std::string>(const command_params& params)> expected)
{
    // `expected` is copied into both arguments; moving it into one could empty it before the
    // lambda captures it, as the order in which arguments are evaluated is not fixed.
    return text_of_kind(std::move(described), expected, [expected](const command_params& params) {
        const std::string standing = expected(params).value_or("");
        // Values that differ from the expected one: "4,7" gives "4,7,0" and an empty text. When
        // the expected text is empty or absent, "1" serves, since an empty text could then be the
        // right one.
        return standing.empty() ? std::vector<std::string>{"1"} : std::vector<std::string>{standing + ",0", ""};
    });
}

// Looks among the single keys; families are kept apart and are not consulted.
bool command_keys::declares(std::string_view key) const
{
    return m_passes_others_on || contains(m_names, key);
}

} // namespace city
