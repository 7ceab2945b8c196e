// Hands work from any thread to the thread of a QObject (usually the GUI thread), or to a
// thread of Qt's pool.
//
// Qt's event queue orders everything the caller wrote before the work runs. Qt is not built with
// ThreadSanitizer, so that ordering happens where the sanitizer cannot see it; in a build with
// ThreadSanitizer the hand-over is announced to it as well, so that data the work reads is not
// reported as a race while real races in our own code still are.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define ZSB_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZSB_THREAD_SANITIZER 1
#endif
#endif

#if defined(ZSB_THREAD_SANITIZER)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#endif

namespace handover {

// Queues `work` to run on `context`'s thread; it never runs when `context` is destroyed first.
// The caller must keep `context` alive for the duration of this call (the queued call itself
// dies with it). Any thread.
template <class Work>
void Post(QObject* context, Work&& work) {
#if defined(ZSB_THREAD_SANITIZER)
    // Like Qt's own queue, the context's address orders every hand-over to it: what this thread
    // wrote before is visible to the work. The queued call object is written here and read there
    // inside Qt's synchronisation; those writes are kept from the sanitizer.
    __tsan_release(context);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    QMetaObject::invokeMethod(
        context,
        [context, work = std::forward<Work>(work)]() mutable {
            __tsan_acquire(context);
            work();
        },
        Qt::QueuedConnection);
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#else
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
#endif
}

// Runs `work` on a thread of Qt's global pool. Everything the caller wrote before is visible to
// the work (announced to ThreadSanitizer as above). Any thread.
template <class Work>
void StartOnPool(Work&& work) {
#if defined(ZSB_THREAD_SANITIZER)
    static char poolOrder;
    __tsan_release(&poolOrder);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    QThreadPool::globalInstance()->start([work = std::forward<Work>(work)]() mutable {
        __tsan_acquire(&poolOrder);
        work();
    });
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#else
    QThreadPool::globalInstance()->start(std::forward<Work>(work));
#endif
}

}  // namespace handover
