#pragma once
// Window tests: a control found by its object name (a missing one fails the test), and UTF-8 texts
// as Qt strings.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

template <class T>
T* Child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_TRUE(c) << name;
  return c;
}
