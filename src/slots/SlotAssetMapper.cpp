/*
 * Loads a slot title's template from its bundle when the component is enabled, and decides whether
 * a template built earlier may be shown again. A resume is refused while a spin, its reply or a
 * jackpot is still open.
 */
#include "slots/SlotAssetMapper.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "slots/Information.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"

void SlotAssetMapper::onEnable() { InitializeAssetBundles(GetGameBundle()); }

bool SlotAssetMapper::ResumeGamePrefab() {
    auto *game = instantiatedGamePrefab.get();
    if (!game) return false;
    if (game->activeSelf()) return true;
    // The template is inactive at this point, so the searches have to include inactive children,
    // which is what true asks for.
    auto *machine = game->getComponentInChildren<Casino::Slots::SlotMachineManagerUI>(true);
    auto *info = game->getComponentInChildren<Casino::Slots::Information>(true);
    auto *globals = game->getComponentInChildren<Casino::Slots::SlotGlobals>(true);
    // The round's routines stopped with the template, and a spin's reply won't come.
    if (!machine || !info || !globals || machine->IsSlotSpinning || machine->IsTurning() ||
        info->IsSpinResponseExpected() || globals->IsDoingJackpot)
        return false;
    return AssetMapper::ResumeGamePrefab();
}

void SlotAssetMapper::LoadAssetsFromBundle() { gamePrefab = GetPrefabFromBundle(prefabName); }

ENGINE_REGISTER_COMPONENT(SlotAssetMapper, "SlotAssetMapper") {
    t.base<AssetMapper>();
    t.field("prefabName", &SlotAssetMapper::prefabName);
}
