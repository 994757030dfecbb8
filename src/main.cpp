#include "app/startup.h"

int main(int argc, char** argv)
{
    TVeskarinApplication app(argc, argv);
    return UruchomProgram();
}
