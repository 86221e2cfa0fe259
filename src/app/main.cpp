/*
 * Starts the program with the page installer passed to the session.
 */
#include "app/InstalledPages.h"
#include "app/ProgramSession.h"

int main(int argc, char** argv) { return tvr::RunProgram(argc, argv, tvr::InstallPages); }
