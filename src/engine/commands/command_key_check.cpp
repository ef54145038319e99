// The check of the keys that a command declares, which every command gets before its rules run, the first time and
// again: each value takes its declared form, and a key that names a record names one of its kind.

#include "engine/commands/command_processor.h"
#include "engine/log.h"
#include "support/containers.h"

namespace city {

const key_kind* command_processor::find_key_kind(std::string_view name) const
{
    return find_in(m_key_kinds, name);
}

bool command_processor::takes_feature_rules(std::string_view name, const command_params& params) const
{
    if (!find_in(m_native_commands, name))
        return true;
    const rules_claim* claims = find_in(m_rules_claims, name);
    return claims && *claims && (*claims)(params);
}

const command_keys* command_processor::declared_keys(std::string_view name, const command_params& params) const
{
    return keys_of_rules(name, takes_feature_rules(name, params));
}

const command_keys* command_processor::keys_of_rules(std::string_view name, bool are_features) const
{
    if (!are_features)
        return native_command_keys(name);
    return hooks.declared_keys ? hooks.declared_keys(name) : nullptr;
}

void command_processor::check_named(std::string_view where, std::string_view key, std::string_view kind_name,
    std::string_view value, const command_params& params) const
{
    const key_kind* kind = find_key_kind(kind_name);
    if (!kind || !kind->names) {
        report_fault("{} marks {} as naming {}, a kind that nothing adds", where, key, kind_name);
        fail("{} names a record of the kind {}, which the game does not know", key, kind_name);
    }
    if (!kind->names(value, params))
        fail("{}={} is not {} ({})", key, value, kind->described, kind_name);
}

void command_processor::check_marked_keys(const local_run& run) const
{
    if (const std::string* room = run.params.find("room_id"))
        check_named(run.name, "room_id", command_room_kind, *room, run.params);
    const command_keys* keys = keys_of_rules(run.name, run.takes_feature_rules);
    if (!keys)
        return;
    // A key said again takes the form, and names a record, with each value.
    for (const auto& [key, value] : run.params.all())
        if (const value_form* form = keys->form_of(key))
            form->check(key, value);
    for (const command_keys::family_use& use : keys->families())
        if (const key_family* family = find_key_family(use.family))
            for (const std::string& key : (*family)(run.params))
                for (const auto& [name, value] : run.params.all())
                    if (name == key)
                        use.form.check(key, value);
    // A required one left out names none; one that may be left out is for the rules to miss. A kind may read the
    // record that another key names, so one left out is told before any value is judged.
    for (const command_keys::marked_key& marked : keys->marks())
        if (contains(keys->required(), marked.key) && !run.params.find(marked.key)) {
            const key_kind* kind = find_key_kind(marked.kind);
            fail("{} is left out: it names {} ({})", marked.key, kind ? kind->described : marked.kind, marked.kind);
        }
    for (const auto& [key, value] : run.params.all())
        if (const std::string_view kind = keys->kind_of(key); !kind.empty())
            check_named(run.name, key, kind, value, run.params);
}

} // namespace city
