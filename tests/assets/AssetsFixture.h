/*
 * Gives each asset test a fresh engine, with GameManager and the URL handler on one object, and
 * takes both down again. Tests read outbound texts through take.
 */
#pragma once
// An engine with temporary content and data folders, a GameManager whose outbound texts are kept,
// and the CDN handler with a game-to-bundle table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/CloudFrontUrlHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "host/GameManager.h"
#include "support/TestSupport.h"

struct AssetsFixture : ::testing::Test {
    testsupport::TempDir content, data;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> out;
    GameManager *gm = nullptr;
    CloudFrontUrlHandler *cf = nullptr;

    // The table holds awkward cases: an empty bundle name, one game under three entries, and a
    // name that differs only in letter case.
    static constexpr const char *kTable = R"({"gameBundles":[
        {"bundleName":"","gameNames":["zudyakrage"]},
        {"bundleName":"yak","gameNames":["zudyakrage","zudyakragepa"]},
        {"bundleName":"yak2","gameNames":["zudyakrage","Zudqrvcrownmints"]},
        {"bundleName":"qrv","gameNames":["zudqrvcrownmints"]}]})";

    void SetUp() override {
        testsupport::writeFile(content / "resources/CloudFront/GamesBundle.json", kTable);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{content.str(), data.str()});
        GameManager::hooks() = LifecycleHooks{};
        engine::Host::setOutbound([this](std::string_view t) { out.emplace_back(t); });
        auto *root = engine::GameObject::create("GameManager");
        gm = root->addComponent<GameManager>();
        // The object is inactive while the handler is added, so GamesBundleFile is set before the
        // handler becomes active.
        root->setActive(false);
        cf = root->addComponent<CloudFrontUrlHandler>();
        cf->GamesBundleFile = "CloudFront/GamesBundle";
        root->setActive(true);
    }
    void TearDown() override {
        // The engine goes first, while the outbound callback is still in place for any last text.
        engine.reset();
        engine::Host::reset();
        GameManager::hooks() = LifecycleHooks{};
    }
    std::vector<std::string> take() {
        // Swapping empties out, so each call returns only the texts since the one before.
        std::vector<std::string> t;
        t.swap(out);
        return t;
    }
};
