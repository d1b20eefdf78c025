// Holds one externally linked function that takes nothing, returning 0.
int LowModuleAnchor() { return 0; }
