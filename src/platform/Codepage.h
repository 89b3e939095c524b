#pragma once
// Windows-1251 text at the Qt boundary. Model text is std::string of cp1251 bytes; convert only here.
#include <QString>
#include <string>
#include <string_view>

// One cp1251 byte to its Unicode code point. 0x98 has no character in cp1251: it maps to U+FFFD.
char16_t Cp1251ToUnicode(unsigned char b);
// A Unicode code point to its cp1251 byte; characters cp1251 lacks (U+FFFD among them) become '?'.
unsigned char UnicodeToCp1251(char32_t c);

QString FromCp1251(const std::string& s);
QString FromCp1251(std::string_view s);
std::string ToCp1251(const QString& s);

// Source literals are UTF-8: these carry them into model text and back for diagnostics.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);
