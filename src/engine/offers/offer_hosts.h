#pragma once

#include "support/types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city {

class engine;

/// The starter pack manager, as the engine and the individual offer see it.
class starter_pack_scripting_object {
public:
    virtual ~starter_pack_scripting_object() = default;
    /// The node's text; empty when the state has none.
    virtual void parse_starter_pack(std::string_view node_text) = 0;
    virtual void reset() = 0;
    /// Seconds left of the running action; never negative.
    virtual std::int64_t get_end_time() const = 0;
    virtual void show_starter_pack_dialog() = 0;
    virtual std::string get_action_icon() const = 0;
};

/// The individual offer manager, as the engine sees it.
class individual_offer_scripting_object {
public:
    virtual ~individual_offer_scripting_object() = default;
    virtual void parse_individual_offer(std::string_view node_text) = 0;
    virtual void reset() = 0;
    virtual std::int64_t get_end_time() const = 0;
    virtual bool is_active() const = 0;
    virtual bool is_showing_dialog() const = 0;
    virtual void show_individual_offer_dialog() = 0;
};

/// The game's hosts of the two managers. The manager's script sets `scripting_object` when it loads.
struct starter_pack_scripting {
    starter_pack_scripting_object* scripting_object = nullptr;
    std::string node_text; ///< As the last state gave it, for saving.
};

struct individual_offer_scripting {
    individual_offer_scripting_object* scripting_object = nullptr;
    std::string node_text;
};

/// Null when the game hosts no such manager.
starter_pack_scripting* find_starter_pack_scripting();
individual_offer_scripting* find_individual_offer_scripting();

/// The country nodes "starter_pack" and "individual_offer" go to their managers at every state; a server's answer
/// passes them on only when it carries them. Also the steps "show_starter_pack" and "show_individual_offer".
void register_offer_hosts(engine& host);

} // namespace city
