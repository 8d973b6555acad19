// Worker threads: the run happens away from the UI thread, hand-backs come
// back to it in order, and the framework keeps and then releases the object.
#include "framework/guard.h"
#include "framework/thread.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// What a test thread saw, kept outside the object the framework deletes.
struct Journal {
    // Atomic because the worker thread writes these two while the test thread may read them.
    std::atomic<bool> ranOnUiThread{true};
    std::atomic<bool> runEnded{false};
    std::vector<int> handedBack; // UI thread only
    // Starts true and is and-ed by each hand-back, so a single hand-back run off the UI thread
    // turns it false.
    bool handBackSawUiThread = true;
    bool deleted = false;
    // Set in the destructor: true when all handBacks_ hand-backs had run before the object was
    // deleted.
    bool deletedAfterHandBacks = false;
};

class Probe : public fw::Thread {
public:
    Probe(Journal& journal, int handBacks, bool throwInRun = false, bool throwInHandBack = false)
        : journal_(journal), handBacks_(handBacks), throwInRun_(throwInRun), throwInHandBack_(throwInHandBack)
    {
    }
    // Runs when the framework releases the object, since the test never deletes it.
    ~Probe() override
    {
        journal_.deleted = true;
        journal_.deletedAfterHandBacks = static_cast<int>(journal_.handedBack.size()) == handBacks_;
    }

protected:
    // Queues every hand-back before the busy loop, each capturing its index so the order it runs
    // in can be checked. It then marks the run ended and throws if asked.
    void Event_Run() override
    {
        journal_.ranOnUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        for (int i = 0; i < handBacks_; ++i)
            HandBack([this, i] {
                journal_.handBackSawUiThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
                journal_.handedBack.push_back(i);
                if (throwInHandBack_)
                    throw std::runtime_error("hand-back");
            });
        // Work that takes a moment, so a waiter really waits.
        volatile double sink = 0;
        for (int i = 0; i < 2000000; ++i)
            sink = sink + i;
        journal_.runEnded = true;
        if (throwInRun_)
            throw std::runtime_error("run");
    }

private:
    Journal& journal_;
    int handBacks_;
    bool throwInRun_;
    bool throwInHandBack_;
};

// Right after Run one thread is unfinished. The test then follows only the Journal until the
// destructor has run, and afterwards no thread is unfinished.
TEST(Thread, RunsAwayFromTheUiThreadAndHandsBackInOrderBeforeItIsReleased)
{
    Journal journal;
    (new Probe(journal, 5))->Run(); // the caller keeps no pointer
    EXPECT_EQ(fw::Thread::Unfinished(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return journal.deleted; }));
    EXPECT_FALSE(journal.ranOnUiThread);
    EXPECT_TRUE(journal.handBackSawUiThread);
    EXPECT_EQ(journal.handedBack, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(journal.deletedAfterHandBacks);
    EXPECT_EQ(fw::Thread::Unfinished(), 0);
}

// With both flags set, each of the two hand-backs throws after recording its index, and the run
// throws after setting runEnded. All three messages are expected at the reporter. Reports can come
// from the worker as well as the UI thread, so the list is locked and then sorted before the
// comparison.
TEST(Thread, ExceptionsStopInTheRunAndInTheHandBack)
{
    // The run's exception is reported from the worker.
    std::mutex lock;
    QStringList reported;
    fw::SetExceptionReporter([&](const QString& what) {
        std::lock_guard<std::mutex> hold(lock);
        reported << what;
    });
    Journal journal;
    (new Probe(journal, 2, true, true))->Run();
    const bool deleted = testsupport::waitUntil([&] { return journal.deleted; });
    // Reset before the assertion, so a failed wait cannot leave the reporter writing into this
    // test's locals.
    fw::SetExceptionReporter({});
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(journal.runEnded);
    EXPECT_EQ(journal.handedBack, (std::vector<int>{0, 1}));
    reported.sort();
    EXPECT_EQ(reported, QStringList({"hand-back", "hand-back", "run"}));
}

// WaitForAll is expected to return only when all four runs have ended and their objects are
// deleted. Hand-backs still queued then must not run even once the event queue is flushed.
TEST(Thread, WaitForAllWaitsForEveryRunAndDropsWhatItHandsBack)
{
    std::vector<Journal> journals(4);
    for (Journal& journal : journals)
        (new Probe(journal, 1))->Run();
    fw::Thread::WaitForAll();
    EXPECT_EQ(fw::Thread::Unfinished(), 0);
    for (Journal& journal : journals) {
        EXPECT_TRUE(journal.runEnded);
        EXPECT_TRUE(journal.deleted);
    }
    // The queued hand-backs find their thread gone.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    for (Journal& journal : journals)
        EXPECT_TRUE(journal.handedBack.empty());
}

// A second Run on the same object is expected to do nothing: one unfinished thread and exactly one
// hand-back.
TEST(Thread, RunStartsOnlyOnce)
{
    Journal journal;
    auto* probe = new Probe(journal, 1);
    probe->Run();
    probe->Run();
    EXPECT_EQ(fw::Thread::Unfinished(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return journal.deleted; }));
    EXPECT_EQ(journal.handedBack.size(), 1u);
}

} // namespace
