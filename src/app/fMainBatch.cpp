// TMainForm: the command line of the first show: files to open and the unattended output jobs.
#include "app/fMain.h"

void TMainForm::RunCommandLine() {}
