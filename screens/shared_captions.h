#pragma once

// Texts that stand on more than one screen, each written once: a main screen button's tooltip
// is the title of the lookup screen it opens, and the lookup screens share their buttons' words.
// The doubled blank and the "its" for "it's" are the screens' own.
namespace SharedCaptions {

inline constexpr char NameSearchTitle[] = "Search for the feast day of a Saint";
inline constexpr char DateSearchTitle[] = "Search for which Saint's  feast day it is";
inline constexpr char PaschaTitle[] = "Search for when its Pascha ";
inline constexpr char WesternEasterTitle[] = "Search for when its Easter for the Western Churches";
inline constexpr char Search[] = "&Search";
inline constexpr char Exit[] = "&Exit";

} // namespace SharedCaptions
