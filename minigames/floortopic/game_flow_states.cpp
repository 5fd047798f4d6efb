/*
 * Runs the steps of a round, each state setting its timer or scene on entry and switching onwards
 * when its condition is met. They pass data through the flow manager: PREPARE picks the topic,
 * RANDOMIZE deals it and lists its cells, and TUTORIAL, EARTHQUAKE and EXPLOSION read that list to
 * tell the topic cells from the rest. A switch runs the next state's entry at once, so it is the
 * last thing a method does. Managers are looked up when needed, and most steps that lack one are
 * passed over.
 */
#include "minigames/floortopic/game_flow_states.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/floortopic/bot.h"
#include "minigames/floortopic/bots_manager.h"
#include "minigames/floortopic/camera_manager.h"
#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/player.h"
#include "minigames/floortopic/player_manager.h"
#include "minigames/floortopic/scene_environment_manager.h"
#include "minigames/floortopic/sound_manager.h"
#include "minigames/floortopic/ui_manager.h"
#include "minigames/floortopic/utils.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"

namespace Game1 {

namespace {

GameFlowManager* Flow() {
    return GameFlowManager::MyInstance.get();
}

// The round's timings, when a design with timings is in use.
const ConfigLevelDesign::Time* Timings() {
    const GameFlowManager* flow = Flow();
    if (!flow || !flow->LevelDesignData || !flow->LevelDesignData->ConfigTime) return nullptr;
    return &*flow->LevelDesignData->ConfigTime;
}

// An index of -1, meaning no cell, is not in the list and so counts as not selected.
bool IsSelected(const GameFlowManager& flow, int index) {
    return std::find(flow.ListSelectedCellIndexes.begin(), flow.ListSelectedCellIndexes.end(), index) !=
           flow.ListSelectedCellIndexes.end();
}

// Every cell not showing the topic (or every cell) to `state`.
void SwitchCells(const GameFlowManager& flow, GameCell::STATE state, bool unselectedOnly) {
    const FloorManager* floor = FloorManager::Instance.get();
    if (!floor) return;
    for (size_t i = 0; i < floor->ListFloorGameCells.size(); ++i) {
        GameCell* cell = floor->ListFloorGameCells[i].GameCell.get();
        // The place in the floor's list is the same number that RANDOMIZE stored for the topic
        // cells, so the two can be compared directly.
        if (!cell || (unselectedOnly && IsSelected(flow, static_cast<int>(i)))) continue;
        cell->SwitchState(state);
    }
}

void HideCountDown() {
    if (const UIManager* ui = UIManager::Instance.get(); ui && ui->GOCountDown)
        ui->GOCountDown->setActive(false);
}

void ShowHint(bool shown) {
    if (const UIManager* ui = UIManager::Instance.get(); ui && ui->GOHint) ui->GOHint->setActive(shown);
}

}  // namespace

bool GameFlowTimedState::RunDown(bool strictly) {
    elapsedTime -= engine::Time::deltaTime();
    if (strictly ? elapsedTime >= 0 : elapsedTime > 0) return false;
    elapsedTime = kTimerNotRunning;
    return true;
}

// ---- START_LEVEL ---------------------------------------------------------------------------------------

void GameFlowStateStart::EnterState() {
    GameFlowManager* flow = Flow();
    if (!flow) return;
    // Arms the all-bots-dead check again for the new round.
    flow->TriggerAllBotsDied = false;
    if (flow->ConfigLevelDesign)
        if (const ConfigLevelDesign::Data* design =
                flow->ConfigLevelDesign->GetLevelDesignByLevel(flow->CurrentLevel))
            flow->LevelDesignData = *design;
    // Done before the bots are handled below, so the dead are back in the pool when InitBots draws
    // from it.
    DespawnDeadBots(*flow);
    if (const SceneEnvironmentManager* environment = SceneEnvironmentManager::Instance.get();
        environment && environment->GameCellTopicTV) {
        // Takes the last round's topic off the board.
        environment->GameCellTopicTV->ResetData();
        if (environment->VFXFirework) environment->VFXFirework->setActive(false);
    }

    FloorManager* floor = FloorManager::Instance.get();
    const auto initFloor = [&] {
        if (floor && flow->LevelDesignData) floor->InitFloor(flow->LevelDesignData->FloorSize);
    };
    // previousLevel is the level this state built last. The second round of level 3 finds 3 here
    // and, without a restart flag, goes to the last branch: same floor made whole, same surviving
    // bots.
    if (previousLevel != flow->CurrentLevel) {
        initFloor();
        InitBots(*flow);
        previousLevel = flow->CurrentLevel;
    } else if (flow->IsRestartLevel) {
        initFloor();
        InitBots(*flow);
        flow->IsRestartLevel = false;
    } else {
        if (floor) floor->ReactivateOldFloor();
        for (const auto& bot : flow->ListBotControllers)
            if (bot && !bot->IsDead()) bot->SwitchState(Bot::STATE::WANDER_IDLE);
    }
    // Comes after the floor is built because the spawn height is read from it.
    InitPlayer(*flow);
    // Enters TAP_TO_PLAY inside this entry, so the flow's current state is no longer START_LEVEL
    // when the call returns.
    flow->SwitchState(GameFlowManager::STATE::TAP_TO_PLAY);
}

void GameFlowStateStart::DespawnDeadBots(GameFlowManager& flow) {
    for (size_t i = 0; i < flow.ListBotControllers.size();) {
        const Bot* bot = flow.ListBotControllers[i].get();
        // After a removal the index stays, as the next bot has moved into it: from alive, dead,
        // dead, index 1 is removed twice and the loop ends with one bot. If the removal fails, the
        // step below keeps the loop from hanging.
        if (bot && bot->IsDead() && flow.DespawnBotInListByIndex(static_cast<int>(i))) continue;
        ++i;
    }
}

void GameFlowStateStart::InitBots(GameFlowManager& flow) {
    BotsManager* bots = BotsManager::Instance.get();
    if (!flow.LevelDesignData || !bots) return;
    FloorManager* floor = FloorManager::Instance.get();
    for (int n = 0; n < flow.LevelDesignData->BotsQuantity; ++n) {
        const engine::Vec3 p = floor ? floor->FindRandomPosOnFloor() : engine::Vec3(0, 0, 0);
        Bot* bot = bots->SpawnBot(p);
        if (!bot) {
            engine::log::error("[Dorn-Game1]: no bot left in the pool for bot " + std::to_string(n + 1) +
                               " of " + std::to_string(flow.LevelDesignData->BotsQuantity) +
                               "; it is left out");
            // Goes on rather than stopping, since a null can mean a single missing pool entry and
            // the next one may still be there.
            continue;
        }
        bot->SwitchState(Bot::STATE::WANDER_IDLE);
        if (floor) {
            // The bot keeps this function beyond the call, so it holds a reference it can test
            // instead of a bare pointer. Once the floor manager is gone the answer is the origin.
            engine::Ref<FloorManager> finder = floor;
            bot->ActionFindNextWanderPos = [finder] {
                return finder ? finder->FindRandomPosOnFloor() : engine::Vec3(0, 0, 0);
            };
        }
        flow.ListBotControllers.emplace_back(bot);
    }
}

void GameFlowStateStart::InitPlayer(GameFlowManager& flow) {
    PlayerManager* manager = PlayerManager::Instance.get();
    FloorManager* floor = FloorManager::Instance.get();
    if (!manager || !manager->ConfigPlayer || !floor) return;
    // A living player stays where it is, in the state it has, until PREPARE puts it in battle.
    // Only a missing or dead one is replaced.
    if (flow.Player && !flow.Player->IsDead()) return;
    manager->DespawnPlayer();
    const engine::Vec3 spawn = manager->ConfigPlayer->DefaultPlayerSpawnPos;
    // Only the height of this random position is used; x and z come from the configuration.
    const float y = floor->FindRandomPosOnFloor().y;
    flow.Player = manager->SpawnPlayer({spawn.x, y, spawn.z});
    // A new player stays frozen until PREPARE switches it to IN_BATTLE.
    if (flow.Player) flow.Player->SwitchState(Player::STATE::FREEZE);
}

// ---- TAP_TO_PLAY, PREPARE, RANDOMIZE -------------------------------------------------------------------

void GameFlowStateTapToPlay::UpdateState() {
    if (GameFlowManager* flow = Flow(); flow && flow->IsTappedToPlay)
        flow->SwitchState(GameFlowManager::STATE::PREPARE);
}

void GameFlowStatePrepare::EnterState() {
    GameFlowManager* flow = Flow();
    if (!flow) return;
    if (flow->ConfigTopics && !flow->ConfigTopics->ListData.empty()) {
        // The upper end is excluded: with 5 topics r is 0 to 4, which are the valid indexes.
        const int r = engine::Random::range(0, static_cast<int>(flow->ConfigTopics->ListData.size()));
        flow->SelectedTopicData = flow->ConfigTopics->ListData[static_cast<size_t>(r)];
    }
    if (flow->Player) flow->Player->SwitchState(Player::STATE::IN_BATTLE);
    if (UIManager* ui = UIManager::Instance.get(); ui && ui->DynamicJoystick) {
        ui->ClearAllUI();
        ui->DynamicJoystick->gameObject()->setActive(true);
    }
    if (const ConfigLevelDesign::Time* time = Timings()) elapsedTime = time->TimeToRandomizeImageOnFloor;
}

void GameFlowStatePrepare::UpdateState() {
    if (RunDown())
        if (GameFlowManager* flow = Flow()) flow->SwitchState(GameFlowManager::STATE::RANDOMIZE);
}

void GameFlowStateRandomize::EnterState() {
    if (!Flow()) return;
    RandomizeTopicOnFloor();
    if (const ConfigLevelDesign::Time* time = Timings()) elapsedTime = time->TimeToShowTopic;
}

void GameFlowStateRandomize::UpdateState() {
    // The strict form: a timer at exactly 0 waits one more frame.
    if (RunDown(true))
        if (GameFlowManager* flow = Flow()) flow->SwitchState(GameFlowManager::STATE::SHOW_TOPIC);
}

int GameFlowStateRandomize::GetTopicAppearTimes(int topicIndex) const {
    const auto it = dicTopicIndex_AppearTimes.find(topicIndex);
    return it == dicTopicIndex_AppearTimes.end() ? 0 : it->second;
}

void GameFlowStateRandomize::IncreaseTopicAppearTimes(int topicID) {
    ++dicTopicIndex_AppearTimes[topicID];
}

// Deals the pictures by walking the cells in random order: the first m show the topic, the next
// NoTopicCellQuantity are blank, and the rest share the other topics. With 16 cells, m = 2 and 4
// blanks, places 0 and 1 are topic cells, 2 to 5 blank and 6 to 15 others. Without a floor,
// topics, a design or a chosen topic it returns early and changes nothing.
void GameFlowStateRandomize::RandomizeTopicOnFloor() {
    GameFlowManager* flow = Flow();
    const FloorManager* floor = FloorManager::Instance.get();
    if (!flow || !floor || !flow->ConfigTopics || !flow->LevelDesignData || !flow->SelectedTopicData) return;
    const ConfigLevelDesign::Data& design = *flow->LevelDesignData;
    const ConfigTopics::ConfigTopicsData& topic = *flow->SelectedTopicData;
    const auto& topics = flow->ConfigTopics->ListData;
    const int cells = static_cast<int>(floor->ListFloorGameCells.size());

    // Draws as many numbers as there are cells, from 0 to cells - 1: the order in which the cells
    // are dealt.
    Utils::FindNRandomNum(mixedList, 0, cells - 1, cells);
    // A maximum of 2 gives 1 or 2 topic cells. The outer max keeps at least one even if the
    // design's maximum is 0 or less.
    const int m = std::max(1, engine::Random::range(0, design.MatchCellMaxQuantity) + 1);
    flow->ListSelectedCellIndexes.clear();
    // Asks for one more than needed because the round's topic may be among them and is taken out
    // below. For a quantity of 2 this leaves 2 other topics if it was drawn, 3 if not.
    Utils::FindNRandomNum(unmatchTopicIndexes, 0, static_cast<int>(topics.size()) - 1,
                          design.UnmatchTopicQuantity + 1);
    if (const auto it = std::find(unmatchTopicIndexes.begin(), unmatchTopicIndexes.end(), topic.ID - 1);
        it != unmatchTopicIndexes.end())
        unmatchTopicIndexes.erase(it);
    // Without other topics (none asked for, or none left) the cells they would fill stay blank.
    const bool canDealOthers = design.UnmatchTopicQuantity > 0 && !unmatchTopicIndexes.empty();
    // How often one other topic may appear before the dealing moves on. With 16 cells, m = 2, 4
    // blanks and 2 other topics it is (16 - 2 - 4) / 2 = 5; a remainder is dropped. The test of
    // canDealOthers also prevents a division by zero here and in k % others below.
    const int cap =
        canDealOthers ? (cells - m - design.NoTopicCellQuantity) / design.UnmatchTopicQuantity : 0;
    const int others = static_cast<int>(unmatchTopicIndexes.size());

    int k = 0;
    for (int p = 0; p < cells; ++p) {
        const int q = mixedList[static_cast<size_t>(p)];
        GameCell* cell = floor->CellAt(q);
        if (p < m) {
            // This list decides which cells survive: the later states shake and break the cells
            // that are not in it.
            flow->ListSelectedCellIndexes.push_back(q);
            if (cell) cell->ChangeSprite(topic.Sprite);
            continue;
        }
        if (p - m < design.NoTopicCellQuantity || !canDealOthers) {
            if (cell) cell->ChangeSprite(std::nullopt);
            continue;
        }
        int t = unmatchTopicIndexes[static_cast<size_t>(k % others)];
        // A topic at its cap, or an empty entry, hands over to the next in the list, which is not
        // tested against the cap again. With cap 5, two topics and counts at 0, ten cells get five
        // of the first and then five of the second.
        if (GetTopicAppearTimes(t) >= cap || !topics[static_cast<size_t>(t)]) {
            ++k;
            t = unmatchTopicIndexes[static_cast<size_t>(k % others)];
            if (!topics[static_cast<size_t>(t)]) continue;  // the cell keeps its picture
        }
        if (cell) cell->ChangeSprite(topics[static_cast<size_t>(t)]->Sprite);
        IncreaseTopicAppearTimes(t);
    }
}

// ---- SHOW_TOPIC, TUTORIAL ------------------------------------------------------------------------------

void GameFlowStateShowTopic::EnterState() {
    GameFlowManager* flow = Flow();
    if (!flow) return;
    if (const SceneEnvironmentManager* environment = SceneEnvironmentManager::Instance.get();
        environment && environment->GameCellTopicTV && flow->SelectedTopicData)
        environment->GameCellTopicTV->ChangeSprite(flow->SelectedTopicData->Sprite);
    // This state counts in timeLeft instead of the shared timer, and the flow manager's TimeLeft
    // reads it from there.
    if (const ConfigLevelDesign::Time* time = Timings()) timeLeft = time->TimeToShakeFloor;
    engine::Ref<FloorManager> finder = FloorManager::Instance;
    for (const auto& bot : flow->ListBotControllers) {
        if (!bot) continue;
        // Set before the switch, so the run state has it from its start. The places are drawn from
        // the whole floor, without regard to the topic cells.
        bot->ActionFindNextInBattlePos = [finder] {
            return finder ? finder->FindRandomPosOnFloor() : engine::Vec3(0, 0, 0);
        };
        bot->SwitchState(Bot::STATE::IN_BATTLE_RUN);
    }
}

void GameFlowStateShowTopic::UpdateState() {
    GameFlowManager* flow = Flow();
    if (!flow) return;
    // The countdown goes off for the last 0.1 s, so the label never reaches 0: adding 0.9 and
    // cutting the fraction gives 3 for 3.0, 3 for 2.2, 2 for 2.05 and still 1 just above 0.1.
    if (timeLeft > 0.1f) {
        if (const UIManager* ui = UIManager::Instance.get()) {
            if (ui->GOCountDown) ui->GOCountDown->setActive(true);
            ShowHint(true);
            if (ui->TxtCountDown)
                ui->TxtCountDown->text = std::to_string(static_cast<long long>(std::trunc(timeLeft + 0.9f)));
        }
    } else {
        HideCountDown();
    }
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft > 0) return;
    timeLeft = kTimerNotRunning;
    // Asks by the design's own level, not the current one. If the last design is for level 5 and
    // level 8 replays it, the tutorial list is searched for 5.
    const bool tutorial = flow->ConfigLevelDesign && flow->LevelDesignData &&
                          flow->ConfigLevelDesign->HasTutorial(flow->LevelDesignData->Level);
    ShowHint(tutorial);  // the tutorial waits with the line still on
    flow->SwitchState(tutorial ? GameFlowManager::STATE::TUTORIAL : GameFlowManager::STATE::EARTHQUAKE);
}

