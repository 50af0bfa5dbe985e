// Process entry: everything that escapes start-up or the frame loop ends here.
#include <cstdio>
#include <exception>

int runMurkwiggle(int argc, char** argv);

int main(int argc, char** argv) {
    try {
        return runMurkwiggle(argc, argv);
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
        std::fflush(stdout);
        return -1;
    } catch (...) {
        std::printf("Error : %s\n", "unknown failure");
        std::fflush(stdout);
        return -1;
    }
}
