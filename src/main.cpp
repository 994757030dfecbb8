/*
 * Builds the application object first, then returns RunProgram's result as exit code.
 */
#include "shell/startup.h"

int main(int argc, char** argv)
{
    VeskarinApplication app(argc, argv);
    return RunProgram();
}
