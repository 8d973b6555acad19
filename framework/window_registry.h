#pragma once
// The open windows, by class: asking for one that is not open creates it
// (and creating a visible window shows it); each exists at most once.
#include <typeindex>
#include <vector>

namespace fw {

class Window;

class Windows {
public:
    template <class W>
    static W* get()
    {
        if (W* open = find<W>())
            return open;
        auto* window = new W;
        add(typeid(W), window);
        createOrDiscard(window);
        return window;
    }
    template <class W>
    static W* find()
    {
        return dynamic_cast<W*>(lookup(typeid(W)));
    }
    static std::vector<Window*> all();
    static void remove(Window* window);
    // Closes every window at once, without asking (used when quitting and in tests).
    static void closeAll();

private:
    static void add(std::type_index type, Window* window);
    // Creates the window; when that throws, the window is dropped and the
    // exception goes on to the caller.
    static void createOrDiscard(Window* window);
    static Window* lookup(std::type_index type);
};

} // namespace fw
