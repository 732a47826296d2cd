/*
 * Registers SceneChanger by name, with no fields or methods listed.
 */
#include "host/SceneChanger.h"

#include "engine/Registry.h"

ENGINE_REGISTER_COMPONENT(SceneChanger, "SceneChanger") {}
