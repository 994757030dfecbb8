// Installs the registers' windows behind the main window's items and buttons.
#pragma once

namespace orders {

void InstallRegisters();

}  // namespace orders
