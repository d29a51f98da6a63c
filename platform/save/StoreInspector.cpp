/*
 * Builds one text report on a save folder, with a single flag for whether everything in it could
 * be read. Inspect runs the sealed store and then the two plain ones, and each appends to the same
 * text, so a fault in one does not hide the others. The sealed path needs the key before it can
 * parse anything; it then picks among the slots and weighs the winner against the single file. A
 * store with no file is listed but does not clear the flag.
 */
#include "platform/save/StoreInspector.h"

#include <sys/stat.h>

#include <system_error>

#include "platform/save/FileOps.h"
#include "platform/save/InstallationKey.h"
#include "platform/save/PreferenceMap.h"
#include "platform/save/SavedGameStores.h"
#include "platform/save/SealedPreferenceStore.h"
#include "platform/save/SlotPair.h"

namespace wb {
namespace {

// The header carries the kind and the count, so a plain file with two values gives a line ending
// "(plain, 2 values)" and then two indented lines.
void AppendValues(const std::filesystem::path& file, std::string_view kind,
                  const PreferenceMap& values, std::string& text) {
    text += file.string() + " (" + std::string(kind) + ", " +
            std::to_string(values.entries().size()) + " values)\n";
    for (const auto& [key, value] : values.entries()) {
        text += "  " + PreferenceMap::Describe(key) + " " +
                std::string(PreferenceMap::TypeName(value)) + " " + PreferenceMap::Describe(value) +
                "\n";
    }
}

// The result is always false, so a caller can report a fault and record it in one statement.
bool AppendError(const std::filesystem::path& file, const std::string& error, std::string& text) {
    text += file.string() + ": error: " + error + "\n";
    return false;
}

// Reads `file` into `bytes`; false when there is nothing to list (with `text`
// saying why), setting `ok` false only when that is a fault.
bool ReadStoreFile(const std::filesystem::path& file, std::string& bytes, std::string& text,
                   bool& ok) {
    std::string error;
    switch (ReadWholeFile(file, bytes, error)) {
        case ReadResult::Read:
            return true;
        case ReadResult::Missing:
            text += file.string() + ": no file (the store is empty)\n";
            break;
        case ReadResult::Failed:
            ok = AppendError(file, error, text);
            break;
    }
    return false;
}

}  // namespace

StoreListing StoreInspector::Inspect(const std::filesystem::path& folder) {
    // With an error code the check does not throw; a folder that cannot be queried is reported
    // like one that does not exist.
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        return {false, folder.string() + ": error: no such folder\n"};
    }
    StoreListing listing;
    // Each result is kept in its own variable and combined afterwards: chaining the calls with &&
    // would skip the later stores after the first fault.
    const bool sealedOk = ListSealed(folder, listing.text);
    const bool settingsOk = ListPlain(folder / SavedGameStores::kPlainFile, listing.text);
    const bool windowOk = ListPlain(folder / SavedGameStores::kWindowFile, listing.text);
    listing.ok = sealedOk && settingsOk && windowOk;
    return listing;
}

// Lists the save the game would load: the newest slot that opens, else the file a game
// from before slots wrote. A slot that does not open is an error even beside a good one.
bool StoreInspector::ListSealed(const std::filesystem::path& folder, std::string& text) {
    const std::filesystem::path file = folder / SavedGameStores::kSealedFile;
    const std::filesystem::path keyFile = folder / SavedGameStores::kKeyFile;
    const SlotPair slots(file);
    const bool anySlot = NameTaken(slots.slot(0)) || NameTaken(slots.slot(1));
    if (!anySlot && !NameTaken(file)) {
        text += file.string() + ": no file (the store is empty)\n";
        return true;
    }
    // The key is read only once some save name was found, so a folder without a save is not
    // faulted for lacking a key.
    InstallationKey::ReadOutcome key = InstallationKey::Read(keyFile);
    if (key.status == InstallationKey::Status::Missing) {
        return AppendError(anySlot ? slots.slot(0) : file,
                           "cannot be opened: its key file " + keyFile.string() + " is missing",
                           text);
    }
    if (!key.key) return AppendError(keyFile, key.problem, text);
    // A key that was read despite a problem earns a warning only; the result stays good and the
    // listing goes on.
    if (!key.problem.empty()) text += keyFile.string() + ": warning: " + key.problem + "\n";

    bool ok = true;
    std::optional<DecodedStore> newest;
    std::filesystem::path newestFile;
    const bool oneFile = FilePreferenceStore::AreOneFile(slots.slot(0), slots.slot(1));
    for (const auto& slot : slots.slots()) {
        struct stat info {};
        // lstat looks at the name itself. stat would follow the link, and this test could then
        // never be true.
        if (::lstat(slot.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            // The game moves it aside unread: it says nothing of the save.
            ok = AppendError(slot, "is a link, not a save slot", text);
            continue;
        }
        // Slot 0 is still parsed in this case; skipping slot 1 keeps one save from being counted
        // as two.
        if (oneFile && slot == slots.slot(1)) {
            ok = AppendError(slot, "is the same file as " + slots.slot(0).string(), text);
            continue;
        }
        std::string bytes;
        // The name is tested first so that an absent slot passes in silence. ReadStoreFile would
        // otherwise call the store empty while the other slot may hold a save.
        if (!NameTaken(slot) || !ReadStoreFile(slot, bytes, text, ok)) continue;
        std::string error;
        std::optional<DecodedStore> save =
            SealedPreferenceStore::Parse(bytes, *key.key, SavedGameStores::kSealedName, error);
        // Parse can succeed without a save number, so this error is set by hand. The comparison
        // below dereferences both numbers and relies on such saves being skipped here.
        if (save && !save->sequence) error = "holds no save number, so it cannot be a save slot";
        if (!save || !save->sequence) {
            ok = AppendError(slot, error, text);
            continue;
        }
        if (!newest || FilePreferenceStore::IsNewer(*save->sequence, *newest->sequence)) {
            newest = std::move(save);
            newestFile = slot;
        }
    }
    // If slot 0 is damaged and slot 1 holds save 8, the text has the error and then the values as
    // "sealed, save 8", and the result is still false.
    if (newest && !FilePreferenceStore::IsOlder(newestFile, file)) {
        AppendValues(newestFile, "sealed, save " + std::to_string(*newest->sequence),
                     newest->values, text);
        return ok;
    }
    if (!NameTaken(file)) return ok;
    std::string bytes;
    if (!ReadStoreFile(file, bytes, text, ok)) return ok;
    std::string error;
    // No save number is demanded here, unlike for a slot.
    std::optional<DecodedStore> values =
        SealedPreferenceStore::Parse(bytes, *key.key, SavedGameStores::kSealedName, error);
    if (!values) {
        ok = AppendError(file, error, text);
        // The game then loads the newest slot.
        if (newest) {
            AppendValues(newestFile, "sealed, save " + std::to_string(*newest->sequence),
                         newest->values, text);
        }
        return ok;
    }
    // Saved after the newest slot, by a game from before slots: the game loads it.
    AppendValues(file, newest ? "sealed, saved after the slots" : "sealed", values->values, text);
    return ok;
}

bool StoreInspector::ListPlain(const std::filesystem::path& file, std::string& text) {
    std::string bytes;
    bool ok = true;
    // A missing file returns true, because ok is cleared only by a failed read.
    if (!ReadStoreFile(file, bytes, text, ok)) return ok;
    std::string error;
    std::optional<PreferenceMap> values = PlainPreferenceStore::Parse(bytes, error);
    if (!values) return AppendError(file, error, text);
    AppendValues(file, "plain", *values, text);
    return true;
}

}  // namespace wb
