#pragma once
// Links: the one way the game opens an address outside itself. Only the addresses of the
// configuration file (its store addresses and the store page link of the package name) are
// handed to the platform; anything else is refused and logged, so no text that reaches the
// game from elsewhere can send a child's device to an address of its choosing.
#include <string>

namespace sdk {

// Whether the configuration names this exact address.
bool IsConfiguredAddress(const std::string& url);
// Opens a configured address through the platform; false (and an error line) otherwise.
bool OpenAddress(const std::string& url);
// Opens the store address configured for a purpose ("thisGame", "otherGame").
bool OpenStoreAddress(const std::string& purpose);

}  // namespace sdk
