#pragma once

#include "engine/engine.h"
#include "harness/game_test.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/quests_services.h"

namespace city::neighborhood {

/// A running clan competition whose figures a test sets.
class test_competitions final : public clans_competitions_service {
public:
    void append_leave_neighborhood_callbacks() override {}
    void call_leave_neighborhood_callbacks() override {}
    void update_clan_rating_exp(amount, std::string_view) override {}
    bool is_active() const override { return true; }
    void update_clans_competitions_button() override {}
    bool is_unique_emblem_item_shown(std::string_view) const override { return true; }
    bool have_any_inique_emeblem_to_show() const override { return unseen_emblem; }
    bool set_unique_emblem_shown(std::string_view) override { return true; }
    double get_state_current_competition_rating_exp(const neighborhood_info&) const override { return clan_rating; }
    participants_info get_participants_for_active_competition_info(std::optional<std::string_view>) const override
    {
        return participants;
    }

    participants_info participants;
    double clan_rating = 0;
    bool unseen_emblem = false;
};

/// The clan quests are there; the leave confirmation asks no more of them.
class test_generated_quests final : public generated_quests_service {
public:
    void reset() override {}
    void parse_response_data(const state_node&) override {}
    void parse_game_state(const state_node&, bool) override {}
};

/// The player's clan 7, with the clan competitions and the clan quests that the clan screens need.
class clan_screens : public game_test {
protected:
    explicit clan_screens(std::string_view preparation = "") : game_test(preparation)
    {
        stand_in_plug<clans_competitions_service>(&m_engine.add_component<test_competitions>());
        stand_in_plug<generated_quests_service>(&m_engine.add_component<test_generated_quests>());
        play("include ../../../scenarios/neighborhood/clan7.steps");
    }

    test_competitions& competitions() { return *m_engine.find_component<test_competitions>(); }
};

} // namespace city::neighborhood
