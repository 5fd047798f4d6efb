#pragma once
// The ten state objects of the floor game's flow (see game_flow_manager.h). Waiting states share one timer
// rule: the entry sets the timer from the level design; each later frame takes the frame time off first and
// then tests the new value. A timer at the largest float is not running.
#include <limits>
#include <map>
#include <vector>

#include "minigames/floortopic/game_flow_manager.h"

namespace Game1 {

inline constexpr float kTimerNotRunning = std::numeric_limits<float>::max();

// A state with a timer; TimeLeft() reads it (the largest float: not running).
class GameFlowTimedState : public IGameFlowState {
  public:
    float TimeLeft() const { return elapsedTime; }

  protected:
    // Takes the frame time off; true (and the timer stopped) when it has run out. `strictly`: below 0 only.
    bool RunDown(bool strictly = false);
    float elapsedTime = kTimerNotRunning;
};

class GameFlowStateStart final : public IGameFlowState {
  public:
    void EnterState() override;
    void UpdateState() override {}
    int previousLevel = 0;

  private:
    void DespawnDeadBots(GameFlowManager& flow);
    void InitBots(GameFlowManager& flow);
    void InitPlayer(GameFlowManager& flow);
};

class GameFlowStateTapToPlay final : public IGameFlowState {
  public:
    void EnterState() override {}
    void UpdateState() override;
};

class GameFlowStatePrepare final : public GameFlowTimedState {
  public:
    void EnterState() override;
    void UpdateState() override;
};

class GameFlowStateRandomize final : public GameFlowTimedState {
  public:
    void EnterState() override;
    void UpdateState() override;

    // Deals the round's pictures: the first m shuffled cells show the topic, the next NoTopicCellQuantity
    // none, the rest the other topics, each up to a cap of cells (counted over every round of the scene)
    // before the next takes over.
    void RandomizeTopicOnFloor();
    int GetTopicAppearTimes(int topicIndex) const;
    void IncreaseTopicAppearTimes(int topicID);

    std::map<int, int> dicTopicIndex_AppearTimes;
    std::vector<int> mixedList;
    std::vector<int> unmatchTopicIndexes;
};

class GameFlowStateShowTopic final : public IGameFlowState {
  public:
    void EnterState() override;
    void UpdateState() override;
    float timeLeft = kTimerNotRunning;
};

class GameFlowStateTutorial final : public IGameFlowState {
  public:
    void EnterState() override;
    void UpdateState() override;
    // The index of the topic cell nearest the player (the first of equally near ones), or -1.
    int FindNearestSelectedCell() const;
};

class GameFlowStateEarthquake final : public GameFlowTimedState {
  public:
    void EnterState() override;
    void UpdateState() override;
};

class GameFlowStateExplosion final : public IGameFlowState {
  public:
    void EnterState() override;
    void UpdateState() override {}
};

class GameFlowStateBeforeShowResult final : public GameFlowTimedState {
  public:
    void EnterState() override;
    void UpdateState() override;
};

class GameFlowStateShowResult final : public IGameFlowState {
  public:
    void EnterState() override;
    void UpdateState() override {}
};

}  // namespace Game1
