#include "jet_file_identity.h"

#include <windows.h>

namespace Jet {
namespace {

constexpr qint64 NanosecondsPerFileTimeTick = 100;
constexpr qint64 FileTimeTicksPerSecond = 10'000'000;

quint64 Combined(DWORD high, DWORD low) {
    return quint64(high) << 32 | low;
}

} // namespace

// The volume's serial number and the file's index on it name the file as a device and inode
// number do; a file replaced under the same name gets another index.
std::optional<FileIdentity> IdentifyFile(const QString &path) {
    const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    const auto modified =
        qint64(Combined(information.ftLastWriteTime.dwHighDateTime,
                        information.ftLastWriteTime.dwLowDateTime));
    return FileIdentity{information.dwVolumeSerialNumber,
                        Combined(information.nFileIndexHigh, information.nFileIndexLow),
                        qint64(Combined(information.nFileSizeHigh, information.nFileSizeLow)),
                        modified / FileTimeTicksPerSecond,
                        modified % FileTimeTicksPerSecond * NanosecondsPerFileTimeTick};
}

} // namespace Jet
