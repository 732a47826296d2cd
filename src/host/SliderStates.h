#pragma once
#include <string_view>

#include "engine/Registry.h"

// Round states every game reports with GameManager::SendGameState, by name.
enum class SliderStates { GameStart = 0, GameInProgress = 1, GameOver = 2 };

// The two bundle message types, by name.
enum class BundleStates { PlexaGameBundleLoading = 0, PlexaGameBundleDownloaded = 1 };

std::string_view toString(SliderStates state);
std::string_view toString(BundleStates state);

ENGINE_ENUM_NAMES(SliderStates, {"GameStart", SliderStates::GameStart},
                  {"GameInProgress", SliderStates::GameInProgress}, {"GameOver", SliderStates::GameOver});
ENGINE_ENUM_NAMES(BundleStates, {"PlexaGameBundleLoading", BundleStates::PlexaGameBundleLoading},
                  {"PlexaGameBundleDownloaded", BundleStates::PlexaGameBundleDownloaded});
