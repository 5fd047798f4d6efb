#pragma once
// The purposes (`RewardedAdsType`), moments (`InterstitalType`) and formats (`AdsType`) of advertisements,
// with their names ("RV_Revive", "IV_Result", "Banner"). They are declared with the shell's links to the
// managers, so the shell names them without depending on this layer; the ads manager uses the same ones.
#include "shell/flow/service_links.h"

// The banner's placement in tracking events.
inline constexpr const char* kBannerPlacement = "BA_Bottom";
