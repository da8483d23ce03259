#pragma once

#include <QIcon>

// The program's own icon set, drawn in one style.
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
    Undo
};
QIcon icon(Kind kind);
} // namespace Icons
