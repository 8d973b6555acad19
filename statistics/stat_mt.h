#pragma once
// The statistics worker: one per request. It computes over the copy the
// request took and hands the figures back to the window that asked.
#include "framework/thread.h"
#include "logic/statistics_computation.h"

#include <QPointer>
#include <functional>

class Window1;

class StatMT : public fw::Thread {
public:
    StatMT(Window1* window, int request, stats::Input input);

    stats::Type TipoStatistica = stats::Type::FirstStage;

    // For tests: called on the worker thread before it computes, with its
    // request's number, so a test can hold a computation until it lets it
    // go. Set on the UI thread; a worker keeps the one set when it was made.
    static void SetBeforeComputing(std::function<void(int request)> hook);

protected:
    void Event_Run() override;

private:
    QPointer<Window1> window_; // read on the UI thread only
    const int request_;
    const stats::Input input_;
    const std::function<void(int request)> beforeComputing_;
    stats::Figures figures_;
};
