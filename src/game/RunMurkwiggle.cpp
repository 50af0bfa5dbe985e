// Placeholder start until the application shell lands.
int runMurkwiggle(int, char**) { return 0; }
