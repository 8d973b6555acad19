#pragma once
// A window's controls as data: one ControlSpec per control (or per element of a
// control array), listed in creation order, which is also the stacking order.
// Tables are written with designated initializers; unset fields keep the
// defaults of the control's kind.

namespace fw {

enum class Kind {
    TabPanel,
    GroupBox,
    PopupMenu,
    StaticText,
    BusyIndicator,
    Canvas,
    Rectangle,
    Line,
    EditField,
    Separator,
    BevelButton,
    PushButton,
    CheckBox,
    ProgressBar,
    ListBox,
    Timer,
};

constexpr int NoIndex = -1;  // a single control, not an array element
constexpr int OnWindow = -1; // page of a control that lies on the window itself
constexpr int Default = -1;  // "use the kind's default" for int settings

struct ControlSpec {
    const char* name = "";
    int index = NoIndex; // element index within its control array
    Kind kind = Kind::StaticText;
    int left = 0, top = 0, width = 0, height = 0; // content-area pixels
    int page = OnWindow;                          // tab panel page (0-based) the control lies on
    const char* parent = "";                      // design parent, for reference only

    // Text, caption, or tab captions separated by "\r".
    const char* text = nullptr;
    // Popup rows, list box headings: items separated by "\r".
    const char* rows = nullptr;
    int listIndex = Default; // popup: selected row (default 0)

    int textSize = 0;        // points; 0 = the kind's default
    int bold = Default;      // 0/1
    int textAlign = Default; // static text: 0 left, 1 centred, 2 right
    bool multiline = false;
    const char* textColor = nullptr; // "#RRGGBB"

    const char* fillColor = nullptr;    // rectangle fill; edit field background
    const char* borderColor = nullptr;  // rectangle top-left border colour (line colour)
    const char* borderColor2 = nullptr; // rectangle bottom-right border colour
    int borderWidth = Default;          // rectangle border, line width

    int limitText = Default; // edit field: characters that can be typed; 0 none
    bool password = false;   // edit field: shows bullets for what is typed

    const char* picture = nullptr; // named picture: canvas backdrop, button icon, window backdrop

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line end points

    bool visible = true;
    bool enabled = true;

    // Bevel button look codes (drawing is ours; kept for reference and tests).
    int bevel = 0, captionAlign = 0, captionPlacement = 0, iconAlign = 0;
    int iconDX = 0, iconDY = 0, captionDelta = 0;

    // List box.
    int columnCount = 0;
    const char* columnWidths = nullptr; // "0,110,140,20,20,140"
    bool hasHeading = false;

    // Timer.
    int period = 0;
    int mode = 0; // 0 off, 1 single, 2 multiple

    // Events, comma separated: "Open,Change". Once every control is made,
    // each is bound to the window's handler <name>_<Event>.
    const char* events = nullptr;
};

} // namespace fw
