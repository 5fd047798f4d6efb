#pragma once
// The progress store: everything the game remembers about the player between runs (stars, cash, sessions,
// paid rewarded advertisements, the user identifier and one play record per scene of the build), mirrored
// in memory over the stored settings. One instance lives at a time and survives scene loads. Counts and
// balances change by increments of the stored value, so a second writer of the same folder (another tab)
// loses nothing; when a flush finds another writer's changes the mirror reloads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "shell/progress/game_play_data.h"

// What one exchange of the player's balances pays and what it gives; every amount is zero or more.
struct ProgressTrade {
    int payStars = 0;
    int payCash = 0;
    int gainStars = 0;
    int gainCash = 0;
};

class DataManager : public engine::Behaviour {
  public:
    // The live store, or empty.
    static engine::InstanceRef<DataManager> Instance;

    int Star = 0;                             // stars (medals) owned
    int Cash = 0;                             // cash owned
    std::vector<GamePlayData> GamePlayDatas;  // one record per scene of the build, in build order
    int SessionStart = 0;                     // sessions started, the current one included
    std::string UserID;                       // empty until first made
    int TotalRewardedAds = 0;                 // rewarded advertisements that paid out
    // Levels won and lost in this run (whether or not a stored count could still grow).
    int WinsThisRun = 0;
    int LossesThisRun = 0;

    // Fills every field from the stored settings (the shell controller calls it once at its start).
    void LoadData();
    // The record of `sceneName` (exact match), or null when the scene is not in the build.
    GamePlayData* GetGamePlayData(std::string_view sceneName);
    // Levels finished in all mini-games together: the sum of Win + Lose over every record.
    int GetTotalPlayMiniGame() const;
    // A won level: one star, 100 cash, Win + 1; flushed.
    void WinSceneName(std::string_view sceneName);
    // A lost level: Lose + 1; flushed.
    void LoseSceneName(std::string_view sceneName);
    // Unlocks the mini-game when `star` stars can be paid (flushed); with too few stars nothing changes.
    void UnlockedGame(std::string_view sceneName, int star);
    // May be negative; flushed. Balances saturate at the int limits instead of wrapping.
    void CollectCash(int amount);
    void CollectStar(int amount);

    // Pays and gives `trade` as one change on the device: all of it is stored, or none of it. Refused
    // (false, nothing changed, a log line) when a balance is short of what it pays or an amount is
    // negative. `alongside`, when given, runs inside the same change once the price is paid, for stored
    // values that belong to the exchange (an unlock flag, a skill that was bought). Gains saturate.
    bool Exchange(const ProgressTrade& trade, const std::function<void()>& alongside = nullptr);

    // While one lives, the store's flushes wait: everything changed meanwhile (through these operations or
    // SetData) reaches the device in one transaction when the outermost scope ends.
    class ChangeScope {
      public:
        explicit ChangeScope(DataManager& store);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

      private:
        engine::Ref<DataManager> store_;
    };
    // One more session; written, not flushed.
    void SetSesstionStart();
    // One more paid rewarded advertisement; flushed.
    void InscreaseTotalRewardedAds();
    // Generic stored values: written under the key without a flush; the fields above are not touched.
    void SetData(std::string_view key, int value);
    void SetData(std::string_view key, float value);
    void SetData(std::string_view key, std::string_view value);
    void SetData(std::string_view key, const char* value) { SetData(key, std::string_view(value)); }
    // Read the store directly (0, 0.0 and "" when absent); the fields above are not consulted.
    int GetIntData(std::string_view key) const;
    float GetFloatData(std::string_view key) const;
    std::string GetStringData(std::string_view key) const;
    // Flushes the stored settings to the device.
    void SaveData();
    // The user identifier, made from the device identifier on first need and then stored.
    std::string GetUserId();
    // The device-derived identifier, or "" when the device has none.
    std::string GetDeviceID();

    // The user identifier for a raw device id: its hexadecimal value in base 62 ("ff" gives "47"). A raw id
    // that is not hexadecimal is hashed instead, so the player still gets a stable identifier; "" stays "".
    static std::string DeviceIdFromRaw(std::string_view rawId);

    // The stored-settings keys of a scene's record.
    static std::string WinKey(std::string_view sceneName) { return std::string(sceneName) + "_Win"; }
    static std::string LoseKey(std::string_view sceneName) { return std::string(sceneName) + "_Lose"; }
    static std::string UnlockedKey(std::string_view sceneName) {
        return std::string(sceneName) + "_IsUnlocked";
    }

    void onCreate() override;
    void onDestroy() override;

  private:
    // Flushes now, or at the end of the open ChangeScope.
    void flush();

    int openScopes_ = 0;
    bool flushHeld_ = false;
    bool listensForReloads_ = false;
};