// Returns the index of the topic cell closest to the player, or -1 if there is no player, floor or
// live topic cell. The first live cell is taken as it comes, and on equal distances the earlier
// one in the list stays.
int GameFlowStateTutorial::FindNearestSelectedCell() const {
    const GameFlowManager* flow = Flow();
    const FloorManager* floor = FloorManager::Instance.get();
    if (!flow || !flow->Player || flow->ListSelectedCellIndexes.empty() || !floor) return -1;
    const engine::Vec3 from = flow->Player->transform()->position();
    int best = -1;
    float bestDistance = 0;
    for (const int index : flow->ListSelectedCellIndexes) {
        const GameCell* cell = floor->CellAt(index);
        if (!cell) continue;
        const float d = engine::distance(from, cell->transform()->position());
        if (best < 0 || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

void GameFlowStateTutorial::EnterState() {
    GameFlowManager* flow = Flow();
    const FloorManager* floor = FloorManager::Instance.get();
    const int nearest = FindNearestSelectedCell();
    if (!flow || !floor || nearest < 0 || !flow->Player) return;
    // The cell needs no null test: FindNearestSelectedCell returns only indexes whose cell was
    // live a moment ago.
    flow->Player->TurnOnTutorial(floor->CellAt(nearest)->transform()->position());
}

void GameFlowStateTutorial::UpdateState() {
    GameFlowManager* flow = Flow();
    const FloorManager* floor = FloorManager::Instance.get();
    if (!flow || !floor || !flow->Player) return;
    // There is no time limit here: the state waits for the player to stand on a topic cell. Off
    // the floor the lookup gives -1, which is not selected, so the wait goes on.
    if (!IsSelected(*flow, floor->FindCellIndexByPosition(flow->Player->transform()->position()))) return;
    flow->Player->TurnOffTutorial();
    ShowHint(false);
    flow->SwitchState(GameFlowManager::STATE::EARTHQUAKE);
}

// ---- EARTHQUAKE, EXPLOSION -----------------------------------------------------------------------------

void GameFlowStateEarthquake::EnterState() {
    GameFlowManager* flow = Flow();
    if (!flow) return;
    if (const ConfigLevelDesign::Time* time = Timings()) elapsedTime = time->TimeShakingFloor;
    // Only the cells without the topic shake, which already shows the player where not to stand.
    SwitchCells(*flow, GameCell::STATE::SHAKING, true);
    if (CameraManager* camera = CameraManager::Instance.get()) camera->IsShaking = true;
    SoundManager* sound = SoundManager::Instance.get();
    const FloorManager* floor = FloorManager::Instance.get();
    // Sound comes last in this entry, so without a sound manager the quake still runs in full.
    if (!sound || !floor) return;
    // One rumble per cell; the sound player's voices limit how many sound at once.
    for (size_t i = 0; i < floor->ListFloorGameCells.size(); ++i)
        sound->PlaySoundByID(SoundManager::SoundID::EARTHQUAKE, floor->FindRandomPosOnFloor());
}

void GameFlowStateEarthquake::UpdateState() {
    if (!RunDown()) return;
    GameFlowManager* flow = Flow();
    if (!flow) return;
    if (CameraManager* camera = CameraManager::Instance.get()) camera->IsShaking = false;
    // Sets every cell to IDLE, but the switch below enters EXPLOSION at once and marks the cells
    // without the topic BROKEN, so those have no idle frame in between. The topic cells simply
    // stay idle.
    SwitchCells(*flow, GameCell::STATE::IDLE, false);
    flow->SwitchState(GameFlowManager::STATE::EXPLOSION);
}

void GameFlowStateExplosion::EnterState() {
    GameFlowManager* flow = Flow();
    if (!flow) return;
    SwitchCells(*flow, GameCell::STATE::BROKEN, true);
    // Moves on within the entry, so one frame goes from EARTHQUAKE through EXPLOSION to
    // BEFORE_SHOW_RESULT and this state gets no update of its own.
    flow->SwitchState(GameFlowManager::STATE::BEFORE_SHOW_RESULT);
}

// ---- BEFORE_SHOW_RESULT, SHOW_RESULT -------------------------------------------------------------------

void GameFlowStateBeforeShowResult::EnterState() {
    // Needed because the all-bots-dead check can lead here straight from SHOW_TOPIC or TUTORIAL,
    // with the countdown or the hint still on.
    HideCountDown();
    ShowHint(false);
    if (const ConfigLevelDesign::Time* time = Timings()) elapsedTime = time->TiemToShowResult;
}

void GameFlowStateBeforeShowResult::UpdateState() {
    if (RunDown())
        if (GameFlowManager* flow = Flow()) flow->SwitchState(GameFlowManager::STATE::SHOW_RESULT);
}

void GameFlowStateShowResult::EnterState() {
    GameFlowManager* flow = Flow();
    // Once the level is judged, a later entry changes nothing and the flow rests in this state.
    if (!flow || !UIManager::Instance || flow->IsLevelJudged()) return;
    const int alive = flow->CountAliveBots();
    // Tested before the bots, so a player who died along with the last bot has lost. A missing
    // player, or one still falling, does not count as dead.
    if (flow->Player && flow->Player->IsDead()) {
        // Makes the next START_LEVEL build the floor anew although the level number is the same.
        flow->IsRestartLevel = true;
        // Marked before LoseGame, so code run by that call already sees the level as judged.
        flow->MarkLevelJudged();
        engine::log::info("[Dorn-Game1]: level " + std::to_string(flow->CurrentLevel) + " lost");
        flow->LoseGame();
        return;
    }
    if (alive > 0) {
        flow->SwitchState(GameFlowManager::STATE::START_LEVEL);
        return;
    }
    if (const SceneEnvironmentManager* environment = SceneEnvironmentManager::Instance.get();
        environment && environment->VFXFirework)
        environment->VFXFirework->setActive(true);
    engine::log::info("[Dorn-Game1]: level " + std::to_string(flow->CurrentLevel) + " won");
    // Raised after the log line, which therefore names the level just won.
    ++flow->CurrentLevel;
    if (flow->Player) flow->Player->SwitchState(Player::STATE::VICTORY);
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySoundByID(SoundManager::SoundID::VICTORY, {0, 0, 0});
    flow->MarkLevelJudged();
    flow->WinGame();
}

}  // namespace Game1
