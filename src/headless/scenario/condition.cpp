/*
 * Turns a scenario's word into a condition and tests values against it. parse splits the name from
 * the sign and operand, while on_value takes a word without a name; both go through
 * parse_relation. holds_for judges one value, and holds_in a list of named ones, such as pairs_in
 * reads from a transcript line. The require_ methods judge the condition itself, and fail where no
 * possible value could change its outcome.
 */
#include "headless/scenario/condition.h"

#include "headless/transcript.h"

#include "support/error.h"
#include "support/text.h"

#include <cmath>

namespace city::headless {
namespace {

/// The name that the text begins with; it may be empty.
std::string_view leading_name(std::string_view text)
{
    // The signs are not among these characters, so the name ends right before one.
    constexpr std::string_view name_characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.[]";
    return text.substr(0, text.find_first_not_of(name_characters));
}

} // namespace

std::optional<condition> condition::parse_relation(std::string_view name, std::string_view rest)
{
    constexpr std::pair<std::string_view, relation> signs[] = {{"=", relation::equal}, {"!=", relation::unequal},
        {"~", relation::holding}, {">", relation::above}, {"<", relation::below}};
    for (const auto& [sign, kind] : signs) {
        if (!rest.starts_with(sign))
            continue;
        const std::string_view operand = rest.substr(sign.size());
        if (kind == relation::holding && operand.empty())
            fail("{}~ holds a piece of nothing, and so holds for every value: give the piece", name);
        // A bound must be a number, so "level>high" is no condition. The other signs take any
        // text, and "name=" asks for an empty value.
        if ((kind != relation::above && kind != relation::below) || to_number(operand))
            return condition(name, kind, operand);
    }
    return std::nullopt;
}

std::optional<condition> condition::parse(std::string_view word)
{
    if (word.starts_with('!'))
        return condition(word.substr(1), relation::absent, "");
    const std::string_view name = leading_name(word);
    return name.empty() ? std::nullopt : parse_relation(name, word.substr(name.size()));
}

condition condition::on_value(std::string_view word)
{
    // A word that is no relation is compared as it stands: "5" means "=5", and ">high" the text
    // ">high". A text that itself begins with a sign needs a "=" before it, as in "=~x".
    return parse_relation("", word).value_or(condition("", relation::equal, word));
}

// Equality compares text, so "5" does not equal "5.0"; only the bounds compare numbers. A value
// that is no number fails both ">1" and "<1". Absence is a matter for holds_in, and is false for
// any value here.
bool condition::holds_for(std::string_view value) const
{
    const auto number = to_number(value);
    switch (m_relation) {
    case relation::equal: return value == m_operand;
    case relation::unequal: return value != m_operand;
    case relation::holding: return holds_piece(value, m_operand);
    case relation::above: return number && number > to_number(m_operand);
    case relation::below: return number && number < to_number(m_operand);
    case relation::absent: break;
    }
    return false;
}

void condition::require_whole_number() const
{
    if (m_relation == relation::holding || m_relation == relation::absent || to_exact_integer(m_operand))
        return;
    if (m_relation == relation::equal || m_relation == relation::unequal)
        fail("\"{}\" is no whole number, and the value is one: the condition {} whatever it is", m_operand,
            m_relation == relation::equal ? "fails" : "holds");
    // A bound between two whole numbers is the nearer of them said another way, or a slip for another.
    const double bound = to_number(m_operand).value_or(0);
    // Only bounds get this far, and their sign is the one character after the name. Rounding keeps
    // the meaning for whole numbers: ">2.5" is suggested as ">2", and "<2.5" as "<3".
    fail("\"{}\" is no whole number, and the value is one: compare it with one, as {}{}", m_operand, text().substr(m_name.size(), 1),
        city::to_text(static_cast<std::int64_t>(m_relation == relation::above ? std::floor(bound) : std::ceil(bound))));
}

void condition::require_count() const
{
    require_at_least(0, "a count");
}

void condition::require_at_least(std::int64_t lowest, std::string_view what) const
{
    require_whole_number();
    const auto operand = to_number(m_operand);
    if (!operand || m_relation == relation::holding || m_relation == relation::absent)
        return;
    const auto bound = static_cast<double>(lowest);
    // With lowest 0, "=-1" and "<0" can never hold and ">-1" always does, so all three fail; "=0",
    // ">0" and "<1" pass.
    const bool is_below_nothing = *operand < bound || (m_relation == relation::below && *operand <= bound);
    if (is_below_nothing)
        fail("{} is never below {}: the condition {} whatever it is", what, lowest,
            m_relation == relation::unequal || m_relation == relation::above ? "holds" : "fails");
}

std::string condition::text() const
{
    // Indexed by the relation's value, so the order must follow the enum. Absence has no sign here
    // and returns first.
    constexpr std::string_view signs[] = {"=", "!=", "~", ">", "<"};
    if (m_relation == relation::absent)
        return "!" + m_name;
    return m_name + std::string(signs[static_cast<int>(m_relation)]) + m_operand;
}

// Any relation but absence needs the name to be there: "a!=1" is false without an "a", and true
// when "a" stands twice, as 1 and 2.
bool condition::holds_in(const property_list& properties) const
{
    if (m_relation == relation::absent)
        return std::ranges::none_of(properties, [&](const auto& each) { return each.first == m_name; });
    return std::ranges::any_of(
        properties, [&](const auto& each) { return each.first == m_name && holds_for(each.second); });
}

property_list pairs_in(std::string_view line)
{
    property_list pairs;
    // In "sent buy title=Big red house n=1" the words before the first pair are dropped, and "red"
    // and "house" join the title. Doubled blanks give empty words, which are appended too and so
    // keep the value's blanks. A word within a value that itself looks like name=value starts a
    // new pair.
    for (std::size_t begin = 0; begin <= line.size();) {
        const std::string_view word = line.substr(begin, line.find(' ', begin) - begin);
        const std::string_view name = leading_name(word);
        if (!name.empty() && word.substr(name.size()).starts_with('='))
            pairs.emplace_back(name, word.substr(name.size() + 1));
        else if (!pairs.empty())
            pairs.back().second.append(" ").append(word);
        begin += word.size() + 1;
    }
    return pairs;
}

} // namespace city::headless
