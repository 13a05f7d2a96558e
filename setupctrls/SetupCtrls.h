#pragma once

// Registers every class that a form description of this program may name.
void registerSetupCtrls();
