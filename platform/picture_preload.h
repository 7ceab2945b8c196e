// Decodes a list of pictures on a thread of its own while the window's thread goes on making
// the window, so that a start does not decode them one after another on the window's thread.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class PicturePreload {
public:
    // Starts decoding `files` (resource or file paths), in this order.
    explicit PicturePreload(QStringList files);
    // Waits for the decoding thread; pictures not taken are dropped.
    ~PicturePreload();
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    // The picture in `file`, as QPixmap(file) gives it: the preloaded one, waited for when its
    // decoding has not ended yet, or one decoded here when `file` was not in the list or was
    // taken before. Null when the file holds no picture. GUI thread.
    QPixmap Take(const QString& file);
    QList<QPixmap> Take(const QStringList& files);

private:
    void Decode();

    const QStringList files_;
    std::mutex lock_;
    std::condition_variable decoded_;
    std::vector<QImage> images_;  // by the index in files_, under lock_
    std::vector<bool> done_;      // under lock_
    std::vector<bool> taken_;     // GUI thread only
    std::thread thread_;
};
