#pragma once

#include "engine/model/game_object.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace city {

class city_game;

/// The objects of the current room. Look-ups are indexed and list objects in id order.
///
/// An object that is handed out counts as touched: a command that fails gets it back as it was, and its timers are
/// looked at again. So change an object in the call in which you looked it up.
class game_field {
public:
    using object_list = std::vector<game_object*>;

    explicit game_field(city_game& game) : m_game(game) {}

    /// Set while play waits behind one of the engine's windows, such as that of a download.
    bool timer_locked = false;

    game_object* get_object_by_id(object_id id);
    object_list get_objects_by_quest_tag(std::string_view tag);
    object_list get_objects_by_type_name(std::string_view type_name);
    /// The objects whose type counts against a shop limit under that tag (its `max_count_tag`), by id.
    object_list get_objects_with_max_count_tag(std::string_view tag);
    /// The objects whose type passes the test, which sees each type on the field once.
    object_list get_objects_of_types(const std::function<bool(const object_info&)>& test);
    /// Those whose type's kind is `kind` or derives from it.
    object_list get_objects_of_kind(std::string_view kind);
    /// The first object whose type passes the test, or null.
    game_object* find_object_of_types(const std::function<bool(const object_info&)>& test);
    game_object* find_object_by_quest_tag(std::string_view tag);
    game_object* find_object_by_type_name(std::string_view type_name);
    /// The object whose origin lies on that cell, or null.
    game_object* get_object_by_origin(vector2 cell);
    /// Every object; for tools, not for a game's frame.
    object_list get_objects();
    /// Reads the objects whose type passes the test, which sees each type's record on the field once, in id order
    /// without handing any out, so that no command reviews or keeps them for it: the reader changes nothing and holds
    /// none past the call. A running one is aged to now first, as a look-up ages it.
    void read_objects_of_types(
        const std::function<bool(const object_info&)>& types, const std::function<void(const game_object&)>& read);
    /// The first of those objects in id order that passes the test, handed out; the test reads the others as
    /// `read_objects_of_types` does.
    game_object* find_object_of_types_that(
        const std::function<bool(const object_info&)>& types, const std::function<bool(const game_object&)>& test);
    /// The ids of every object, which looks none of them up.
    std::vector<object_id> object_ids() const;
    /// The object whose position is that cell, the lowest id first; null where none is.
    game_object* object_by_position(vector2 cell);

    /// For one who holds the object already and is about to change it.
    game_object& touch(game_object& object);

    /// What the object holds now, as a take-back would put it back.
    object_likeness likeness_of(game_object& object);
    /// Whether it holds what it held then, by the values it would be saved with, its times and those of the copy aged
    /// alike to now.
    /// A take-back, a run again or an answer may change an object without its change listeners hearing of it. Where
    /// it holds as then, what a take-back has put back since is seen, and `keep_up` follows the changes again.
    bool holds_as(game_object& object, object_likeness& then);
    /// Takes what the object holds now for what it held then, for one who has heard of its change and keeps up with
    /// it; unless a take-back has put the object back since, which no listener hears of and `holds_as` still tells.
    void keep_up(game_object& object, object_likeness& then);

    /// Takes the next free id when none is given. `node` holds the object's state attributes.
    game_object& create_object(
        const object_info& info, const state_node& node = state_node(), std::optional<object_id> id = {});
    void remove_object(object_id id);
    /// The object keeps its id and data; it gets a new class instance when the new type names another class.
    void set_type(game_object& object, const object_info& info);

    /// Objects of the types that pass the test get a default `Facet`.
    template <class Facet>
    void add_facet(std::function<bool(const object_info&)> applies_to)
    {
        add_facet_rule({std::move(applies_to), std::make_unique<Facet>()});
    }

    /// Tells the object's class at once, and the listeners just before the state-changed notification.
    void mark_changed(object_id id);
    /// Hears of each object that a command or an answer has modified, retyped or removed.
    void add_change_listener(std::function<void(object_id)> listener);
    void announce_changed_objects();

