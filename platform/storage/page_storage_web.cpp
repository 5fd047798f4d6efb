#include "platform/storage/page_storage.h"

#include <emscripten.h>
#include <sqlite3.h>

namespace engine {
namespace {

// Called inside the commit, before it is on disk: the write-back it asks for runs after this frame.
int onCommit(void*) {
    EM_ASM({
        if (Module.storageWritten) Module.storageWritten();
    });
    return 0;  // go on with the commit
}

int watchConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, onCommit, nullptr);
    return SQLITE_OK;
}

}  // namespace

void syncPageStorageAfterEachWrite() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

}  // namespace engine
