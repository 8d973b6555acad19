#include "framework/thread.h"

#include "framework/guard.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace fw {

namespace {

// The started threads by serial number, touched on the UI thread only. A
// queued call names its thread by serial, so a call that outlives its thread
// finds nothing instead of a dangling pointer.
struct Started {
    quint64 serial;
    Thread* thread;
};

std::vector<Started>& started()
{
    static std::vector<Started> list;
    return list;
}

quint64 nextSerial = 1;

Thread* findStarted(quint64 serial)
{
    for (const Started& entry : started())
        if (entry.serial == serial)
            return entry.thread;
    return nullptr;
}

// Runs a call on the UI thread.
template <class F>
void postToUi(F call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

} // namespace

class Thread::Worker : public QThread {
public:
    Worker(Thread* owner, quint64 serial) : owner_(owner), serial_(serial) {}
    quint64 serial() const { return serial_; }

protected:
    void run() override
    {
        // An exception of the run is reported from this thread.
        Guard([this] { owner_->Event_Run(); });
        // After every hand-back of the run: the queue keeps their order.
        postToUi([serial = serial_] {
            if (Thread* thread = findStarted(serial))
                thread->release();
        });
    }

private:
    Thread* owner_;
    const quint64 serial_;
};

Thread::Thread() = default;

Thread::~Thread()
{
    if (!worker_)
        return;
    auto& list = started();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Started& entry) { return entry.thread == this; }),
               list.end());
    worker_->wait();
    delete worker_;
}

void Thread::Run()
{
    if (worker_)
        return;
    static bool waitsAtExit = false;
    if (!waitsAtExit) {
        qAddPostRoutine(&Thread::WaitForAll);
        waitsAtExit = true;
    }
    worker_ = new Worker(this, nextSerial++);
    started().push_back({worker_->serial(), this});
    worker_->start();
}

void Thread::HandBack(std::function<void()> call)
{
    if (!worker_)
        return;
    postToUi([serial = worker_->serial(), call = std::move(call)] {
        if (findStarted(serial))
            Guarded(call);
    });
}

void Thread::release()
{
    // The derived object's members go first: its run must be over by then.
    worker_->wait();
    delete this;
}

int Thread::Unfinished()
{
    return static_cast<int>(started().size());
}

void Thread::WaitForAll()
{
    while (!started().empty())
        started().back().thread->release();
}

} // namespace fw
