#pragma once
#include <QString>
#include <QStringList>

class App;

// The names the system knows the program by: the data folder
// (~/.local/share/Brisko/Brisko 2008), --version, the desktop entry and its
// icon, and the name of the file a folder's write test makes for a moment.
// Static settings: call before or after the application object exists.
void NameApplication();

// The results database's file name in each edition.
QStringList ResultsFileNames();

// Decides where the results database lives for this run (beside the program
// when a results file already stands there, else the user's data folder) and
// creates that folder. When it cannot be created or written the user is told
// where and why, and what saving will do (rewrite a writable results file
// there in place, or nothing until the folder can be written); the
// application object remembers it; false then.
bool PrepareApplicationFolder(App& app);
// The same with the program's folder given, for tests.
bool PrepareApplicationFolder(App& app, const QString& programFolder);

// Binds the application's menu commands, raises its open event and shows the
// splash. The open event runs first: the splash's labels need its texts.
void StartApplication(App& app);

// Qt's own texts (message box buttons, the save dialog, an edit field's
// context menu) in the edition's language, where Qt's translations are
// installed. False when they are not, and then they stay English.
bool UseToolkitTranslations(const QString& language);

// Binds the six menu commands of the application object by item name.
void BindMenuCommands(App& app);

// Tells the user that the application could not start, closes every window
// and quits with exit code 1.
void StartUpFailed(App& app);
