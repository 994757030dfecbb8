// Workplace lighting (OS) and emergency lighting (OE): what the main window opens of them.
#pragma once

namespace lighting {

// Registers " Wymagania oświetleniowe" (`Panel36`) of the main window's legal-bases panel.
void installWindows();

}  // namespace lighting
