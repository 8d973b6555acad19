#include "framework/application.h"
#include "framework/window.h"

#include <QApplication>

namespace {
class EmptyWindow : public fw::Window {
protected:
    void Layout(fw::WindowSettings& settings) override
    {
        settings.title = "Brisko 2008";
        settings.width = 593;
        settings.height = 462;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    fw::Application app;
    app.open();
    fw::Windows::get<EmptyWindow>();
    return qt.exec();
}
