#pragma once
// Keys as a window receives them: from the window system, with their time
// stamps, and, while a screen reader listens, as Qt's accessibility bridge
// hands them on. The bridge takes each key press and release the window
// system sends, asks the reader whether it wants it, and only once the
// reader has answered (or has not within the bridge's time limit) posts a
// copy to where the key was going: same key, modifiers, native codes and
// repeat flag, no time stamp. The copies keep the keys' order, but come in
// whenever the answers do, in between the window system's later events.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <deque>
#include <memory>
#include <utility>

namespace testsupport {

struct SentKey {
    QEvent::Type type; // QEvent::KeyPress or QEvent::KeyRelease
    int key;
    // The modifiers held as the key goes down or up; for a modifier key,
    // Qt's event adds (a press) or drops (a release) its own.
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp;
    bool autoRepeat = false;
};

// A key as the window system sends it to a window: a press first overrides
// shortcuts on its way from the focused widget up to the window, then comes
// itself; both are spontaneous and carry the window system's time stamp.
inline void SendFromWindowSystem(QWindow* window, const SentKey& sent)
{
    if (sent.type == QEvent::KeyPress) {
        QKeyEvent override(QEvent::ShortcutOverride, sent.key, sent.modifiers, QString(), sent.autoRepeat);
        override.setTimestamp(sent.timestamp);
        override.ignore();
        QSpontaneKeyEvent::setSpontaneous(&override);
        qApp->notify(window, &override); // sendEvent would make it not spontaneous
    }
    QKeyEvent key(sent.type, sent.key, sent.modifiers, QString(), sent.autoRepeat);
    key.setTimestamp(sent.timestamp);
    QSpontaneKeyEvent::setSpontaneous(&key);
    qApp->notify(window, &key);
}

// Holds back the window system's key events as the accessibility bridge
// does, from the moment it is made (its application filter then comes after
// those installed before it and before those installed later), and hands on
// their copies when told.
class ReaderBridge : public QObject {
public:
    ReaderBridge() { qApp->installEventFilter(this); }
    ~ReaderBridge() override { qApp->removeEventFilter(this); }

    // The reader has answered the first `count` keys held: their copies go on.
    void handOn(size_t count)
    {
        for (; count > 0 && !held_.empty(); --count) {
            auto [to, copy] = std::move(held_.front());
            held_.pop_front();
            if (to)
                QCoreApplication::postEvent(to, copy.release());
        }
        QCoreApplication::sendPostedEvents();
    }
    void handOnAll() { handOn(held_.size()); }
    size_t held() const { return held_.size(); }
    // As the bridge does whenever a reader starts or stops listening for an
    // event: its filter goes in front of every other.
    void comeFirst() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* to, QEvent* event) override
    {
        if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        held_.emplace_back(to,
                           std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                       key->isAutoRepeat(), key->count()));
        return true;
    }

private:
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

} // namespace testsupport
