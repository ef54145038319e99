#pragma once

namespace city {

class engine;

/// The kind of a key that indexes the queue of the production line that "item_id" names, as a pick, a cancel or a sale
/// of a contract does. An object that keeps no queue has no contract at any index.
constexpr auto queued_contract_kind_name = "queued_contract";

/// The engine's side of the contract queues, which the engine registers once: an object that keeps a queue of
/// contracts picks its first ready one.
void register_engine_conveyor(engine& host);

} // namespace city
