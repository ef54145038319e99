#pragma once

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

namespace city {

class command_params;
namespace headless {
class game_driver;
}

/// A fresh game with every feature on the sample city. The test fails by itself on any fault that it did not expect.
class game_test : public testing::Test {
protected:
    /// `preparation` is scenario lines to play before the game starts, such as "device tablet".
    explicit game_test(std::string_view preparation = "");
    ~game_test() override;

    /// Plays scenario lines (docs/scenarios.md). The first that fails ends the test, naming the caller's file and line.
    void play(std::string_view lines, const char* file = __builtin_FILE(), int line = __builtin_LINE());

    /// A finger's press and release at the middle of the widget, then a turn.
    void tap(const widget& target);
    /// The widget at a scenario's path.
    widget at(std::string_view path);
    /// Turns, with no time passing, until the server has answered and the callbacks have run.
    void settle();
    void wait(millis time);

    // What has happened since the beginning or the last `mark`.

    void mark();
    /// The names of the commands that went out.
    std::vector<std::string> sent() const;
    /// The parameters of the last command of that name; the test ends when there is none.
    const command_params& last_sent(std::string_view name) const;
    /// The message of the last local refusal; empty when there was none.
    std::string last_refusal() const;
    /// Schedules the command (a line of the "schedule" step) and expects it refused with exactly that message,
    /// nothing sent and the state unchanged.
    void expect_refused(std::string_view command, std::string_view message);
    /// The transcript's lines that begin with these whole words: `traced("sent tick")`. Half a word matches nothing.
    std::vector<std::string> traced(std::string_view beginning) const;
    /// The samples that have sounded, music without its folder, joined by "; "; then marks.
    std::string heard();
    bool logged(std::string_view piece) const;
    bool take_fault(std::string_view piece);

    const std::unique_ptr<headless::game_driver> m_driver;
    engine& m_engine;
};

/// The test's own module under the name of one that the game registered, which it takes back first.
template <class Module, class... Args>
void stand_in_module(std::string_view name, Args... args)
{
    framework().modules().remove<Module>(name);
    framework().modules().add<Module>(name, args...);
}

/// The test's own implementation in place of the one that the game plugged in, which it withdraws first.
template <pluggable Interface>
void stand_in_plug(std::type_identity_t<Interface>* own)
{
    framework().plug_in<Interface>(nullptr);
    framework().plug_in<Interface>(own);
}

} // namespace city
