#include "picture_preload.h"

#include <utility>

namespace {

// The form a raster pixmap keeps a picture in, so that the pixmap takes the decoded picture over
// as it is rather than converting a copy on the window's thread.
QImage Decoded(const QString& file) {
    QImage image(file);
    if (image.isNull()) return image;
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return std::move(image).convertToFormat(format);
}

}  // namespace

PicturePreload::PicturePreload(QStringList files)
    : files_(std::move(files)),
      images_(files_.size()),
      done_(files_.size(), false),
      taken_(files_.size(), false),
      thread_([this] { Decode(); }) {}

PicturePreload::~PicturePreload() {
    thread_.join();
}

void PicturePreload::Decode() {
    for (qsizetype i = 0; i < files_.size(); ++i) {
        QImage image = Decoded(files_[i]);
        {
            std::lock_guard guard(lock_);
            images_[i] = std::move(image);
            done_[i] = true;
        }
        decoded_.notify_all();
    }
}

QPixmap PicturePreload::Take(const QString& file) {
    const qsizetype index = files_.indexOf(file);
    if (index < 0 || taken_[index]) return QPixmap::fromImage(Decoded(file));
    taken_[index] = true;
    QImage image;
    {
        std::unique_lock guard(lock_);
        decoded_.wait(guard, [&] { return bool(done_[index]); });
        image = std::move(images_[index]);
    }
    return QPixmap::fromImage(std::move(image));
}

QList<QPixmap> PicturePreload::Take(const QStringList& files) {
    QList<QPixmap> pixmaps;
    pixmaps.reserve(files.size());
    for (const QString& file : files) pixmaps.append(Take(file));
    return pixmaps;
}
