#pragma once
// Buttons and check boxes of the export windows, made with their captions (UTF-8) and object names.
class QCheckBox;
class QPushButton;
class QWidget;

QPushButton* NamedButton(QWidget* parent, const char* caption, const char* name);
QCheckBox* NamedBox(QWidget* parent, const char* caption, const char* name, bool checked = false);
