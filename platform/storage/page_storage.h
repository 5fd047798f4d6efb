#pragma once
// The page's stored progress: its data folder is the browser's persistent storage (IndexedDB), loaded by
// the page before the game starts. Engine-side, each finished write of a settings or events file asks the
// page to write the folder back, so a flushed value survives a reload, a closed tab or a crashed page.
namespace engine {

// From now on, every SQLite transaction that commits schedules the page's write-back.
void syncPageStorageAfterEachWrite();

}  // namespace engine