    // Timers. Only objects with a running one are ever visited, and of those only the ones that are due or handed
    // out: the others age when they are next looked at.
    void review_timers();
    /// The update timestamp has moved on: the objects whose moment it has reached age now.
    void age_due_timers();
    bool has_due_objects();
    /// Those whose moment the ageing has passed since the last call.
    std::set<object_id> take_due_objects();
    /// The running objects whose moment has come by that server time, each with its moment, in their order; they
    /// stay due.
    std::vector<std::pair<millis, object_id>> due_by(millis moment);

    // The field node of the state document.
    void clear();
    void parse(const state_node& field);
    void store(state_node& field);

    /// Frees what has left the field.
    void end_turn()
    {
        m_retired.clear();
        m_handed_out.clear();
    }

    /// When the server last changed a shared field, such as a clan's room, as its text; empty when never. A state's
    /// field node gives it in "updated_at".
    const std::string& get_room_updated_at() const { return m_room_updated_at; }
    void set_room_updated_at(std::string time) { m_room_updated_at = std::move(time); }
    /// The field has not yet been updated at that time: it is later than the last update, or no update is known.
    bool check_field_updated_at_time(std::string_view time) const;
    /// Takes away the roads that the player laid out beside the server's. The device draws it (`device_effects`).
    void clear_extra_roads() const;

    /// Hides the animated material statuses over the buildings.
    bool hide_all_animated_status = false;
    /// Hears the messages that the server attached to an object of a state or an answer (its attribute "messages");
    /// they are not kept with the object.
    std::function<bool(std::string_view messages, game_object& object)> process_object_messages;

private:
    struct facet_rule {
        std::function<bool(const object_info&)> applies_to;
        std::unique_ptr<const object_facet_base> blank;
    };

    void add_facet_rule(facet_rule rule);
    void fit_facets(game_object& object) const;
    /// The rules that apply to objects of that type, by their index.
    const std::vector<std::size_t>& rules_of(const object_info& info) const;

    game_object* find_untouched(object_id id) const;
    /// The objects whose type's record passes the test, which sees each record on the field once, in id order, none
    /// handed out.
    object_list listed_of_types(const std::function<bool(const object_info&)>& test) const;
    object_list touch_all(object_list objects);
    void put_under_review(game_object& object);
    /// Ages it to the update timestamp, if it runs.
    void catch_up(game_object& object);
    void note_due_objects();
    void set_due_at(game_object& object, std::optional<millis> due_at);

    void attach(const std::shared_ptr<game_object>& object);
    void detach(game_object& object);
    void list_by_type(game_object& object);
    void unlist_by_type(game_object& object);
    void assign_type(game_object& object, const object_info& info);
    /// `is_final` tells whether the change has become final; none for a replacement that is final at once.
    void replace_class(game_object& object, std::shared_ptr<const bool> is_final);
    void start_instance(game_object& object);
    /// The object while it stays on the field, for an undo that may come after it has left.
    std::function<game_object*()> holder(game_object& object);
    void dismiss(const std::shared_ptr<game_object>& object);

    void parse_object(const state_node& node);
    void update_object(game_object& object, const state_node& node);

    city_game& m_game;
    std::vector<facet_rule> m_facet_rules;
    mutable std::unordered_map<const object_info*, std::vector<std::size_t>> m_rules_by_type;

    // Shared with the journal, which may have to bring an object back.
    std::map<object_id, std::shared_ptr<game_object>> m_objects;
    std::unordered_map<std::string_view, object_list> m_by_type_name;
    /// How many of those objects have each type's record: a type replaced at run time has two, the objects placed
    /// before keeping the record they were placed with.
    std::unordered_map<const object_info*, std::size_t> m_listed_records;
    std::vector<std::shared_ptr<void>> m_retired;
    object_id m_last_id = 0;

    /// The running objects by the server time of their next change.
    std::map<std::pair<millis, object_id>, game_object*> m_running;
    std::vector<object_id> m_under_review;
    /// Those reviewed this turn: whoever was handed one may still hold it, so it keeps up with the timestamp.
    std::vector<object_id> m_handed_out;
    std::set<object_id> m_due;

    std::set<object_id> m_changed;
    std::string m_room_updated_at;
    std::vector<std::function<void(object_id)>> m_change_listeners;
};

/// Short for `framework().game().get_field()` and its `get_object_by_id`.
game_field& field();
game_object* find_object(object_id id);

} // namespace city
