#include "dialog_settings.h"

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

// Here the settings are registry values under HKEY_CURRENT_USER, which QSettings cannot be pointed
// away from. The dialog's key is taken away while the instance lives, and then put back as it
// was: another Qt program's settings come back unchanged, and keys that were not there go.
namespace {

const wchar_t *const QtProjectKey = L"Software\\QtProject";
const wchar_t *const DefaultsKey = L"Software\\QtProject\\OrganizationDefaults";
const wchar_t *const DialogKey = L"Software\\QtProject\\OrganizationDefaults\\FileDialog";

struct Value {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

bool KeyExists(const wchar_t *path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::optional<std::vector<Value>> ValuesOf(const wchar_t *path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD count = 0, longestName = 0, largestData = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                     &longestName, &largestData, nullptr, nullptr);
    std::vector<Value> values;
    for (DWORD i = 0; i < count; ++i) {
        Value value;
        std::vector<wchar_t> name(longestName + 1);
        DWORD nameLength = DWORD(name.size());
        value.data.resize(largestData);
        DWORD dataSize = DWORD(value.data.size());
        if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &value.type, value.data.data(),
                          &dataSize) != ERROR_SUCCESS)
            continue;
        value.name.assign(name.data(), nameLength);
        value.data.resize(dataSize);
        values.push_back(std::move(value));
    }
    RegCloseKey(key);
    return values;
}

void WriteValues(const wchar_t *path, const std::vector<Value> &values) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    for (const Value &value : values)
        RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                       DWORD(value.data.size()));
    RegCloseKey(key);
}

} // namespace

struct NoDialogSettings::Kept {
    bool qtProjectExisted = false;
    bool defaultsExisted = false;
    std::optional<std::vector<Value>> dialogValues;
};

NoDialogSettings::NoDialogSettings()
    : kept_(std::make_unique<Kept>()) {
    kept_->qtProjectExisted = KeyExists(QtProjectKey);
    kept_->defaultsExisted = KeyExists(DefaultsKey);
    kept_->dialogValues = ValuesOf(DialogKey);
    if (kept_->dialogValues)
        RegDeleteTreeW(HKEY_CURRENT_USER, DialogKey);
}

NoDialogSettings::~NoDialogSettings() {
    RegDeleteTreeW(HKEY_CURRENT_USER, DialogKey);
    if (kept_->dialogValues) {
        WriteValues(DialogKey, *kept_->dialogValues);
        return;
    }
    // A key that was not there goes, unless something else has been put under it meanwhile
    // (RegDeleteKey leaves a key that has keys under it).
    if (!kept_->defaultsExisted)
        RegDeleteKeyW(HKEY_CURRENT_USER, DefaultsKey);
    if (!kept_->qtProjectExisted)
        RegDeleteKeyW(HKEY_CURRENT_USER, QtProjectKey);
}
