// Programs this one starts that must not outlive it: a helper left running after the program is
// killed would go on writing into what the next run works on.
#pragma once

class QProcess;

namespace kit::os {

// Set before `process` starts: the started program ends as soon as this process ends, however
// it ends (a kill included). Linux: the system kills the child when its parent dies. Elsewhere
// nothing more is set up than the child's own end when its pipes to this process close.
void endWithThisProcess(QProcess& process);

}  // namespace kit::os
