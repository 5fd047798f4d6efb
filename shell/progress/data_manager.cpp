#include "shell/progress/data_manager.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "shell/flow/singleton.h"
#include "shell/progress/device_id.h"
#include "shell/progress/helper.h"

engine::InstanceRef<DataManager> DataManager::Instance;

namespace {

engine::Settings& store() {
    return engine::Engine::current().settings();
}

// The scene name in a build path "folder/folder/name.extension": the third piece split at '/' and '.'.
std::string SceneNameFromPath(std::string_view path, std::string_view fallback) {
    int piece = 0;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '.') continue;
        if (piece == 2) return std::string(path.substr(start, i - start));
        ++piece;
        start = i + 1;
    }
    engine::log::warn("DataManager: the scene path '" + std::string(path) +
                      "' has no name piece; its record uses the build-list name");
    return std::string(fallback);
}

// FNV-1a: a stable 64-bit value for a device id that is not hexadecimal.
uint64_t StableHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A stored int; a key that holds another kind of value is logged and reads as 0.
int ReadInt(const engine::Settings& s, const std::string& key) {
    if (s.hasKey(key) && s.getInt(key, 0) == 0 && s.getInt(key, 1) == 1)
        engine::log::warn("DataManager: the stored value '" + key + "' is not a whole number; it reads as 0");
    return s.getInt(key);
}

// A stored count of levels; a count below zero is damage and reads as 0.
int ReadCount(const engine::Settings& s, const std::string& key) {
    const int count = ReadInt(s, key);
    if (count >= 0) return count;
    engine::log::warn("DataManager: the stored count '" + key + "' is " + std::to_string(count) +
                      "; it reads as 0");
    return 0;
}

}  // namespace

void DataManager::onCreate() {
    if (!shell::ClaimInstance(Instance, *this, "DataManager")) return;
    shell::KeepRootAlive(*this);
}

void DataManager::flush() {
    store().flush();  // a failed flush logs and keeps every value for the next one
}

void DataManager::LoadData() {
    const engine::Settings& s = store();
    Star = ReadInt(s, "Star");
    Cash = ReadInt(s, "Cash");
    SessionStart = ReadInt(s, "SessionStart");
    TotalRewardedAds = ReadInt(s, "TotalRewardedAds");
    UserID = s.getString("UserID");

    std::vector<GamePlayData> records;
    for (const auto& entry : engine::Engine::current().scenes().registry().entries()) {
        GamePlayData record;
        record.SceneName = SceneNameFromPath(entry.path, entry.name);
        record.Win = ReadCount(s, WinKey(record.SceneName));
        record.Lose = ReadCount(s, LoseKey(record.SceneName));
        record.IsUnlocked = ReadInt(s, UnlockedKey(record.SceneName)) == 1;
        records.push_back(std::move(record));
    }
    // Records handed out earlier stay valid when the build list is the same: they are updated in place.
    if (records.size() == GamePlayDatas.size()) {
        for (size_t i = 0; i < records.size(); ++i) GamePlayDatas[i] = std::move(records[i]);
    } else {
        GamePlayDatas = std::move(records);
    }
}

GamePlayData* DataManager::GetGamePlayData(std::string_view sceneName) {
    for (auto& record : GamePlayDatas)
        if (record.SceneName == sceneName) return &record;
    return nullptr;
}

int DataManager::GetTotalPlayMiniGame() const {
    long long total = 0;  // summed wide: damaged counts near the int limit must not overflow
    for (const auto& record : GamePlayDatas) total += static_cast<long long>(record.Win) + record.Lose;
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

void DataManager::WinSceneName(std::string_view sceneName) {
    Star += 1;
    store().setInt("Star", Star);
    Cash += 100;
    store().setInt("Cash", Cash);
    if (GamePlayData* record = GetGamePlayData(sceneName)) record->Win += 1;
    // The stored count advances from the stored value, not from the record.
    const std::string key = WinKey(sceneName);
    store().setInt(key, store().getInt(key) + 1);
    flush();
}

void DataManager::LoseSceneName(std::string_view sceneName) {
    if (GamePlayData* record = GetGamePlayData(sceneName)) record->Lose += 1;
    const std::string key = LoseKey(sceneName);
    store().setInt(key, store().getInt(key) + 1);
    flush();
}

void DataManager::UnlockedGame(std::string_view sceneName, int star) {
    if (Star < star) return;
    Star -= star;
    store().setInt("Star", Star);
    store().setInt(UnlockedKey(sceneName), 1);
    if (GamePlayData* record = GetGamePlayData(sceneName)) record->IsUnlocked = true;
    flush();
}

void DataManager::CollectCash(int amount) {
    Cash += amount;
    store().setInt("Cash", Cash);
    flush();
}

void DataManager::CollectStar(int amount) {
    Star += amount;
    store().setInt("Star", Star);
    flush();
}

void DataManager::SetSesstionStart() {
    SessionStart += 1;
    // Not flushed here: the next flush takes it, and the engine flushes on pause and on quit.
    store().setInt("SessionStart", SessionStart);
}

void DataManager::InscreaseTotalRewardedAds() {
    TotalRewardedAds += 1;
    store().setInt("TotalRewardedAds", TotalRewardedAds);
    flush();
}

void DataManager::SetData(std::string_view key, int value) {
    store().setInt(key, value);
}

void DataManager::SetData(std::string_view key, float value) {
    store().setFloat(key, value);
}

void DataManager::SetData(std::string_view key, std::string_view value) {
    store().setString(key, value);
}

int DataManager::GetIntData(std::string_view key) const {
    return store().getInt(key);
}

float DataManager::GetFloatData(std::string_view key) const {
    return store().getFloat(key);
}

std::string DataManager::GetStringData(std::string_view key) const {
    return store().getString(key);
}

void DataManager::SaveData() {
    flush();
}

std::string DataManager::GetUserId() {
    if (UserID.empty()) {
        UserID = GetDeviceID();
        store().setString("UserID", UserID);
        flush();
    }
    return UserID;
}

std::string DataManager::GetDeviceID() {
    return DeviceIdFromRaw(shell::ReadDeviceIdentifier());
}

std::string DataManager::DeviceIdFromRaw(std::string_view rawId) {
    if (rawId.empty()) return "";
    uint64_t value = 0;
    if (engine::text::tryParseHexU64(rawId, value)) return Helper::ULongToBase62(value);
    engine::log::warn(
        "DataManager: the device identifier is not hexadecimal; the user id is made from its hash");
    return Helper::ULongToBase62(StableHash(rawId));
}
