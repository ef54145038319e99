#pragma once

#include "support/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace city {

/// The device's store of values, which the host plugs in (`preference_store::set_link`) after handing over what it
/// holds (`preference_store::restore`). Each change goes to it at once; one plugged in late first gets those made
/// since the last link went.
class preferences_link {
public:
    virtual ~preferences_link() = default;
    virtual void write(std::string_view group, std::string_view key, std::string_view value) = 0;
    virtual void erase(std::string_view group, std::string_view key) = 0;
};

/// Values kept on the device, by group and key. One that is absent, or is no number, reads as the fallback. Without a
/// link they last as long as the engine.
class preference_store {
public:
    void set_link(preferences_link* link);
    /// A value that the device held before the game started; it is not written back.
    void restore(std::string_view group, std::string_view key, std::string value);

    std::string get_string(std::string_view group, std::string_view key, std::string_view fallback = "") const;
    std::int64_t get_int(std::string_view group, std::string_view key, std::int64_t fallback = 0) const;
    bool get_bool(std::string_view group, std::string_view key, bool fallback = false) const;

    void set_string(std::string_view group, std::string_view key, std::string value);
    void set_int(std::string_view group, std::string_view key, std::int64_t value);
    void set_bool(std::string_view group, std::string_view key, bool value);
    /// Forgets the value; a group left empty goes too.
    void remove_dictionary(std::string_view group, std::string_view key);

    /// Every value, by group and key.
    const name_map<name_map<std::string>>& all() const { return m_groups; }
    /// From now on the store notes each value that the game reads or removes, for `is_asked`, as `string_table` does.
    void remember_asked() { m_remembers_asked = true; }
    /// Whether the game has read or removed that value, held or not, since `remember_asked`; reading `all` counts for
    /// neither.
    bool is_asked(std::string_view group, std::string_view key) const;

private:
    preferences_link* m_link = nullptr;
    name_map<name_map<std::string>> m_groups;
    /// What changed while no link was there, for the next one: each value as it is now, none for one erased.
    name_map<name_map<std::optional<std::string>>> m_unsent;
    void note_asked(std::string_view group, std::string_view key) const;

    mutable name_map<std::set<std::string, std::less<>>> m_asked;
    bool m_remembers_asked = false;
};

/// What the player has chosen in the settings window.
struct player_settings {
    /// Every premium payment is to be confirmed.
    bool gold_warning_enabled = false;
    bool post_to_wall_enabled = false;
    /// Other players go by their first and last names before their cities' names.
    bool priority_friends_name = false;
};

} // namespace city
