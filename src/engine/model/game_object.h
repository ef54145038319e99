#pragma once

#include "engine/model/object_info.h"
#include "engine/model/state_node.h"
#include "engine/ui/widget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class game_object;
class scriptable_game_object;
class vorn_command;

enum vorn_object_state {
    object_state_building = 1,
    object_state_standby = 2,
    object_state_working = 3,
    object_state_abandoned = 4,
    object_state_dirty = 5,
};

enum vorn_object_process_state { object_process_state_none, object_process_state_progress };

enum class queue_contract_state { new_ = 0, work = 1, ready = 2 };

/// What a feature keeps on a field object: its contract slots, its booster. It is loaded, saved, aged and rolled back
/// with the object. Derive from `object_facet<Self>` and register with `game_field::add_facet`.
class object_facet_base {
public:
    virtual ~object_facet_base() = default;

    virtual void parse(game_object& /*object*/, const state_node& /*node*/) {}
    virtual void store(const game_object& /*object*/, state_node& /*node*/) const {}
    /// The state's time has moved on; the object's own `process_end` has been aged already, and is 0 here where its
    /// process ends at this very moment (it stands at -1 afterwards, so as not to look idle).
    virtual void age(game_object& /*object*/, millis /*delta*/) {}
    /// From the last update to the next moment at which the facet changes by itself; none while no timer runs. If that
    /// moment has come and `age` has not dealt with it, the object's class gets `local_proc_tick`.
    virtual std::optional<millis> next_change() const { return std::nullopt; }

    /// See `game_object::add_object_specific_params`.
    virtual void add_command_params(const game_object& /*object*/, vorn_command& /*command*/) const {}

    virtual type_key key() const = 0;
    virtual std::shared_ptr<object_facet_base> clone() const = 0;
    virtual void assign(const object_facet_base& other) = 0;
};

template <class Self>
class object_facet : public object_facet_base {
    type_key key() const final { return key_of<Self>; }
    std::shared_ptr<object_facet_base> clone() const final
    {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    void assign(const object_facet_base& other) final { static_cast<Self&>(*this) = static_cast<const Self&>(other); }
};

/// A text that floats over an object.
struct city_tooltip_layout {
    enum class layout_alignment_t { left, center, right };

    rgba label_color;
    layout_alignment_t label_alignment = layout_alignment_t::left;
    surf_font_outline_type border_type = surf_font_outline_type::single;
    rgba border_color;
    double animation_time = 1;
    int label_raw_flags_font = 0;
};

struct city_tooltip_data {
    std::string text;
    std::string icon;
    city_tooltip_layout tooltip_layout;
};

/// The plain data of a field object.
struct object_record {
    vector2 position;
    vorn_object_state object_state = object_state_standby;
    /// When the running process ends, counted from the last state update; 0 when none runs. It is below 0 from the
    /// end of the process until the object's tick.
    millis process_end = 0;
    /// What has been put into the upgrade so far.
    item_amounts applied_materials;
};

/// An object on the field. Any state may replace it, so whatever outlasts a call holds its id, not a pointer.
class game_object : public object_record {
public:
    game_object(object_id id, const object_info& info);
    ~game_object();

    object_id id() const { return m_id; }
    const object_info& info() const { return *m_info; }
    /// Whether its kind is that one or derives from it.
    bool is_object_type(std::string_view kind) const;

    /// `process_end` as of now; below 0 once it has passed.
    millis time_left() const;
    /// The point of the field that its bubble stands over: the middle of the cells that it covers.
    vector2 get_bubble_pos() const;

    /// The earliest of `process_end` and the facets' next changes; none while no timer runs.
    std::optional<millis> next_change() const;

    /// Tells the server what the command is about: the object's type, and whatever its facets add.
    void add_object_specific_params(vorn_command& command) const;

    /// Null when the object has no such facet.
    template <class Facet>
    Facet* facet()
    {
        return static_cast<Facet*>(find_facet(key_of<Facet>));
    }
    template <class Facet>
    const Facet* facet() const
    {
        return static_cast<const Facet*>(find_facet(key_of<Facet>));
    }

    /// The object's class instance (engine/scene/scriptable_game_object.h).
    scriptable_game_object& scripting_object() const { return *m_script; }

    void set_tooltips(const std::vector<city_tooltip_data>& tooltips) const;
    /// The same, beside the tooltips that already float over the object.
    void add_tooltips(const std::vector<city_tooltip_data>& tooltips) const { set_tooltips(tooltips); }
    /// Draws the status image again, as its class now names it.
    void update_stanby_status_image() const;
    /// Whether a point of the field lies on the status image that the object shows: the engine puts it over the
    /// object's own position.
    bool check_point_on_status(vector2 point) const;
    /// Parts of the object's picture, by name; each is drawn until it is switched off.
    void set_drawing_enabled(std::string_view part, bool enabled);
    bool is_drawing_enabled(std::string_view part) const;

    /// Busy with a command. Neither saved nor rolled back.
    vorn_object_process_state object_process_state = object_process_state_none;

private:
    friend class game_field;

    object_facet_base* find_facet(type_key key) const;
    /// Answers the instance that it had before.
    std::unique_ptr<scriptable_game_object> adopt(std::unique_ptr<scriptable_game_object> script);
    void parse(const state_node& node);
    state_node store();
    /// What `store` writes but its class's own state: the record and the facets.
    state_node store_data() const;
    void age(millis delta);
    /// A function that puts the record and the facets back as they are now.
    callback make_restorer();
    /// An object apart from the field that holds what this one holds now: its type, record and facets, with the
    /// moment its times count from. It has no class instance.
    std::unique_ptr<game_object> copy_data() const;
    /// Whether the two hold the same data, as `store_data` writes it, by its values. Two processes that have both
    /// ended are alike, however long ago: one aged in a single step stands a millisecond before one that ended at the
    /// very moment of a step, which leaves it at -1 rather than 0.
    bool holds_data_of(const game_object& other) const;

    object_id m_id;
    const object_info* m_info;
    std::vector<std::shared_ptr<object_facet_base>> m_facets;
    std::unique_ptr<scriptable_game_object> m_owned_script;
    /// Still good for the rest of the turn in which the object has left the field and given up its instance.
    scriptable_game_object* m_script = nullptr;
    std::vector<std::string> m_undrawn_parts;

    // The field's bookkeeping.
    std::int64_t m_journal_stamp = -1;
    /// The update timestamp from which its times count. A running object falls behind the game's until it is next
    /// handed out; the others have nothing to age.
    millis m_aged_to = 0;
    std::optional<millis> m_due_at;
    bool m_is_under_review = false;
    /// How often a take-back has put it back.
    std::int64_t m_take_backs = 0;
};

/// What an object held at a moment, as the field keeps it for a take-back (`game_field::likeness_of`).
class object_likeness {
private:
    friend class game_field;
    object_likeness(std::unique_ptr<game_object> copy, std::int64_t take_backs)
        : m_copy(std::move(copy)), m_take_backs(take_backs)
    {
    }

    std::unique_ptr<game_object> m_copy;
    /// The object's own count then.
    std::int64_t m_take_backs;
};

} // namespace city
