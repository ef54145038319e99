#pragma once

#include "engine/model/game_object.h"

namespace city {

/// The objects of the current room. Look-ups are indexed and list objects in id order.
///
/// An object that is handed out counts as touched: a command that fails gets it back as it was, and its timers are
/// looked at again. So change an object in the call in which you looked it up.
class game_field {
public:
    using object_list = std::vector<game_object*>;

    game_object* get_object_by_id(object_id id);
    object_list get_objects_by_quest_tag(std::string_view tag);
    object_list get_objects_by_type_name(std::string_view type_name);
    game_object* find_object_by_quest_tag(std::string_view tag);
    game_object* find_object_by_type_name(std::string_view type_name);
    /// Every object; for tools, not for a game's frame.
    object_list get_objects();

    /// Takes the next free id when none is given. `node` holds the object's state attributes.
    game_object& create_object(const object_info& info, const state_node& node = state_node(), std::optional<object_id> id = {});
    void remove_object(object_id id);
    /// The object keeps its id and data; it gets a new class instance when the new type names another class.
    void set_type(game_object& object, const object_info& info);

    /// Objects of the types that pass the test get a default `Facet`.
    template <class Facet>
    void add_facet(std::function<bool(const object_info&)> applies_to)
    {
        add_facet(std::move(applies_to), []() -> object_facet_base* { return new Facet(); });
    }

    /// Hides the animated material statuses over the buildings.
    bool hide_all_animated_status = false;

private:
    void add_facet(std::function<bool(const object_info&)> applies_to, object_facet_base* (*make)());
};

/// Short for `framework().game().get_field()` and its `get_object_by_id`.
game_field& field();
game_object* find_object(object_id id);

} // namespace city
