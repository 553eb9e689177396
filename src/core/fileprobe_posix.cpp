/*
 * Answers whether a file opens for reading, closing it again at once without reading anything.
 */
#include "core/fileprobe.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool ProbeFile(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    if (path.isEmpty()) {
        return false;
    }
    // O_NONBLOCK keeps a FIFO with no writer from waiting; O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace platform
