#pragma once

#include <QString>

// The maker's addresses, as the program names them to its users.
namespace Product {
inline QString homePage() {
    return QStringLiteral("https://quorvel.example.org/");
}
inline QString supportMail() {
    return QStringLiteral("support@quorvel.example.org");
}
} // namespace Product
