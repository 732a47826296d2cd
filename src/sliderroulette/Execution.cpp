/*
 * Hands out one shared Execution, building a new object that outlives scene changes whenever the
 * kept reference has gone empty.
 */
#include "sliderroulette/Execution.h"

#include "engine/GameObject.h"

namespace Casino::SliderGames::Roulette {

Execution *Execution::Instance() {
    static engine::Ref<Execution> instance;
    if (Execution *e = instance.get()) return e;
    auto *go = engine::GameObject::create("Execution");
    engine::dontDestroyOnLoad(go);
    instance = go->addComponent<Execution>();
    return instance.get();
}

} // namespace Casino::SliderGames::Roulette
