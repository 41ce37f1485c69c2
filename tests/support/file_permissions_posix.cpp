#include "file_permissions.h"

#include <QFile>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The superuser reads and writes any file while it holds these in its effective set.
constexpr unsigned OverrideCapabilities =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

void SetEffectiveOverride(bool held) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        throw std::runtime_error("capget failed");
    data[0].effective = held ? data[0].effective | (data[0].permitted & OverrideCapabilities)
                             : data[0].effective & ~OverrideCapabilities;
    if (::syscall(SYS_capset, &header, data) != 0)
        throw std::runtime_error("capset failed");
}

void SetMode(const QString &folder, mode_t mode) {
    if (::chmod(QFile::encodeName(folder).constData(), mode) != 0)
        throw std::runtime_error("chmod failed");
}

} // namespace

ModesEnforced::ModesEnforced() {
    if (::geteuid() == 0) {
        SetEffectiveOverride(false);
        overrideDropped = true;
    }
}

ModesEnforced::~ModesEnforced() {
    if (overrideDropped)
        SetEffectiveOverride(true);
}

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : folder(path) {
    SetMode(folder, 0555);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    SetMode(folder, 0755);
}
