// A copy of the game's saving, reduced to what a crash test needs: it commits a growing
// sequence of snapshots to the stores of FOLDER and reports each one once it is saved,
// until it is killed. The snapshot of generation g holds values that all follow from g,
// so a mix of two generations shows.
//   save_writer FOLDER      prints "owner" or "reader", then each generation saved
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/save/SavedGameStores.h"
#include "tests/support/SaveSnapshot.h"

namespace {

void Report(const std::string& line) {
    const std::string text = line + "\n";
    // Unbuffered, so a line is out the moment the commit it reports has returned.
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_writer FOLDER\n");
        return 2;
    }
    wb::SavedGameStores stores(argv[1], [](const std::string& warning) {
        // Being the second copy is what the two-writer test expects.
        if (warning.find("plays without saving") == std::string::npos) {
            std::fprintf(stderr, "save_writer: %s\n", warning.c_str());
        }
    });
    if (stores.access() != wb::StoreAccess::Owner) {
        Report("reader");
        for (;;) ::pause();
    }
    Report("owner");
    for (int32_t generation = wb::test::GenerationIn(stores.sealed()) + 1;; ++generation) {
        wb::test::WriteSnapshot(stores.sealed(), generation);
        wb::test::WriteSnapshot(stores.plain(), generation);
        if (stores.CommitAll(true)) Report(std::to_string(generation));
    }
}
