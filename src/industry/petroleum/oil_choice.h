#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

namespace city {
class widget;
}

namespace city::industry {

/// The oil of one source that the player may choose for the next pumping.
struct oil_source_choice {
    amount current = 0;  ///< Still to choose.
    amount capacity = 0; ///< What the source held when the view was built.
    amount choosen = 0;
    std::string type_res;
};

/// What the choice buttons need of the pumping station page.
class oil_choice_host {
public:
    virtual ~oil_choice_host() = default;

    /// Null for a source without a cell.
    virtual oil_source_choice* find_choice(std::string_view source) = 0;
    virtual amount& common_choosen_oil() = 0;
    virtual double number_throughput() const = 0;
    /// The storage's room that is left once the choice has been pumped.
    virtual amount free_storage() const = 0;
    virtual amount stored_oil() const = 0;
    virtual amount storage_capacity() const = 0;
    /// The green bar and its arrow, for that much oil in the storage.
    virtual void show_storage_after(amount quantity) = 0;
    virtual void setting_timer() = 0;
    virtual widget page_child(std::string_view tag) const = 0;
    virtual millis repeat_delay() const = 0;
};

} // namespace city::industry
