#include "engine/model/gold_changes.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/module.h"

namespace city {
namespace {

/// Compares the premium currency with what it was at the last turn.
class gold_watch final : public hosted_module {
public:
    void on_timer(millis /*tick*/) override
    {
        const amount gold = game().gold;
        if (m_last && *m_last != gold)
            framework().notify_center().fire_event(city_game_changed_gold, call_sync, gold);
        m_last = gold;
    }

private:
    std::optional<amount> m_last;
};

} // namespace

void register_gold_changes(engine& host)
{
    host.modules().start(host.add_component<gold_watch>(), "gold_watch");
}

} // namespace city
