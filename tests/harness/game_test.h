#pragma once

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

namespace city {

/// A fresh game with every feature on the sample city. The test fails by itself on any fault that it did not expect.
class game_test : public testing::Test {
protected:
    game_test();
    ~game_test() override;

    /// A finger's press and release at the middle of the widget, then a turn.
    void tap(const widget& target);
    bool take_fault(std::string_view piece);

    engine m_engine{"data"};
    std::vector<std::string> m_faults;
};

} // namespace city
