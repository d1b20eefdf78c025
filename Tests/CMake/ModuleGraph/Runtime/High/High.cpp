// Gives this module one externally linked function, which returns 0.
int HighModuleAnchor() { return 0; }
