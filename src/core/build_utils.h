#pragma once

#include "core/city_misc_help_functions.h"

/// The facts about the running build, under one name.
namespace city::Build {

int version();
bool international();
bool hd();

// clang-format off
inline bool ios() { return is_ios_build(); }
inline bool android() { return is_android_build(); }
inline bool wphone() { return is_wphone_build(); }
inline bool qt() { return is_qt_build(); }
inline bool mirdo() { return is_mirdo_build(); }
inline bool samsung() { return is_samsung_build(); }
inline bool amazon() { return is_amazon_build(); }
inline bool native() { return is_native_build(); }

// Of each release: its first build number, and the one that was released.
constexpr int r19_floor() { return 11100; }
constexpr int r19() { return 11186; }
constexpr int r20_floor() { return 12100; }
constexpr int r20() { return 12190; }
constexpr int r21_floor() { return 12700; }
constexpr int r21() { return 12758; }
// clang-format on

} // namespace city::Build
