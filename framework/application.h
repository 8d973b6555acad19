#pragma once
// The application object: open and menu-enabling events, menu handlers bound
// by item name, and quitting only when the program says so.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace fw {

class MenuBar;
class MenuItem;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;
    static Application* instance();

    MenuBar* menuBar() const { return menuBar_; }
    void setMenuBar(MenuBar* menuBar) { menuBar_ = menuBar; }

    void addMenuHandler(const QString& itemName, std::function<bool()> handler);
    bool hasMenuHandler(const QString& itemName) const;

    // Raises the open event once.
    void open();
    virtual void Event_Open() {}
    virtual void Event_EnableMenuItems() {}

    // The enabling pass over the menu bar.
    void enableMenuItems();
    // Chooses an item as the user would (runs the enabling pass first).
    // Returns false when the item is disabled or has no handler.
    bool chooseMenuItem(const QString& itemName);

    // Runs the event loop until quit() is called; returns the exit code.
    int run();
    // Ends the event loop (at once when run() has not started it yet).
    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool runHandler(const QString& itemName);
    MenuBar* menuBar_ = nullptr;
    std::map<QString, std::function<bool()>> handlers_;
    bool opened_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool running_ = false;
    const QEvent* pressSeen_ = nullptr; // the key press being handed on
};

} // namespace fw
