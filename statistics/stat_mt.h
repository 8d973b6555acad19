#pragma once
// The statistics worker: one per request. It computes over the copy the
// request took and hands the figures back to the window that asked.
#include "framework/thread.h"
#include "logic/statistics_computation.h"

#include <QPointer>

class Window1;

class StatMT : public fw::Thread {
public:
    StatMT(Window1* window, int request, stats::Input input);

    stats::Type TipoStatistica = stats::Type::FirstStage;

protected:
    void Event_Run() override;

private:
    QPointer<Window1> window_; // read on the UI thread only
    const int request_;
    const stats::Input input_;
    stats::Figures figures_;
};
