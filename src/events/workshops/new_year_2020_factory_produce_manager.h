#pragma once

#include "engine/commands/command_processor.h"
#include "engine/model/game_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::new_year {

/// The rules of one toy factory product: what a creation takes and adds, whether the storage, the toy room and the
/// airship allow it, sending it, and the texts around it. A plain value: each user holds its own and calls `init`.
class produce_manager {
public:
    /// False, with a log line, without the seasonal manager or the product's info.
    bool init(std::string_view produce_type_name);
    bool is_valid() const { return m_valid; }

    /// The least quantity of the first item of the type in the product's "create" rolls; 0 when they name none.
    amount get_roll_quantity_by_type_name(std::string_view type_name) const;
    amount get_produce_quantity() const;
    std::vector<std::string> source_material() const;
    /// In the order of the source materials.
    std::vector<std::string> get_missing_materials() const;
    bool is_enought_material_by_type_name(std::string_view type_name) const;
    bool is_enought_material() const;
    /// The toys of one creation fit into their room.
    bool is_enought_capacity() const;
    static bool is_object_in_valid_state(const game_object& object, const std::vector<vorn_object_state>& states);
    /// Every object of each required quest tag stands in one of its states.
    bool check_require_conditions() const;
    bool need_show_tooltip() const { return !check_require_conditions() || !is_enought_capacity(); }
    /// The check of the create command's rules themselves, which hold the product back for its materials, the
    /// required objects and the toys' room alike.
    bool can_create_product() const;
    /// What the create command's rules answer of a creation now, asked without sending it: for a window as it fills.
    rule_verdict ask_create() const;

    /// Sends the creation; checks nothing itself.
    void on_create_product(object_id factory, callback on_success = {}, callback on_error = {}) const;
    /// Why a creation cannot be made, told by the airship's state or the toy room.
    void show_tooltip() const;
    /// What a creation has made, floating up over the factory.
    void show_tooltip_for_created_product(object_id factory) const;

    const std::string& produce_type_name() const { return m_produce_type_name; }
    const object_info* produce_object_info() const { return m_produce_object_info; }

private:
    std::string m_produce_type_name;
    const object_info* m_produce_object_info = nullptr;
    bool m_valid = false;
};

namespace new_year2020_commands {
/// The engine's create command for the type, in the current room.
vorn_command make_create_command(std::string_view contract_type_name);
/// That command, sent with delay 0.
void create_command(std::string_view contract_type_name, callback complete_callback, callback error_callback);
}

} // namespace city::new_year
