#pragma once

#include "engine/conveyor/contract_queue.h"

#include <optional>
#include <string>
#include <vector>

namespace city::conveyor {

/// A contract with what it makes.
struct contract_product {
    const object_info& contract;
    const object_info& product;
};

/// None when the contract, which may be null, or its product is not known.
std::optional<contract_product> with_product(const object_info* contract);

/// The type names of the contracts that a line offers. Tutorial contracts are for the tutorial only, where each takes
/// the place of the regular contracts of its product.
std::vector<std::string> get_conveyor_contracts(const object_info& line);

/// A production line as a window last read it. Positions in the queue count from 0.
class conveyor_line {
public:
    /// The reading of a line that is not built.
    conveyor_line() = default;
    explicit conveyor_line(const game_object& object);

    bool is_built() const { return m_id.has_value(); }
    /// As it is now; null when the line is not built, or has left the field since.
    game_object* current_object() const;

    const contract_list& contract_queue() const { return m_queue; }
    std::optional<contract_product> contract_at(int index) const;
    bool is_full() const;
    /// Seconds that the contract at work had left; never below 0.
    double process_end() const { return m_process_end; }

    /// The tarvbucks that finishing the contract at work takes now: the force command's own price.
    amount force_cost() const;
    /// The same as of a moment of the server's clock.
    amount force_cost_at(millis moment) const;

private:
    std::optional<object_id> m_id;
    contract_list m_queue;
    int m_queue_length = 0;
    double m_process_end = 0;
};

} // namespace city::conveyor
