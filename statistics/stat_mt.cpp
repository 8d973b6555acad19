/*
 * Runs one statistics computation on a worker thread and hands the figures back to the window that
 * asked, unless that window has closed meanwhile.
 */
#include "statistics/stat_mt.h"

#include "main_window/window1.h"

#include <utility>

namespace {

std::function<void(int)>& beforeComputing()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

// The hook is copied here, so setting another one afterwards reaches only workers made later.
StatMT::StatMT(Window1* window, int request, stats::Input input)
    : window_(window), request_(request), input_(std::move(input)), beforeComputing_(beforeComputing())
{
}

void StatMT::SetBeforeComputing(std::function<void(int request)> hook)
{
    beforeComputing() = std::move(hook);
}

void StatMT::Event_Run()
{
    if (beforeComputing_)
        beforeComputing_(request_);
    figures_ = stats::Compute(input_, TipoStatistica);
    // A window closed meanwhile gets nothing.
    HandBack([this] {
        if (window_)
            window_->StatisticsComputed(request_, figures_);
    });
}
