/*
 * Keeps the cross-promotion offers and pays the rewards of the game's own ones. `accept_offer` and
 * `complete_offer` move an offer's state on and tell the plugged-in link, if there is one.
 * `finish_offer` then schedules a native command, and that command, not the manager, applies the
 * rewards. Two marks on the offer keep this to one payment: `finished` while the manager has
 * asked, and `paid` once the command has run. The manager's vector owns the offers, and the other
 * functions work on pointers into it.
 */
#include "engine/announcements/cross_promo.h"

#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/drop.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

constexpr std::string_view finish_offer_command = "cross_promo_finish_offer";
constexpr std::string_view config_section = "cross_promo";

cross_promo_link* promotion()
{
    return framework().find_component<cross_promo_link>();
}

// Any other text, an empty one included, reads as created, so such an offer can still be accepted.
vorn_offer_state read_state(std::string_view name)
{
    if (name == "accepted")
        return vorn_offer_state_accepted;
    if (name == "done")
        return vorn_offer_state_done;
    return vorn_offer_state_created;
}

struct cross_promo_config {
    static constexpr std::string_view section = config_section;

    explicit cross_promo_config(json_view source) : source(source) {}

    json_view source;
};

/// The rewards of an own offer that is done: the manager's `finish_offer` sends it as the rewards window ends.
/// The own offer that the id names, where it is done; null for any other. "offer_id=TEXT:done_own_offer" and the rules
/// share it.
cross_promo_offer* find_done_own_offer(std::string_view offer_id)
{
    cross_promo_manager* manager = get_cross_promo_manager();
    cross_promo_offer* offer = manager ? manager->find_offer(offer_id) : nullptr;
    return offer && offer->is_own && offer->offer_state == vorn_offer_state_done ? offer : nullptr;
}

// Works on the manager's own offer, not on a copy, so the payment mark is seen by the manager when
// it decides whether a refused offer may be finished again.
vorn_cmd_local_status finish_offer(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // The key's kind has refused an id that names no such offer.
    cross_promo_offer* offer = find_done_own_offer(params.text("offer_id"));
    if (!offer)
        fail("offer {} is not an own offer that is done", params.text("offer_id"));
    // The manager marks the offer before it sends: the command keeps its own mark of what it has paid.
    if (offer->paid)
        fail("offer {} has been paid", offer->offer_id);
    offer->paid.set(true);
    // Summed by type: rewards of 10 and 5 of one type become a single 15. Amounts of 0 or less are
    // left out, so an offer never takes anything away.
    item_amounts rewards;
    for (const cross_promo_reward& reward : offer->rewards)
        if (reward.amount > 0)
            rewards[reward.type] += reward.amount;
    apply_rolls(certain_rolls(rewards), state, services);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

} // namespace

cross_promo_offer::cross_promo_offer(json_view source)
    : offer_id(source["offer_id"].text()), offer_state(read_state(source["offer_state"].text())),
      is_own(source["is_own"].flag()), end_time(source["end_time"].integer()), icon_name(source["icon_name"].text()),
      title(source["title"].text()), description(source["description"].text()), start_link(source["start_link"].text()),
      back_link(source["back_link"].text()), title_reward(source["title_reward"].text()),
      description_reward(source["description_reward"].text()), title_complete(source["title_complete"].text()),
      description_complete(source["description_complete"].text()),
      rewards_general_description(source["rewards_general_description"].text())
{
    for (const json_view reward : source["rewards"].elements())
        rewards.push_back({reward["type"].text(), reward["amount"].integer()});
}

void cross_promo_manager::load(json_view source)
{
    initialized = source["initialized"].flag(true);
    title_caption = source["title_caption"].text();
    button_accept_caption = source["button_accept_caption"].text();
    button_go_link_caption = source["button_go_link_caption"].text();
    button_ok_caption = source["button_ok_caption"].text();
    // Replaces the whole vector, which would leave earlier offer pointers dangling: load before
    // handing any out.
    m_offers = source["offers"].records<cross_promo_offer>();
}

std::vector<const cross_promo_offer*> cross_promo_manager::get_own_not_completed_offers() const
{
    std::vector<const cross_promo_offer*> result;
    for (const cross_promo_offer& offer : m_offers)
        if (offer.is_own && offer.offer_state != vorn_offer_state_done)
            result.push_back(&offer);
    return result;
}

// With a duplicate id the first offer in configuration order is found, and the later one cannot be
// reached by id.
const cross_promo_offer* cross_promo_manager::get_offer(std::string_view offer_id) const
{
    const auto found = std::ranges::find(m_offers, offer_id, &cross_promo_offer::offer_id);
    return found == m_offers.end() ? nullptr : &*found;
}

