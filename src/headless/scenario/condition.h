#pragma once

#include "engine/ui/internal/widget_control.h"

namespace city::headless {

/// What a scenario asks of a named value: `name=value`, `name!=value`, `name~piece`, `name>1`, `name<1` or `!name`.
class condition {
public:
    /// Nothing for a word that is none of these.
    static std::optional<condition> parse(std::string_view word);
    /// The same without a name: `5`, `>0`, `~piece`.
    static condition on_value(std::string_view word);

    const std::string& name() const { return m_name; }
    /// `!name`, which holds wherever the name is not.
    bool is_absence() const { return m_relation == relation::absent; }
    bool holds_for(std::string_view value) const;
    /// For a whole number, such as a count: fails where it compares with a word or a fraction, which the number never
    /// equals, so that the condition would hold, or fail, whatever the number.
    void require_whole_number() const;
    /// For a count or an amount of money, which is a whole number from 0: fails too where the condition compares it
    /// with a number below 0, or asks for one below 0.
    void require_count() const;
    /// The same for a whole number that is never below `lowest`, which `what` names in the reason.
    void require_at_least(std::int64_t lowest, std::string_view what) const;
    /// The word that it was written as.
    std::string text() const;
    /// A name may stand more than once: one of its values must fit.
    bool holds_in(const property_list& properties) const;

private:
    enum class relation { equal, unequal, holding, above, below, absent };

    condition(std::string_view name, relation kind, std::string_view operand)
        : m_name(name), m_relation(kind), m_operand(operand)
    {
    }

    static std::optional<condition> parse_relation(std::string_view name, std::string_view rest);

    std::string m_name;
    relation m_relation;
    std::string m_operand;
};

/// The `name=value` pairs of a transcript line. A value runs up to the next pair, blanks and all.
property_list pairs_in(std::string_view line);

} // namespace city::headless
