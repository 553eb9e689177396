#include "core/fileprobe.h"

#include <QDir>
#include <windows.h>

namespace platform {

// Windows opens a file without waiting for anything: a pipe with no server fails at once.
// The file is shared in every way, so that the probe never stands in another program's way.
bool ProbeFile(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    const std::wstring path = QDir::toNativeSeparators(name).toStdWString();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

} // namespace platform
