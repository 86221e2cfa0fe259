/*
 * Runs the program through RunProgram, handing it InstallPages to install the pages.
 */
#include "app/ProgramSession.h"
#include "program/InstalledPages.h"

int main(int argc, char** argv) { return tvr::RunProgram(argc, argv, tvr::InstallPages); }
