#pragma once
// `RemoteMenuItemInfo`, one remote menu entry (scene name, star and advertisement prices, reward multiplier,
// position), is declared with the shell's links to the managers, so the menu and the overlay read it
// without depending on this layer.
#include "shell/flow/service_links.h"
