// standard_controls.h: the system's control classes (internal to
// src/platform/window): "Static", "Button", "Edit", "ComboBox" with its
// drop-down list "ComboLBox", and the dialog class "#32770".
//
// They are registered for the process the first time a class is looked up
// (class_registry.h), as Windows has them from the start. Each class's
// behaviour is described in the public header of its concept
// (standard_controls_doc in controls.h).
#pragma once

namespace vantry::window::detail {

inline constexpr char kStaticClass[] = "Static";
inline constexpr char kButtonClass[] = "Button";
inline constexpr char kEditClass[] = "Edit";
inline constexpr char kComboBoxClass[] = "ComboBox";
inline constexpr char kComboListClass[] = "ComboLBox";
inline constexpr char kDialogClass[] = "#32770";

bool RegisterStaticClass();
bool RegisterButtonClass();
bool RegisterEditClass();
bool RegisterComboBoxClasses();
bool RegisterDialogClass();

// Registers every system class, once per process.
void RegisterSystemClasses();

}  // namespace vantry::window::detail
