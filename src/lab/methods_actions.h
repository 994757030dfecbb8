// The main window's entries of the methods, dictionaries, laboratory data, staff and methods help.
#pragma once

namespace lab {

// Registers the windows under the names of the main window's navigation items.
void InstallMethodsWindows();

}  // namespace lab
