#pragma once

#include "support/error.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace city {

/// A name given as a template argument.
template <std::size_t Size>
struct interface_name_text {
    // Not explicit: it is written as a literal in the base's argument list.
    constexpr interface_name_text(const char (&text)[Size]) { std::copy_n(text, Size, chars); }
    constexpr std::string_view view() const { return {chars, Size - 1}; }
    char chars[Size] = {};
};

/// The mark of an interface that the host or a higher layer plugs into the engine (`engine::plug_in`), with the name
/// that an error gives when it is missing:
///
///     class file_api : public plugged_interface<file_api, "file_api"> { ... };
///
/// A link that its service takes (`sound_service::set_link`, ...) carries no mark, and an implementation carries its
/// interface's: `plug_in` refuses both at compile time.
///
/// Where a service keeps state that the device must know of, the interface declares `static void catch_up(Interface&)`,
/// which `plug_in` calls with one plugged in late: a keyboard that is already up is shown by it too.
template <class Interface, interface_name_text Name>
struct plugged_interface {
    using plugged_type = Interface;
    static constexpr std::string_view interface_name = Name.view();
};

/// What `engine::plug_in` takes: an interface that carries its own mark.
template <class Interface>
concept pluggable = std::same_as<typename Interface::plugged_type, Interface>;

/// Sets a service's link to the device: null withdraws it, and a link over a live one is an error that names it.
template <class Link>
void plug_link(Link*& slot, Link* link, std::string_view name)
{
    if (slot && link)
        fail("{} is plugged in twice", name);
    slot = link;
}

} // namespace city
