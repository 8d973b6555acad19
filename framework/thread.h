#pragma once
// Worker threads. A thread object's run event runs on a thread of its own;
// whatever it produces goes back to the UI thread as a queued call. The run
// touches no widget and no application state: it works on what it was
// given before Run and hands its result back.
#include <functional>

namespace fw {

class Thread {
public:
    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the run event; call it on the UI thread, once. From then on the
    // framework owns the object: it is deleted on the UI thread after its run
    // has ended and the calls it handed back have run, so the caller may drop
    // its pointer at once.
    void Run();

    // Started threads not yet deleted.
    static int Unfinished();
    // Waits for every started run to end and deletes the threads; calls
    // they handed back that have not run yet are dropped. Runs by itself
    // when the application object of Qt goes away.
    static void WaitForAll();

protected:
    // The work, on the worker thread. An exception it throws is reported
    // and goes no further.
    virtual void Event_Run() = 0;
    // From the run: queues call for the UI thread. It runs after the run's
    // earlier hand-backs, while this object is still alive; an exception it
    // throws goes no further than it.
    void HandBack(std::function<void()> call);

private:
    class Worker;
    void release();
    Worker* worker_ = nullptr;
};

} // namespace fw
