/*
 * Gives interface tests a bare game, a probe window and one record of what happened. The probe's
 * hooks, its button and the callbacks from note() append words to m_calls, and a test compares the
 * joined text, so the order of events is checked along with the events themselves. The window
 * holds a reference to the record, which belongs to the fixture.
 */
#pragma once

#include "engine/bare_game.h"
#include "engine/clock.h"
#include "engine/ui/dialog.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {

inline widget build(const widget& parent, std::string_view description)
{
    return framework().json_ui_manager().create_from_string(description, "", parent);
}

// Handed to show_dialog() along with the name "probe". The function during_init runs last in the
// init hook and during_end when the window is told to end, each after the hook's own word is
// written.
struct probe_params {
    std::function<void(dialog&)> during_init;
    std::function<void(dialog&)> during_end;
    bool may_close = true;
    bool is_locking = false;
};

/// A window of 400 by 300 with the button "button", which writes down every hook that it gets.
class probe_dlg final : public dialog, public probe_params {
public:
    explicit probe_dlg(std::vector<std::string>* calls) : m_calls(*calls) {}

private:
    dialog_init_arg get_dialog_init_arg() override
    {
        m_calls.push_back(is_locking ? "arg(locking)" : "arg");
        return {};
    }

    void on_init_dialog() override
    {
        m_calls.push_back("init");
        view().set_rect({0, 0, 400, 300});
        bind_action("on_button", [this] { m_calls.push_back("action"); });
        build(view(), R"({"tag": "button", "rect": [10, 10, 80, 40], "action": "on_button"})");
        if (during_init)
            during_init(*this);
    }

    void on_post_init_dialog() override { m_calls.push_back("post_init"); }
    void create_page(std::string_view page_name, const widget&) override { m_calls.emplace_back(page_name); }
    bool is_lock_interface() const override { return is_locking; }
    void end_dialog() override
    {
        m_calls.push_back("end");
        if (during_end)
            during_end(*this);
    }
    void notify_callback(const notification& event) override { m_calls.push_back(event.event_id); }

    bool on_end_dialog() override
    {
        // Written whenever the window is asked, also when may_close lets it close.
        m_calls.push_back("veto");
        return may_close;
    }

    void on_touch(vector2 point, lumo_touch_action action) override
    {
        if (action == touch_action_release)
            m_calls.push_back("touch" + to_text(point));
    }

    void handle_touch(const touch_event& touch) override
    {
        if (touch.action == touch_action_release)
            m_calls.push_back("release");
    }

    std::vector<std::string>& m_calls;
};

class ui_test : public bare_game {
protected:
    ui_test() { framework().modules().add<probe_dlg>("probe", &m_calls); }
    // Nothing may write to the record once it is gone.
    ~ui_test() override { framework().windows().close_all_modals(); }

    window open(probe_params params = {})
    {
        const window opened = show_dialog("probe", std::move(params));
        // Drops what the hooks wrote while the window opened, such as "init"; a test that checks
        // those has to call show_dialog() itself.
        m_calls.clear();
        return opened;
    }

    /// One turn, that much later.
    void jump(millis time)
    {
        // The clock moves first, so the turn already sees the new time; a time of 0 gives a turn
        // in which none passes.
        framework().clock().advance(time);
        framework().turn();
    }

    callback note(std::string text)
    {
        return [this, text] { m_calls.push_back(text); };
    }

    /// What was written down since the last look.
    std::string calls() { return join(std::exchange(m_calls, {}), " "); }

    std::vector<std::string> m_calls;
};

} // namespace city
