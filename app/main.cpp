/*
 * Creates the application object before the main form, then runs the event loop.
 */
#include "ProgramStart.h"
#include "TFormMain.h"
#include "ui/WrenApplication.h"

int main(int argc, char **argv)
{
    WrenApplication application(argc, argv);
    const std::unique_ptr<TFormMain> frame = StartProgram();
    return application.exec();
}
