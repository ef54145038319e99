#pragma once

#include "engine/ui/window.h"

#include <string_view>
#include <utility>

namespace city {
class game_object;
struct object_info;
} // namespace city

namespace city::conveyor {
struct contract_product;
}

namespace city::military {

/// Tells the player what a line or a contract still waits for, with buttons that lead there.
class production_hints {
public:
    explicit production_hints(window production) : m_window(std::move(production)) {}

    /// Turns the camera to the object and closes the production window; nothing for null.
    void show_on_field(const game_object* object) const;

    void fill_unbuilt_line(std::string_view line_type, const widget& label, const widget& button) const;
    void fill_locked_contract(const widget& cell, const conveyor::contract_product& locked, bool is_line_built) const;

private:
    callback leads_to(const game_object& object) const;
    void offer_to_build(const widget& cell, const game_object& object, bool is_line_built) const;

    window m_window;
};

} // namespace city::military
