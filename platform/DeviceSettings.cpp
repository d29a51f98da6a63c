/*
 * Copies the two stored display switches into the struct's fields, leaving a field untouched when
 * its key is absent or its value is unusable.
 */
#include "platform/DeviceSettings.h"

#include <string>

#include "platform/Console.h"
#include "platform/save/PreferenceStore.h"

namespace wb {

void DeviceSettings::ReadChoices(const PreferenceStore& store, Console& console) {
    for (const auto& [key, choice] :
         {std::pair{kVsyncKey, &vsync}, std::pair{kScreenShakeKey, &screenShake}}) {
        if (!store.HasKey(key)) continue;
        const PreferenceValue* value = store.Find(key);
        // A value stored as another type gives null here and takes the same warning as an int 2.
        const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
        if (number && (*number == 0 || *number == 1)) {
            *choice = *number == 1;
            continue;
        }
        console.Warn(std::string("settings: ") + key + " is not 0 or 1; keeping " +
                     (*choice ? "1" : "0"));
    }
}

}  // namespace wb
