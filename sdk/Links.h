#pragma once
// Links: the one way the game opens an address outside itself. Only the addresses of the
// configuration file (its store addresses and the store page link of the package name) are
// handed to the platform; anything else is refused and logged, so no text that reaches the
// game from elsewhere can send a child's device to an address of its choosing. A configured
// address opens only once a grown-up has passed the gate (GrownUpGate.h).
#include <functional>
#include <string>

namespace sdk {

// Whether the configuration names this exact address.
bool IsConfiguredAddress(const std::string& url);
// Asks the grown-up gate to open a configured address (true: the gate is up); false and an
// error line for any other address, or when there is no gate (no scene loaded). opened runs
// once the address has been opened.
bool OpenAddress(const std::string& url, std::function<void()> opened = {});
// Opens the store address configured for a purpose ("thisGame", "otherGame").
bool OpenStoreAddress(const std::string& purpose);

}  // namespace sdk
