#include "harness/game_test.h"

#include "app/features.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {

game_test::game_test()
{
    m_engine.log().set_sink([this](const log_line& line) {
        if (line.kind == log_kind::fault)
            m_faults.push_back(line.text);
    });
    register_features(m_engine);
}

game_test::~game_test()
{
    m_engine.turn();
    m_engine.log().set_sink({});
    for (const auto& fault : m_faults)
        ADD_FAILURE() << fault;
}

void game_test::tap(const widget& target)
{
    const vector2 point = center_of(target.screen_rect());
    m_engine.windows().touch({point, touch_action_press});
    m_engine.windows().touch({point, touch_action_release});
    m_engine.turn();
}

bool game_test::take_fault(std::string_view piece)
{
    return std::erase_if(m_faults, [&](const std::string& fault) { return contains_text(fault, piece); }) > 0;
}

} // namespace city
