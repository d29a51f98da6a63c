// The saved games' folder in a browser lives in IndexedDB (the page mounts it). Two things
// the desktop's file system does on its own are the page's to do here: a flush is when a
// commit has to reach the browser's storage, and the folder's lock is held by one tab of
// the site at a time (the page asks the browser for it before the game starts). The save
// code's own calls reach these.
#include <emscripten.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

EM_JS(void, CommitToBrowserStorage, (), {
    if (Module.saveCommitted) Module.saveCommitted();
});

// Without a page (under node) there is no other tab: the folder is this run's.
EM_JS(int, PageOwnsSaves, (), { return !Module.ownsSaves || Module.ownsSaves() ? 1 : 0; });

}  // namespace

extern "C" int fsync(int) {
    CommitToBrowserStorage();
    return 0;
}

extern "C" int fdatasync(int) {
    CommitToBrowserStorage();
    return 0;
}

extern "C" int flock(int, int operation) {
    if ((operation & LOCK_UN) != 0 || PageOwnsSaves()) return 0;
    errno = EWOULDBLOCK;
    return -1;
}
