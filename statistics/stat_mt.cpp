#include "statistics/stat_mt.h"

#include "main_window/window1.h"

#include <utility>

StatMT::StatMT(Window1* window, int request, stats::Input input)
    : window_(window), request_(request), input_(std::move(input))
{
}

void StatMT::Event_Run()
{
    figures_ = stats::Compute(input_, TipoStatistica);
    // A window closed meanwhile gets nothing.
    HandBack([this] {
        if (window_)
            window_->StatisticsComputed(request_, figures_);
    });
}
