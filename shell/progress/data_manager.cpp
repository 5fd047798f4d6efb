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

// A stored count of levels; a count below zero is damage: it reads as 0 and the store holds 0 too, so the
// count shown and the count that later wins advance from agree (on disk with the next flush).
int ReadCount(engine::Settings& s, const std::string& key) {
    const int count = ReadInt(s, key);
    if (count >= 0) return count;
    engine::log::warn("DataManager: the stored count '" + key + "' is " + std::to_string(count) +
                      "; it reads as 0");
    s.setInt(key, 0);
    return 0;
}

// Balances and counts come from the store and from remote values, so any of them may sit at the int limits:
// sums stop there instead of overflowing.
int Saturated(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Changes a stored count or balance by `amount`, applied to the stored value when flushed (so another copy's
// changes to it meanwhile are kept), and returns the new value for the mirror.
int AddToStored(const std::string& key, long long amount) {
    store().addInt(key, Saturated(amount));
    return store().getInt(key);
}

}  // namespace

void DataManager::onCreate() {
    if (!shell::ClaimInstance(Instance, *this, "DataManager")) return;
    shell::KeepRootAlive(*this);
}

void DataManager::onDestroy() {
    if (listensForReloads_) store().setReloadListener(nullptr);
}

void DataManager::flush() {
    if (openScopes_ > 0) {
        flushHeld_ = true;
        return;
    }
    store().flush();  // a failed flush logs and keeps every value for the next one
}

DataManager::ChangeScope::ChangeScope(DataManager& store) : store_(&store) {
    ++store.openScopes_;
}

DataManager::ChangeScope::~ChangeScope() {
    DataManager* store = store_.get();
    if (!store || --store->openScopes_ > 0) return;
    if (store->flushHeld_) {
        store->flushHeld_ = false;
        store->flush();
    }
}

void DataManager::LoadData() {
    engine::Settings& s = store();
    // When the file could not be read in full at start and is read again later, the mirror follows it.
    s.setReloadListener([self = engine::Ref<DataManager>(this)] {
        if (self) self->LoadData();
    });
    listensForReloads_ = true;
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
    ++WinsThisRun;
    Star = AddToStored("Star", 1);
    Cash = AddToStored("Cash", 100);
    if (GamePlayData* record = GetGamePlayData(sceneName)) record->Win = Saturated(record->Win + 1LL);
    // The stored count advances from the stored value, not from the record.
    AddToStored(WinKey(sceneName), 1);
    flush();
}

void DataManager::LoseSceneName(std::string_view sceneName) {
    ++LossesThisRun;
    if (GamePlayData* record = GetGamePlayData(sceneName)) record->Lose = Saturated(record->Lose + 1LL);
    AddToStored(LoseKey(sceneName), 1);
    flush();
}

void DataManager::UnlockedGame(std::string_view sceneName, int star) {
    // A negative price would pay the player for unlocking; it unlocks for nothing instead.
    const int price = std::max(0, star);
    if (Star < price) return;
    Exchange({price, 0, 0, 0}, [&] {
        store().setInt(UnlockedKey(sceneName), 1);
        if (GamePlayData* record = GetGamePlayData(sceneName)) record->IsUnlocked = true;
    });
}

void DataManager::CollectCash(int amount) {
    Cash = AddToStored("Cash", amount);
    flush();
}

void DataManager::CollectStar(int amount) {
    Star = AddToStored("Star", amount);
    flush();
}

bool DataManager::Exchange(const ProgressTrade& trade, const std::function<void()>& alongside) {
    if (trade.payStars < 0 || trade.payCash < 0 || trade.gainStars < 0 || trade.gainCash < 0) {
        engine::log::error("DataManager: an exchange with a negative amount is refused (pays " +
                           std::to_string(trade.payStars) + " stars and " + std::to_string(trade.payCash) +
                           " cash, gives " + std::to_string(trade.gainStars) + " stars and " +
                           std::to_string(trade.gainCash) + " cash)");
        return false;
    }
    if (Star < trade.payStars || Cash < trade.payCash) {
        engine::log::debug("DataManager: an exchange is refused: " + std::to_string(Star) + " stars and " +
                           std::to_string(Cash) + " cash cannot pay " + std::to_string(trade.payStars) +
                           " stars and " + std::to_string(trade.payCash) + " cash");
        return false;
    }
    ChangeScope oneChange(*this);
    if (trade.payStars != 0 || trade.gainStars != 0)
        Star = AddToStored("Star", static_cast<long long>(trade.gainStars) - trade.payStars);
    if (trade.payCash != 0 || trade.gainCash != 0)
        Cash = AddToStored("Cash", static_cast<long long>(trade.gainCash) - trade.payCash);
    if (alongside) alongside();
    flush();
    return true;
}

void DataManager::SetSesstionStart() {
    // Not flushed here: the next flush takes it, and the engine flushes on pause and on quit.
    SessionStart = AddToStored("SessionStart", 1);
}

void DataManager::InscreaseTotalRewardedAds() {
    TotalRewardedAds = AddToStored("TotalRewardedAds", 1);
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
