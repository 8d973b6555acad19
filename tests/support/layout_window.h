#pragma once
// A window built from a layout table given by the test, whose events the test
// binds to its own functions: framework behaviour is tested on real windows
// and controls.
#include "framework/window.h"

#include <functional>
#include <vector>

namespace testsupport {

struct LayoutWindowSetup {
    fw::WindowSettings settings;
    std::vector<fw::ControlSpec> controls;
    std::function<void(fw::Control& control, const QString& event)> bind;
};

// Each window class exists at most once, so the two kinds let a test open
// one window beside another.
template <int Tag>
class LayoutWindowOf : public fw::Window {
public:
    static LayoutWindowSetup& setup()
    {
        static LayoutWindowSetup s;
        return s;
    }
    // Opens the window on this layout.
    static LayoutWindowOf* open(LayoutWindowSetup s)
    {
        setup() = std::move(s);
        return fw::Windows::get<LayoutWindowOf>();
    }
    template <class C>
    C* get(const char* name, int index = fw::NoIndex) const
    {
        return find<C>(name, index);
    }

    std::function<void()> onOpen;
    std::function<bool()> onCancelClose;

protected:
    void Layout(fw::WindowSettings& settings) override { settings = setup().settings; }
    // The test binds the layout's events itself, to functions of its own.
    void CreateControls() override
    {
        std::vector<fw::ControlSpec> records = setup().controls;
        for (fw::ControlSpec& record : records)
            record.events = nullptr;
        buildControls(records);
        if (!setup().bind)
            return;
        for (const fw::ControlSpec& record : setup().controls)
            for (const QString& event : QString::fromUtf8(record.events).split(',', Qt::SkipEmptyParts))
                setup().bind(*control(record.name, record.index), event.trimmed());
    }
    bool Event_CancelClose(bool) override { return onCancelClose && onCancelClose(); }
};

using LayoutWindow = LayoutWindowOf<0>;
using OtherLayoutWindow = LayoutWindowOf<1>;

} // namespace testsupport
