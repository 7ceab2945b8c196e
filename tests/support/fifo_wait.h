// A read that may block on a FIFO, run so that a test ends whatever the read does.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <chrono>
#include <future>

namespace testsupport {

// Runs `read` and reports whether it returned within the limit. A read stuck opening the FIFO
// at `fifo` is set free by opening the FIFO's other end, so that the test ends either way.
template <typename Read>
bool ReturnsWithin(Read read, const QString& fifo, std::chrono::milliseconds limit) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(limit) == std::future_status::ready) return true;
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    return false;
}

}  // namespace testsupport
