#pragma once
// The results file's lock, as tests reach into it.
#include <functional>

namespace core {

// Code run each time a start, having found a lock it may take over, is
// about to remove it: another start may take the file in between. Empty:
// nothing runs.
void SetBeforeLockRemoval(std::function<void()> hook);

} // namespace core
