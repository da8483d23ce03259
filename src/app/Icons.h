#pragma once

#include <QIcon>

// The icons of the program: the desktop theme's icon of each kind where the theme has one (so the
// program looks at home beside the desktop's other programs), the program's own drawing otherwise.
namespace Icons {
enum class Kind {
    Program,
    Add,
    Delete,
    Edit,
    Search,
    Menu,
    Exit,
    Check,
    Folder,
    Globe,
    SearchResult,
    Window,
    Save,
    Undo,
    Close
};
// The name of a kind's icon in the desktop's icon themes; empty for the program's own.
QString themeName(Kind kind);
QIcon icon(Kind kind);
} // namespace Icons
