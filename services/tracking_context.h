#pragma once
// What the tracking events of the analytics and attribution managers read from the shell: the current
// progress record, the session counter and the number of levels played in all mini-games together.
#include <string>

struct TrackingContext {
    bool hasShell = false;  // a shell controller exists (and so a current record may)
    std::string sceneName;  // the current record's scene; "" without a record
    // Wide enough that the "+ 1" of the events cannot overflow on a damaged count.
    long long win = 0;  // the current record's counts; 0 without a record
    long long lose = 0;
    long long sessionStart = 0;  // the store's session counter; 0 without a store
    long long totalPlays = 0;    // Win + Lose over all records; 0 without a shell

    // Read now from MainGameController::Instance and DataManager::Instance.
    static TrackingContext Current();
};
