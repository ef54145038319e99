#pragma once

#include <functional>
#include <optional>

namespace city::craft {

/// Whether a craft factory stands on the field, for a model whose windows show it. The answer is always the field's
/// as it stands, so that a window and the rules of a command read the same whatever is still unanswered; what the
/// windows were last told is kept apart, and `follow` brings it into line once a factory has been built or sold, a
/// refusal has brought one back or taken one away, or a state has come.
class factories_on_field {
public:
    /// `stands` looks at the field.
    explicit factories_on_field(std::function<bool()> stands) : m_stands(std::move(stands)) {}

    /// Looks at the field; the first answer since the last reset is the one that the windows are told.
    bool stand();
    /// Looks at the field for a request that wants a factory. Where none stands the request is not made, and a factory
    /// that stands again later, a refusal bringing it back say, is one that has appeared: `follow` says so, and the
    /// model asks then for what it could not ask for without one.
    bool stand_for_request();
    /// The windows have been told since the last reset.
    bool is_followed() const { return m_followed.has_value(); }
    /// Tells the kept answer the field's; true where it was told otherwise before. The first time it only keeps it.
    bool follow();
    void forget() { m_followed.reset(); }

private:
    std::function<bool()> m_stands;
    std::optional<bool> m_followed;
};

} // namespace city::craft
