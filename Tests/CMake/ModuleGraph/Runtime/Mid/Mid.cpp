// Supplies a lone externally linked function whose result is 0.
int MidModuleAnchor() { return 0; }
