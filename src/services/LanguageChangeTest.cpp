/*
 * Passes the string bound to a button click to the current LocalisationManager as a file name;
 * without a manager nothing happens.
 */
#include "services/LanguageChangeTest.h"

#include "engine/Registry.h"
#include "services/LocalisationManager.h"

void LanguageChangeTest::OnClick(const std::string &str) {
    if (LocalisationManager *m = LocalisationManager::instance.get()) m->LoadLocalizedText(str);
}

ENGINE_REGISTER_COMPONENT(LanguageChangeTest, "LanguageChangeTest") {
    t.builtInOnly();
    t.method("OnClick", &LanguageChangeTest::OnClick);
}
