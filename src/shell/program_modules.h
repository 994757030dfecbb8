// What the shell puts together at start-up: the data module over the whole program's schema
// with the rules of the modules that own its datasets, and every module's windows in the
// action registry.
#pragma once

#include <memory>

class DataModule;

std::unique_ptr<DataModule> NewDataModule();

// Registers every measurement domain and wires what the families take from them; a domain
// registered twice, or one the report's tables and the registry disagree on, is an error.
void InstallDomains();

// Registers the actions of every module; running it again replaces them with the same.
void InstallModules();
