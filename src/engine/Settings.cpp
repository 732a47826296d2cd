#include "engine/Settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

Settings::Settings(std::string path) : path_(std::move(path)) { load(); }

Settings::~Settings() = default;

void Settings::load() {
    std::error_code ec;
    // A temporary file left by a write that never reached its rename is not the store.
    fs::remove(path_ + ".tmp", ec);
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    bool ok = !j.is_discarded() && j.is_object() && j.contains("values") && j["values"].is_object();
    if (ok) {
        for (auto &[key, v] : j["values"].items()) {
            if (!v.is_object() || v.size() != 1) continue;
            auto it = v.begin();
            if (it.key() == "int" && it->is_number_integer()) values_[key] = it->get<int>();
            else if (it.key() == "float" && it->is_number()) values_[key] = it->get<float>();
            else if (it.key() == "text" && it->is_string()) values_[key] = it->get<std::string>();
        }
        return;
    }
    std::string aside = path_ + ".damaged";
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged." + std::to_string(n);
    fs::rename(path_, aside, ec);
    Log::warning("settings: '" + path_ + "' is damaged; starting empty, the old file is kept as '" + aside + "'");
}

int Settings::getInt(const std::string &key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto *v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Settings::getFloat(const std::string &key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto *v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Settings::getString(const std::string &key, const std::string &fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto *v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Settings::setInt(const std::string &key, int v) { values_[key] = v; dirty_ = true; }
void Settings::setFloat(const std::string &key, float v) { values_[key] = v; dirty_ = true; }
void Settings::setString(const std::string &key, const std::string &v) { values_[key] = v; dirty_ = true; }
bool Settings::hasKey(const std::string &key) const { return values_.count(key) != 0; }
void Settings::deleteKey(const std::string &key) { dirty_ |= values_.erase(key) != 0; }
void Settings::deleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Settings::save() {
    nlohmann::json values = nlohmann::json::object();
    for (auto &[k, v] : values_) {
        if (auto *i = std::get_if<int>(&v)) values[k] = {{"int", *i}};
        else if (auto *f = std::get_if<float>(&v)) values[k] = {{"float", *f}};
        else values[k] = {{"text", std::get<std::string>(v)}};
    }
    std::string text = nlohmann::json{{"version", 1}, {"values", values}}.dump(1);
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::error("settings: can't write '" + tmp + "'");
        return false;
    }
    const char *p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            fs::remove(tmp, ec);
            Log::error("settings: writing '" + tmp + "' failed");
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        fs::remove(tmp, ec);
        Log::error("settings: replacing '" + path_ + "' failed");
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace engine
