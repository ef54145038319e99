#pragma once

#include "engine/santa_stash/santa_stash_scripting.h"
#include "events/santa_stash/santa_stash_field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace city::santa_stash {

/// The mine mini-game's model, hosted by the game's component `santa_stash_scripting`. The engine's mine window draws
/// the field from it and empties its change lists whenever it draws (what that writes lands by itself as a change
/// from outside the commands); the mine commands change it.
class santa_stash final : public santa_stash_scripting_object {
public:
    santa_stash() : field(*this) {}

    std::optional<std::int64_t> mine_seed;
    mine_field field;
    std::optional<santa_stash_ui_delegate> ui_delegat;

    void set_delegate_obj_info(delegate_obj_info* services) override { m_services = services; }
    delegate_obj_info* services() const { return m_services; }
    void set_ui_delegat(santa_stash_ui_delegate delegate) override { ui_delegat = std::move(delegate); }
    void remove_ui_delegat() override { ui_delegat.reset(); }

    void parse_santa_stash(const santa_stash_state_strings& data_strings) override;
    std::string get_santa_mine_seed_state() const override;
    std::string get_mine_line_state() const override;
    std::string get_santa_mine_data_state() const override;

private:
    void read_config();

    delegate_obj_info* m_services = nullptr;
};

/// The model of the game's mine; null, with a log line, when the game has none.
santa_stash* get_santa_stash();

} // namespace city::santa_stash
