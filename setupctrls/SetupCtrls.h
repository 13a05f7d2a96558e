#pragma once

// Registers every class that a form description of this program may name, and the
// accessible interfaces of the painted controls among them.
void registerSetupCtrls();
