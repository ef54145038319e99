#pragma once

#include "engine/model/kept_record.h"

#include "engine/plugged_interface.h"
#include "support/json.h"

namespace city {

class engine;

enum vorn_offer_state { vorn_offer_state_created = 0, vorn_offer_state_accepted = 1, vorn_offer_state_done = 2 };

struct cross_promo_reward {
    std::string type; ///< An object type name.
    city::amount amount = 0;
};

/// An offer of another application, or one of the game's own, which pays its rewards here once completed.
struct cross_promo_offer {
    explicit cross_promo_offer(json_view source);

    const std::vector<cross_promo_reward>& get_rewards() const { return rewards; }

    std::string offer_id;
    vorn_offer_state offer_state = vorn_offer_state_created;
    bool is_own = false;
    std::int64_t end_time = 0; ///< In server seconds; 0 for none.
    std::string icon_name;     ///< Fetched remotely.
    std::string title;
    std::string description;
    std::string start_link;
    std::string back_link;
    std::string title_reward;
    std::string description_reward;
    std::string title_complete;
    std::string description_complete;
    std::string rewards_general_description;
    std::vector<cross_promo_reward> rewards;
    bool finished = false; ///< The manager has asked for its rewards.
    /// Its rewards have been paid: the finishing command's change.
    kept_record<bool> paid{"a cross-promotion offer's payment", false};
};

/// The platform's cross-promotion service, which the host plugs in (`engine::plug_in<cross_promo_link>`). It hears
/// what the player does with an offer, and reports an offer done with `cross_promo_manager::complete_offer`.
class cross_promo_link : public plugged_interface<cross_promo_link, "cross_promo_link"> {
public:
    virtual ~cross_promo_link() = default;
    virtual void on_offer_accepted(std::string_view offer_id) = 0;
    virtual void on_offer_done(std::string_view offer_id) = 0;
    /// The offer's result window has opened; "" for a window without an offer.
    virtual void on_result_window_shown(std::string_view offer_id) = 0;
    virtual void on_result_accepted(std::string_view offer_id) = 0;
};

/// The engine's cross-promotion manager. It reads its offers from the member "cross_promo" of the configuration and
/// keeps their states for the run.
class cross_promo_manager {
public:
    void load(json_view source);

    std::vector<const cross_promo_offer*> get_own_not_completed_offers() const;
    const cross_promo_offer* get_offer(std::string_view offer_id) const;
    cross_promo_offer* find_offer(std::string_view offer_id);
    /// Seconds; below 0 once the offer has run out, and -1 for one without an end.
    double get_calculated_time_left_for_offer(std::string_view offer_id) const;
    /// The offer is accepted, and the update callback hears of it on a later turn.
    void accept_offer(std::string_view offer_id);
    /// The other application reports the offer done.
    void complete_offer(std::string_view offer_id);
    /// An own offer that is done pays its rewards, once, with the command "cross_promo_finish_offer".
    void finish_offer(std::string_view offer_id);
    /// Null clears it.
    void set_update_dialog_callabck(callback on_update) { m_update_dialog = std::move(on_update); }
    bool has_update_dialog_callback() const { return static_cast<bool>(m_update_dialog); }

    bool initialized = false;
    std::string title_caption;
    std::string button_accept_caption;
    std::string button_go_link_caption;
    std::string button_ok_caption;

private:
    std::vector<cross_promo_offer> m_offers; ///< Loaded once: what is handed out stays valid.
    callback m_update_dialog;
};

/// What the offer's result window is told of its offer.
class cross_promo_controller {
public:
    cross_promo_controller(const cross_promo_offer* offer, bool is_own_offer) : offer(offer), is_own_offer(is_own_offer)
    {
    }

    /// The type is a building of the field, not an item.
    bool is_building(std::string_view type) const;
    /// The shop picture of the type.
    std::string get_texture_name(std::string_view type) const;
    void on_post_init_dialog() const;
    void on_accept_button_pressed() const;

    const cross_promo_offer* offer;
    bool is_own_offer;
};

/// Null in a game without one.
cross_promo_manager* get_cross_promo_manager();

/// The manager and its command.
void register_cross_promo(engine& host);

} // namespace city
