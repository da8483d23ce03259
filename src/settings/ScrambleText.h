#pragma once

#include <QByteArray>

// Scrambles a password with the user name as key (XOR by key-sized blocks). With codeForm set the
// result is written as "#" and the decimal code of each character ("#9#0#65"); a text that begins
// with "#" is decoded from that form first. Characters are 8-bit codes; a scrambled 0 is kept.
QByteArray ScrambleText(const QByteArray& text, const QByteArray& key, bool codeForm);
