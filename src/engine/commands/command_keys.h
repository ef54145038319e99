#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class command_params;

/// The names of keys that a command's object gives them, such as the cargo of the station that a pick empties: given
/// the command's keys, the names that the family stands for in that command, none where its object names none.
using key_family = std::function<std::vector<std::string>(const command_params& params)>;

/// A kind of record that a key names, as `KEY=VALUE:KIND` marks it: the player, the own clan, the type of the object
/// that "item_id" names, an index into a list. A feature adds the kinds of its records
/// (`command_processor::add_key_kind`).
struct key_kind {
    /// Whether the value names a record of the kind, given the command's keys.
    std::function<bool(std::string_view value, const command_params& params)> names;
    /// What a refusal calls such a record: "the player", "a clan that the player is not in".
    std::string described;
    /// Values that look like the right one and name another record, or none, for a check that tries them: another
    /// member, another clan that the game knows, one past the list's end. May be null.
    std::function<std::vector<std::string>(const command_params& params)> others;
};

/// The position that the value names in a list of that size: a whole number from 0 to one short of the size; none for
/// any other value. The check of an index kind and the rule that reads the list share it.
std::optional<std::size_t> index_into(std::string_view value, std::size_t size);

/// The kind of a key that is an index into a list that the feature names: "described" says what the list holds
/// ("a budget of the launch's vehicle"), and "list_size" gives its size for the command's keys; where the command
/// names no such list, "list_size" refuses the command in its rules' own words, or gives 0. Random play tries the
/// positions just past either end.
key_kind index_kind(std::string described, std::function<std::size_t(const command_params& params)> list_size);

/// A kind whose value must be the text that the record named by the command's other keys gives (a hub's station, a
/// station's bonus buildings): `expected` reads it, none where the keys name no such record; `others` as in `key_kind`.
key_kind text_of_kind(std::string described,
    std::function<std::optional<std::string>(const command_params& params)> expected,
    std::function<std::vector<std::string>(const command_params& params)> others);

/// A `text_of_kind` for the ids of the bonus buildings that stand for the record named by the command's other keys,
/// joined by commas (a station's, a military line's): random play tries the list with one more id and the empty list,
/// or an id where none stand.
key_kind bonus_ids_kind(
    std::string described, std::function<std::optional<std::string>(const command_params& params)> expected);

/// The pieces of a list of whole numbers from 0 joined by commas, in order and as written: empty pieces are dropped,
/// and any other piece that is no whole number from 0 gives none. A `N,N` key's form and the rules that read such a
/// list share it; a list with no piece left is for the rules to refuse.
std::optional<std::vector<std::string>> whole_number_pieces(std::string_view list);

/// What a key's value must be, as its declaration writes it after the `=`: `N` and `ID` a whole number from 0, `INT`
/// a whole number that may lie below 0 (a place on the field), `N,N` a list of whole numbers from 0 joined by commas,
/// none or more, whose empty pieces are dropped (`whole_number_pieces`); `TEXT` and `TYPE` any text; words between `|` the only values, or one word the one value.
class value_form {
public:
    /// A form that is none of these raises an error.
    explicit value_form(std::string_view shown);

    /// Whether the value is of the form.
    bool takes(std::string_view value) const;
    /// Raises an error naming the key, the value and the form unless the value is of it: "x=0.5 is not a whole
    /// number (INT)". A command's keys and an opener's are refused in these words.
    void check(std::string_view key, std::string_view value) const;
    /// What a refusal calls a value of the form: "a whole number from 0", "one of take, open_chest or del".
    std::string described() const;
    /// The form as declared: "N", "true|false".
    const std::string& shown() const { return m_shown; }

private:
    enum kind { any_text, whole_number, signed_number, whole_numbers, words };

    std::string m_shown;
    kind m_kind = any_text;
    std::vector<std::string> m_words;
};

/// The keys that a command goes out with, declared where it is registered, in the openers' form:
/// "item_id=ID target_klass=TYPE [quantity=N] goal=N...". `KEY=` always goes, `[KEY=]` may be left out; the value
/// says the form that it takes (`value_form`), and the processor refuses the command before its rules run unless
/// every declared key's value takes it; `...` is a list, the key said again; `{FAMILY}=`
/// stands for the keys that the command's object names, through the family of that name
/// (`command_processor::add_key_family`); a last "[KEY=VALUE...]" lets other keys go too. "command" and "room_id" go
/// with every command and are not declared. A key that names a record says which after its value, `KEY=VALUE:KIND`, as
/// in "neighborhood_id=ID:own_clan": the processor refuses the command before its rules run unless the value names a
/// record of that kind (`command_processor::add_key_kind`).
class command_keys {
public:
    struct family_use {
        std::string family;
        bool is_required = false;
        /// The form of each key that the family stands for.
        value_form form;
    };
    /// A key that names a record of a kind.
    struct marked_key {
        std::string key;
        std::string kind;
    };

    /// A declaration that is not of that form raises an error.
    command_keys(std::string_view text);
    command_keys(const char* text) : command_keys(std::string_view(text)) {}

    /// Whether the key is declared by its own name, or the declaration lets any key go; a key of a family is not.
    bool declares(std::string_view key) const;
    /// The keys that the command always goes out with, in their declared order.
    const std::vector<std::string>& required() const { return m_required; }
    /// The families of keys that the command's object names, in their declared order.
    const std::vector<family_use>& families() const { return m_families; }
    /// The keys that name a record, in their declared order.
    const std::vector<marked_key>& marks() const { return m_marks; }
    /// The form that the key's value takes; null for a key that is not declared by its own name.
    const value_form* form_of(std::string_view key) const;
    /// The kind of record that the key names; empty for a key that names none.
    std::string_view kind_of(std::string_view key) const;
    /// The declaration as it was given.
    const std::string& describe() const { return m_text; }

private:
    std::string m_text;
    std::vector<std::string> m_names;
    std::vector<value_form> m_forms; ///< Beside `m_names`.
    std::vector<std::string> m_required;
    std::vector<family_use> m_families;
    std::vector<marked_key> m_marks;
    bool m_passes_others_on = false;
};

/// The kind of "room_id", which goes with every command undeclared: the room that the command acts in, on whose field
/// its rules run. The processor checks it for every command as it checks a marked key.
constexpr std::string_view command_room_kind = "command_room";

/// What a command counts towards the clan's quests, which their hook adds on its way out behind what it carried.
constexpr std::string_view quest_counts_key = "generated_quests_events";

/// The keys that the clan adds to any command on its way out, which no command declares: the clan and the field's
/// time in a clan's room, and what the command counts towards the clan's quests.
constexpr std::string_view keys_added_on_the_way_out[] = {"neighborhood_id", "field_updated_at", quest_counts_key};

} // namespace city
