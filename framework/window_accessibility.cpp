// What assistive technology is told of a window: a modal frame read as a
// dialog or an alert, whether anything listens at all, the accessible names
// of the controls, made of the captions beside them, and the outcomes the
// window announces.
#include "framework/window.h"

#include "framework/accessible_items.h"
#include "framework/guard.h"
#include "framework/window_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QRect>
#include <QTimer>
#include <utility>

namespace fw {

namespace {

// An outcome a window announces: a notification of the program, which
// readers say as it shows, named by the text, as a desktop notification is.
// It has no widget of its own, and stands in no window's tree (a reader
// would read the whole dialog again as the place it shows in); it lives
// until the window's next one or the window's end.
class Announcement : public AccessibleItem<QWidget> {
public:
    Announcement(QWidget* frame, QString text) : AccessibleItem(frame), text_(std::move(text)) {}

    bool isValid() const override { return widget() != nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invalid = !isValid();
        return state;
    }

private:
    QString text_;
};

// A modal window as assistive technology reads it: a dialog, or an alert,
// named by its title or, without one, by the name the program gives. A
// document window stays the frame Qt tells of.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(WindowFrame* frame)
        : QAccessibleWidget(frame, frame->owner_->settings().alert ? QAccessible::AlertMessage : QAccessible::Dialog)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const Window* owner = this->owner();
        if (t == QAccessible::Name && owner)
            return owner->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    const Window* owner() const { return static_cast<WindowFrame*>(widget())->owner_; }
};

QAccessibleInterface* frameAccessible(const QString&, QObject* object)
{
    auto* frame = dynamic_cast<WindowFrame*>(object);
    if (!frame || !frame->owner_ || frame->owner_->settings().frame == Frame::Document)
        return nullptr;
    return new FrameAccessible(frame);
}

// Whether assistive technology listens: the platform says so, or has told
// its observers. When it starts, the open windows' names catch up.
class Listening : public QAccessible::ActivationObserver {
public:
    static Listening& instance()
    {
        static Listening* listening = [] {
            auto* observer = new Listening; // lives as long as the program
            QAccessible::installActivationObserver(observer);
            return observer;
        }();
        return *listening;
    }
    bool active() const { return active_ || QAccessible::isActive(); }
    void accessibilityActiveChanged(bool active) override
    {
        active_ = active;
        if (active)
            for (Window* window : Windows::all())
                window->refreshAccessibleNames();
    }

private:
    bool active_ = false;
};

} // namespace

void TellModalFramesAsDialogs()
{
    QAccessible::installFactory(frameAccessible); // Qt keeps one of each
}

bool Window::accessibilityListening()
{
    return Listening::instance().active();
}

void Window::setAccessibleName(std::function<QString()> name)
{
    accessibleName_ = std::move(name);
}

QString Window::accessibleName() const
{
    // While the window is destroyed the name may be asked for (its frame
    // lets go of the focus), and the controls it is made of may be gone.
    const QString title = frame_ ? frame_->windowTitle() : settings_.title;
    if (!title.trimmed().isEmpty() || !accessibleName_ || destroying_)
        return title;
    return Guarded(accessibleName_);
}

QString Window::captionBeside(const Control& control) const
{
    const auto rectOf = [](const Control& c) { return QRect(c.left(), c.top(), c.width(), c.height()); };
    const auto shows = [&](const Control& other) {
        return other.visible() && (other.page() == control.page() || other.page() == OnWindow);
    };
    const QRect at = rectOf(control);
    const int middle = at.top() + at.height() / 2;
    // The nearest label ending just left of it on its middle row, else the
    // nearest one ending just above it.
    const StaticText* left = nullptr;
    const StaticText* above = nullptr;
    for (const Control* other : order_) {
        const auto* label = dynamic_cast<const StaticText*>(other);
        if (!label || !shows(*label) || label->text().trimmed().isEmpty())
            continue;
        const QRect beside = rectOf(*label);
        if (beside.right() < at.left() + 2 && beside.right() >= at.left() - 16 && beside.top() <= middle
            && beside.bottom() >= middle) {
            if (!left || beside.right() > rectOf(*left).right())
                left = label;
        } else if (beside.bottom() < at.top() + 2 && beside.bottom() >= at.top() - 12 && beside.left() <= at.right()
                   && beside.right() >= at.left()) {
            if (!above || beside.bottom() > rectOf(*above).bottom())
                above = label;
        }
    }
    QString caption;
    if (const StaticText* label = left ? left : above) {
        caption = label->text();
    } else {
        // The innermost group box around it.
        for (const Control* other : order_) {
            const auto* box = dynamic_cast<const GroupBox*>(other);
            if (box && shows(*box) && rectOf(*box).contains(at) && !box->caption().trimmed().isEmpty())
                caption = box->caption();
        }
    }
    caption = caption.simplified();
    if (caption.endsWith(':'))
        caption.chop(1);
    return caption.trimmed();
}

QString Window::headingOfBox(const Control& box) const
{
    const auto* group = dynamic_cast<const GroupBox*>(&box);
    if (!group || !group->caption().trimmed().isEmpty())
        return {};
    for (const Control* other : order_) {
        const auto* check = dynamic_cast<const CheckBox*>(other);
        if (!check || !check->visible() || check->page() != box.page())
            continue;
        const bool acrossTop = check->top() <= box.top() && check->top() + check->height() > box.top()
                               && check->left() >= box.left() && check->left() < box.left() + box.width();
        if (acrossTop) {
            QString caption = check->caption().simplified();
            if (caption.endsWith(':'))
                caption.chop(1);
            return caption.trimmed();
        }
    }
    return {};
}

void Window::announce(const QString& text)
{
    if (destroying_ || !frame_ || text.trimmed().isEmpty() || !accessibilityListening())
        return;
    // A new object for each: a reader that keeps names asks this one anew.
    if (announcement_)
        QAccessible::deleteAccessibleInterface(std::exchange(announcement_, 0));
    auto* told = new Announcement(frame_, text.simplified());
    announcement_ = QAccessible::registerAccessibleInterface(told);
    QAccessibleEvent shown(told, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* Window::announcement() const
{
    return announcement_ ? QAccessible::accessibleInterface(announcement_) : nullptr;
}

void Window::textsChanged()
{
    if (namesDue_ || !created_ || destroying_ || !content_ || !accessibilityListening())
        return;
    namesDue_ = true;
    QTimer::singleShot(0, content_, [this] {
        namesDue_ = false;
        refreshAccessibleNames();
    });
}

void Window::refreshAccessibleNames()
{
    if (destroying_ || !accessibilityListening())
        return;
    for (Control* control : order_)
        control->updateAccessibleName();
    for (Control* view : views_)
        view->updateAccessibleName();
}

} // namespace fw
