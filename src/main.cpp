/*
 * Exits with whatever status the library's run returns for the arguments.
 */
#include "lib/startup.hpp"

int main(int argc, char** argv) {
    return ulo::run(ulo::process_arguments(argc, argv));
}