cross_promo_offer* cross_promo_manager::find_offer(std::string_view offer_id)
{
    // Casting const away is sound here because this method is not const, so the offers it reaches
    // are not const either.
    return const_cast<cross_promo_offer*>(std::as_const(*this).get_offer(offer_id));
}

// An end of 1000 gives 60 at server second 940 and -10 at 1010. An unknown id gives -1, like an
// offer without an end.
double cross_promo_manager::get_calculated_time_left_for_offer(std::string_view offer_id) const
{
    const cross_promo_offer* offer = get_offer(offer_id);
    if (!offer || offer->end_time == 0)
        return -1;
    return static_cast<double>(offer->end_time - game().get_server_time_sec());
}

void cross_promo_manager::accept_offer(std::string_view offer_id)
{
    cross_promo_offer* offer = find_offer(offer_id);
    // Only a created offer goes on, so a second call neither tells the link again nor takes a done
    // offer back to accepted.
    if (!offer || offer->offer_state != vorn_offer_state_created)
        return;
    offer->offer_state = vorn_offer_state_accepted;
    if (auto* link = promotion())
        link->on_offer_accepted(offer_id);
    // The callback is looked up when the posted turn runs, so one that is cleared or replaced in
    // between is honoured.
    framework().post([this] { call_if_set(m_update_dialog); });
}

// Takes an offer to done from any state, as it need not have been accepted here first. The state
// is set before the link is told, so a link that looks the offer up finds it done.
void cross_promo_manager::complete_offer(std::string_view offer_id)
{
    cross_promo_offer* offer = find_offer(offer_id);
    if (!offer)
        return;
    offer->offer_state = vorn_offer_state_done;
    if (auto* link = promotion())
        link->on_offer_done(offer_id);
}

void cross_promo_manager::finish_offer(std::string_view offer_id)
{
    cross_promo_offer* offer = find_offer(offer_id);
    if (!offer || !offer->is_own || offer->offer_state != vorn_offer_state_done || offer->finished)
        return;
    // Set before the command is scheduled, so a second call while it is pending sends nothing.
    offer->finished = true;
    // Refused unpaid, the offer is left to be finished again.
    schedule(vorn_command::native(std::string(finish_offer_command), {{"offer_id", offer_id}}), {},
        [id = std::string(offer_id)] {
            cross_promo_manager* refusing = get_cross_promo_manager();
            if (cross_promo_offer* refused = refusing ? refusing->find_offer(id) : nullptr; refused && !refused->paid)
                refused->finished = false;
        });
}

// Matches the word anywhere in the type's kind; an unknown type is no building.
bool cross_promo_controller::is_building(std::string_view type) const
{
    const object_info* info = find_info(type);
    return info && contains_text(info->kind, "building");
}

std::string cross_promo_controller::get_texture_name(std::string_view type) const
{
    const object_info* info = find_info(type);
    // An unknown type's own name stands in for the picture.
    return info ? info->shop_image_path : std::string(type);
}

void cross_promo_controller::on_post_init_dialog() const
{
    if (auto* link = promotion())
        link->on_result_window_shown(offer ? offer->offer_id : "");
}

void cross_promo_controller::on_accept_button_pressed() const
{
    if (auto* link = promotion())
        link->on_result_accepted(offer ? offer->offer_id : "");
}

cross_promo_manager* get_cross_promo_manager()
{
    return framework().find_component<cross_promo_manager>();
}

// The manager is added first because the key kind's lambda keeps a reference to it. Without the
// configuration section it stays with no offers and `initialized` false.
void register_cross_promo(engine& host)
{
    auto& manager = host.add_component<cross_promo_manager>();
    if (const auto* config = host.object_factory().config<cross_promo_config>())
        manager.load(config->source);
    // The kind applies the same test as `finish_offer`, so both agree on which ids may be paid.
    host.cmd_processor().add_key_kind("done_own_offer",
        {[](std::string_view value, const command_params&) { return find_done_own_offer(value) != nullptr; },
            "an own offer that is done",
            [&manager](const command_params&) {
                // No offer, and the own offers that are not done yet.
                std::vector<std::string> others{""};
                // The empty id counts towards the three: with undone own offers a, b and c the
                // list becomes "", a, b.
                for (const cross_promo_offer* offer : manager.get_own_not_completed_offers())
                    if (offer->offer_state != vorn_offer_state_done && others.size() < 3)
                        others.push_back(offer->offer_id);
                return others;
            }});
    host.cmd_processor().add_native_command(finish_offer_command, "offer_id=TEXT:done_own_offer", finish_offer);
}

} // namespace city
