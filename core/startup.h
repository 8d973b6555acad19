#pragma once
class App;

// Binds the application's menu commands, raises its open event and shows the
// splash. The open event runs first: the splash's labels need its texts.
void StartApplication(App& app);

// Binds the six menu commands of the application object by item name.
void BindMenuCommands(App& app);

// Tells the user that the application could not start, closes every window
// and quits with exit code 1.
void StartUpFailed(App& app);
